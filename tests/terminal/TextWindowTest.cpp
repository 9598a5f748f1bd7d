/*
 * Turns the screen and its history into lines of Unicode text, then copies, picks words and
 * searches in such lines. TextWindowLines and TextWindowLinesWithHistory give rows padded to the
 * full eighty columns, and the other functions need no screen, just lines. Text positions count
 * from zero, while the screen's cursor and CellAt count from one. FindRoundTheEnd does not look at
 * text itself: it calls a search it is given, a second time from the other end if the first finds
 * nothing.
 */
#include "support/ScreenHarness.h"
#include "terminal/TextWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

std::u32string Blanks(std::size_t count)
{
    return std::u32string(count, U' ');
}

TEST(TextWindowLines, TwentyFourLinesOfEightyMatchingTheScreen)
{
    ScreenHarness h;
    h.Emit("hello\r\n\x7f\xdb\x82 world");
    // Puts the cursor on the last cell, counted from one. Writing there must not scroll, or hello
    // would no longer be in lines[0].
    h.Screen.CursorRow = 24;
    h.Screen.CursorCol = 80;
    h.Emit("!");
    const auto lines = TextWindowLines(h.Screen);
    for (const std::u32string& line : lines)
        ASSERT_EQ(line.size(), 80u);
    EXPECT_EQ(lines[0], U"hello" + Blanks(75));
    // Code page 437, the pictures of the screen font included.
    EXPECT_EQ(lines[1], U"\u2302\u2588\u00e9 world" + Blanks(71));
    EXPECT_EQ(lines[23], Blanks(79) + U"!");
}

TEST(TextWindowLinesWithHistory, TheHistoryAboveTheScreen)
{
    ScreenHarness h;
    EXPECT_EQ(TextWindowLinesWithHistory(h.Screen), (std::vector<std::u32string>(24, Blanks(80))));
    for (int line = 1; line <= 26; ++line)
        h.Emit("line " + std::to_string(line) + "\xdb\r\n");
    const auto lines = TextWindowLinesWithHistory(h.Screen);
    ASSERT_EQ(lines.size(), 3u + 24u);
    for (const std::u32string& line : lines)
        ASSERT_EQ(line.size(), 80u);
    EXPECT_EQ(lines[0], U"line 1\u2588" + Blanks(73));
    EXPECT_EQ(lines[2], U"line 3\u2588" + Blanks(73));
    EXPECT_EQ(lines[3], U"line 4\u2588" + Blanks(73));
    const auto screen = TextWindowLines(h.Screen);
    EXPECT_TRUE(std::equal(screen.begin(), screen.end(), lines.begin() + 3));
}

// With UTF-8 a glyph may stand for several characters, or for none the font
// has: each cell keeps the one that arrived, on the screen and in the
// history, and the text window draws it with the glyph the screen drew.
TEST(TextWindowLines, WithUtf8EachCellShowsTheCharacterThatArrived)
{
    ScreenHarness h;
    // Has to come before the bytes: read as code page 437, \xc3\xa9 would fill two cells instead
    // of one.
    h.Interpreter.SetMode({false, true});
    const struct {
        const char* Name;
        std::string Bytes;
        char32_t Shown;
        // Beta and sharp s share 0xe1, so the glyph alone cannot tell which character arrived.
        std::uint8_t Glyph;
    } cases[] = {
        {"AGlyphsOwnCharacter", "\xc3\xa9", U'\u00e9', 0x82},
        {"BetaDrawnAsSharpS", "\xce\xb2", U'\u03b2', 0xe1},
        {"SharpSItself", "\xc3\x9f", U'\u00df', 0xe1},
        {"GreekMuDrawnAsMicro", "\xce\xbc", U'\u03bc', 0xe6},
        {"NoGlyphForIt", "\xe4\xb8\xad", U'\u4e2d', CharInterpreter::NoGlyph},
        {"TheFontsBox", "\xe2\x96\xa0", U'\u25a0', CharInterpreter::NoGlyph},
        {"BytesThatAreNotUtf8", "\xff", U'\ufffd', CharInterpreter::NoGlyph},
        {"Ascii", "a", U'a', 'a'},
    };
    std::u32string shown;
    for (const auto& c : cases) {
        h.Emit(c.Bytes);
        shown.push_back(c.Shown);
        EXPECT_EQ(GlyphOf(c.Shown), c.Glyph) << c.Name;
        // The string has just grown by one, so its size is the column, counted from one, of the
        // cell just written. This holds as long as each case fills exactly one cell.
        EXPECT_EQ(h.Screen.CellAt(static_cast<int>(shown.size()), 1).Char, c.Glyph) << c.Name;
    }
    EXPECT_EQ(TextWindowLines(h.Screen)[0], shown + Blanks(80 - shown.size()));

    // Scrolled into the history, the row keeps them.
    for (int line = 0; line < 24; ++line)
        h.Emit("\n");
    // Of the 24 line feeds 23 reach the bottom row and the last one scrolls, which makes the old
    // top row the history's first line.
    EXPECT_EQ(TextWindowLinesWithHistory(h.Screen).front(), shown + Blanks(80 - shown.size()));

    // A cell drawn over shows what now is there.
    h.Emit("\r\xce\xb2\xce\xb2\r\xc3\x9fx");
    // Sharp s replaces a beta drawn with the same glyph, so a cell compared by glyph alone would
    // still give beta.
    EXPECT_EQ(TextWindowLines(h.Screen)[23], U"\u00dfx" + Blanks(78));
}

struct CopyCase {
    // The end column is not included: {0, 0} to {0, 3} copies three characters.
    TextPosition From, To;
    std::u32string Text;
};

void ExpectCopies(const std::vector<std::u32string>& lines, std::initializer_list<CopyCase> cases)
{
    for (const CopyCase& c : cases)
        EXPECT_EQ(CopiedText(lines, c.From, c.To), c.Text) << c.From.Line << "," << c.From.Column;
}

TEST(CopiedText, RunsBetweenTwoPlacesInEitherOrder)
{
    // Column 7 is the end of the first line, so the run from there to {2, 0} is a line break, the
    // whole second line and another break.
    ExpectCopies({U"one two", U"\u2588\u00e9 x", U""}, {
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
    // Whether a blank ends its line is judged by the whole line, not by the part selected: {0, 3}
    // to {0, 4} keeps its blank because two follows. Leading blanks stay, and a line of blanks
    // still gives its line break.
    ExpectCopies({U"one two   ", U"\u2588 x   ", U"    ", U"  y  "}, {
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
    // The pair is the first column and the one after the last, so cd:ef gives 3 and 8. Punctuation
    // does not end a word.
    EXPECT_EQ(WordAround(U"ab cd:ef  g", 4), std::make_pair(3, 8));
    EXPECT_EQ(WordAround(U"ab cd:ef  g", 0), std::make_pair(0, 2));
    EXPECT_EQ(WordAround(U"ab cd:ef  g", 10), std::make_pair(10, 11));
    // On a blank, or at the line's end, the range is empty; a column further out is first brought
    // back to the end, as 40 becomes 2 below.
    EXPECT_EQ(WordAround(U"ab cd:ef  g", 8), std::make_pair(8, 8));
    EXPECT_EQ(WordAround(U"ab", 2), std::make_pair(2, 2));
    EXPECT_EQ(WordAround(U"ab", 40), std::make_pair(2, 2));
}

struct FindCase {
    std::u32string Text;
    TextPosition From;
    SearchWay Way;
    std::optional<TextPosition> Found;
};

TEST(FindText, ForwardFromAPlaceOnAndBackwardBeforeItWithinALine)
{
    const std::vector<std::u32string> lines{U"ab ab", U"", U"xa", U"b \u03b2ab"};
    using enum SearchWay;
    // Forward accepts a match at the starting place itself, while backward takes only one that
    // starts before it. Going back from the match at {3, 3} thus gives {0, 3}, but going on
    // forward needs a start one column further. An empty text matches nowhere.
    const FindCase cases[] = {
        {U"ab", {0, 0}, Forward, TextPosition{0, 0}},
        {U"ab", {0, 1}, Forward, TextPosition{0, 3}},
        {U"ab", {0, 4}, Forward, TextPosition{3, 3}},   // "xa" / "b" is not one match
        {U"ab", {3, 4}, Forward, std::nullopt},
        {U"ab", {9, 0}, Forward, std::nullopt},
        {U"\u03b2a", {1, 0}, Forward, TextPosition{3, 2}},
        {U"ab", {3, 3}, Backward, TextPosition{0, 3}},
        {U"ab", {3, 4}, Backward, TextPosition{3, 3}},
        {U"ab", {0, 3}, Backward, TextPosition{0, 0}},
        {U"ab", {0, 0}, Backward, std::nullopt},
        {U"ab", {9, 0}, Backward, TextPosition{3, 3}},   // from past the end: the last
        {U"", {0, 0}, Forward, std::nullopt},
        {U"zz", {0, 0}, Forward, std::nullopt},
    };
    for (const FindCase& c : cases) {
        const auto found = FindText(lines, c.Text, c.From, c.Way);
        EXPECT_EQ(found, c.Found) << "from " << c.From.Line << "," << c.From.Column << (c.Way == Forward ? " forward" : " backward");
    }
    EXPECT_EQ(FindText({}, U"a", {}, Forward), std::nullopt);
}

TEST(FindRoundTheEnd, SearchesOnceMoreFromTheStartOrTheEndAndSaysSo)
{
    const std::vector<std::u32string> lines{U"one", U"two", U"one"};
    // Starts as true so that the first search shows the flag being cleared.
    bool wrapped = true;
    // Fixes the text and the direction, leaving the starting place open so that the search can be
    // repeated from elsewhere.
    const auto find = [&](SearchWay way) {
        return [&lines, way](TextPosition from) { return FindText(lines, U"one", from, way); };
    };
    EXPECT_EQ(FindRoundTheEnd(find(SearchWay::Forward), TextPosition{0, 1}, TextPosition{}, TextPosition{3, 0},
                              SearchWay::Forward, wrapped),
              (TextPosition{2, 0}));
    EXPECT_FALSE(wrapped);
    EXPECT_EQ(FindRoundTheEnd(find(SearchWay::Forward), TextPosition{2, 1}, TextPosition{}, TextPosition{3, 0},
                              SearchWay::Forward, wrapped),
              (TextPosition{0, 0}));
    EXPECT_TRUE(wrapped);
    // Nothing lies before {0, 0}, so the search resumes from {3, 0}, one line past the last, which
    // lets the last line be found as well.
    EXPECT_EQ(FindRoundTheEnd(find(SearchWay::Backward), TextPosition{0, 0}, TextPosition{}, TextPosition{3, 0},
                              SearchWay::Backward, wrapped),
              (TextPosition{2, 0}));
    EXPECT_TRUE(wrapped);
}

} // namespace
