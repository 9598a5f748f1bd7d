/*
 * Checks the screen as lines of text and what can be selected and copied from them. The screen,
 * with or without its history, is turned into lines of exactly 80 bytes, which keep the screen's
 * own character codes. Copying takes such lines with two positions and yields Unicode, while a
 * word's range is found within a single line. Lines and columns count from 0 there, and the end of
 * a range is exclusive.
 */
#include "support/ScreenHarness.h"
#include "terminal/TextWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(TextWindowLines, TwentyFourLinesOfEightyMatchingTheScreen)
{
    ScreenHarness h;
    h.Emit("hello\r\n\x7f\xdb world");
    // Writing into the last cell must not scroll, or the first line would no longer be "hello".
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

TEST(ScreenTextToUnicode, CodePage437WithPictures)
{
    // Code 01 is a picture on the screen, so it becomes a visible character and not a control
    // code.
    EXPECT_EQ(ScreenTextToUnicode("a\xdb\x82\x01"), U"a\u2588\u00e9\u263a");
}

struct CopyCase {
    TextPosition From, To;
    std::u32string Text;
};

void ExpectCopies(const std::vector<std::string>& lines, std::initializer_list<CopyCase> cases)
{
    for (const CopyCase& c : cases)
        EXPECT_EQ(CopiedText(lines, c.From, c.To), c.Text) << c.From.Line << "," << c.From.Column;
}

TEST(CopiedText, RunsBetweenTwoPlacesInEitherOrder)
{
    // A line break is copied for each line end the range crosses, so starting at column 7, the end
    // of "one two", gives a break first. Positions outside the text are moved to its nearest edge.
    ExpectCopies({"one two", "\xdb\x82 x", ""}, {
        {{0, 0}, {0, 3}, U"one"},
        {{0, 3}, {0, 0}, U"one"},
        {{0, 4}, {1, 2}, U"two\n\u2588\u00e9"},
        {{1, 2}, {0, 4}, U"two\n\u2588\u00e9"},
        {{0, 7}, {2, 0}, U"\n\u2588\u00e9 x\n"},
        {{0, 5}, {0, 5}, U""},
        {{-3, -1}, {0, 99}, U"one two"},      // kept inside the text
        {{0, 0}, {99, 0}, U"one two\n\u2588\u00e9 x\n"},
    });
    EXPECT_EQ(CopiedText({}, {0, 0}, {5, 5}), U"");
}

// As terminals copy: the blanks after a line's last character are not text.
TEST(CopiedText, LeavesOutTheBlanksThatEndEachLine)
{
    // The explicit length 6 keeps the zero bytes, at which the literal would otherwise end. They
    // count as blanks at the end of a line, and a line of blanks only still keeps its line break.
    ExpectCopies({"one two   ", std::string("\xdb x\0\0 ", 6), "    ", "  y  "}, {
        {{0, 0}, {3, 5}, U"one two\n\u2588 x\n\n  y"},
        {{0, 4}, {0, 9}, U"two"},
        {{0, 8}, {0, 10}, U""},
        {{0, 3}, {0, 4}, U" "},       // a blank inside a line is text
        {{0, 9}, {1, 1}, U"\n\u2588"},
        {{2, 1}, {3, 3}, U"\n  y"},
    });
}

TEST(WordAround, TheRunOfNonBlanksUnderAColumn)
{
    // Column 4 lies in "cd:ef", which runs from 3 up to but not including 8; the colon does not
    // split it. On a blank the range is empty at that column, and beyond the line it is empty at
    // the line's end.
    EXPECT_EQ(WordAround("ab cd:ef  g", 4), std::make_pair(3, 8));
    EXPECT_EQ(WordAround("ab cd:ef  g", 0), std::make_pair(0, 2));
    EXPECT_EQ(WordAround("ab cd:ef  g", 10), std::make_pair(10, 11));
    EXPECT_EQ(WordAround("ab cd:ef  g", 8), std::make_pair(8, 8));
    EXPECT_EQ(WordAround("ab", 2), std::make_pair(2, 2));
    EXPECT_EQ(WordAround("ab", 40), std::make_pair(2, 2));
}

} // namespace
