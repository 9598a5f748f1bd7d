#include "support/ScreenHarness.h"
#include "terminal/TextWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(TextWindowLines, TwentyFourLinesOfEightyMatchingTheScreen)
{
    ScreenHarness h;
    h.Emit("hello\r\n\x7f\xdb world");
    h.Screen.CursorRow = 24;
    h.Screen.CursorCol = 80;
    h.Emit("!");
    const auto lines = TextWindowLines(h.Screen);
    for (const std::string& line : lines)
        ASSERT_EQ(line.size(), 80u);
    EXPECT_EQ(lines[0], "hello" + std::string(75, ' '));
    EXPECT_EQ(lines[1], "\x7f\xdb world" + std::string(72, ' '));
    EXPECT_EQ(lines[23], std::string(79, ' ') + "!");
}

TEST(TextWindowLinesWithHistory, TheHistoryAboveTheScreen)
{
    ScreenHarness h;
    EXPECT_EQ(TextWindowLinesWithHistory(h.Screen), (std::vector<std::string>(24, std::string(80, ' '))));
    for (int line = 1; line <= 26; ++line)
        h.Emit("line " + std::to_string(line) + "\xdb\r\n");
    const auto lines = TextWindowLinesWithHistory(h.Screen);
    ASSERT_EQ(lines.size(), 3u + 24u);
    for (const std::string& line : lines)
        ASSERT_EQ(line.size(), 80u);
    EXPECT_EQ(lines[0], "line 1\xdb" + std::string(73, ' '));
    EXPECT_EQ(lines[2], "line 3\xdb" + std::string(73, ' '));
    EXPECT_EQ(lines[3], "line 4\xdb" + std::string(73, ' '));
    const auto screen = TextWindowLines(h.Screen);
    EXPECT_TRUE(std::equal(screen.begin(), screen.end(), lines.begin() + 3));
}

TEST(ScreenCharToUnicode, CodePage437WithPictures)
{
    EXPECT_EQ(ScreenCharToUnicode('A'), U'A');
    EXPECT_EQ(ScreenCharToUnicode(0xDB), U'\u2588');
    EXPECT_EQ(ScreenCharToUnicode(0x82), U'\u00E9');
    EXPECT_EQ(ScreenCharToUnicode(0x7F), U'\u2302');
    EXPECT_EQ(ScreenCharToUnicode(0xFF), U'\u00A0');
    EXPECT_EQ(ScreenTextToUnicode("a\xdb\x82"), U"a\u2588\u00e9");
}

} // namespace
