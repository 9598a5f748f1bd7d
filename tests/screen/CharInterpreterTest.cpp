/*
 * Feeds bytes to a character interpreter and checks the cursor, the cells, the last character, the
 * answers sent back and the log. The tests build their own ScreenHarness, set cursor, rendition,
 * margins or mode directly where needed, and only then emit. Columns and rows count from 1, and
 * column 81 means a pending wrap: the row is full, and the next drawn character goes to the
 * following row first. The bulk calls EmitText and EmitPrintable have no expected screens of their
 * own; a second harness fed through Emit serves as their reference.
 */
#include "support/ScreenHarness.h"
#include "support/SpecialFiles.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::string Repeat(char ch, int count) { return std::string(static_cast<std::size_t>(count), ch); }

struct EmitCase {
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name instead
    // of its raw bytes.
    friend void PrintTo(const EmitCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::string Input;
    // Written straight into the screen before the input, so a case can start anywhere without text
    // that gets it there.
    int StartCol, StartRow;
    // Expected cursor after the input; a Col of 81 is the pending wrap.
    int Col, Row;
    int CheckRow;            // a row whose text is checked, 0 for none
    std::string RowText;
};

class EmitCharTable : public ::testing::TestWithParam<EmitCase> {};

TEST_P(EmitCharTable, MovesCursorAndDraws)
{
    const EmitCase& c = GetParam();
    ScreenHarness h;
    h.Screen.CursorCol = c.StartCol;
    h.Screen.CursorRow = c.StartRow;
    h.Emit(c.Input);
    EXPECT_EQ(h.Screen.CursorCol, c.Col);
    EXPECT_EQ(h.Screen.CursorRow, c.Row);
    if (c.CheckRow != 0) {
        EXPECT_EQ(h.Row(c.CheckRow), c.RowText);
    }
}

// A tab goes to the next of columns 9, 17 and so on: from 1 it draws eight spaces, A lands in
// column 9 and the cursor ends in 10. From 73 the next stop is 81, the pending wrap. After 80
// characters a backspace goes from 81 to 80, so Z replaces the last x and the wrap is pending
// again. CR and LF act on the waiting cursor without wrapping first, which is why no blank line
// appears.
INSTANTIATE_TEST_SUITE_P(Cases, EmitCharTable, ::testing::Values(
    EmitCase{"EightyFillTheRowAndWaitToWrap", Repeat('x', 80), 1, 1, 81, 1, 1, Repeat('x', 80)},
    EmitCase{"EightyFirstWrapsToNextRow", Repeat('x', 80) + "y", 1, 1, 2, 2, 2, "y"},
    EmitCase{"CrAfterEightyReturnsOnSameRow", Repeat('x', 80) + "\rab", 1, 1, 3, 1, 1, "ab" + Repeat('x', 78)},
    EmitCase{"CrLfMovesToNextRowWithoutBlankLine", Repeat('x', 80) + "\r\nz", 1, 1, 2, 2, 2, "z"},
    EmitCase{"LfKeepsColumn", "ab\ncd", 1, 1, 5, 2, 2, "  cd"},
    EmitCase{"LfOnLastRowScrollsAndStays", "\n", 7, 24, 7, 24, 0, ""},
    EmitCase{"WrapOnLastRowScrolls", Repeat('x', 80) + "q", 1, 24, 2, 24, 24, "q"},
    EmitCase{"BsAtColumnOneStays", "\b", 1, 3, 1, 3, 0, ""},
    EmitCase{"BsFromPendingWrapOverwritesColumnEighty", Repeat('x', 80) + "\bZ", 1, 1, 81, 1, 1, Repeat('x', 79) + "Z"},
    EmitCase{"TabFromOneToNine", "\tA", 1, 1, 10, 1, 1, "        A"},
    EmitCase{"TabFromNineToSeventeen", "\t", 9, 1, 17, 1, 0, ""},
    EmitCase{"TabFromSeventyThreeToPendingWrap", "\t", 73, 1, 81, 1, 0, ""},
    EmitCase{"TabFromEightyDrawsOneSpace", "\t", 80, 1, 81, 1, 0, ""},
    EmitCase{"TabAtPendingWrapStaysAndNextCharWraps", Repeat('x', 80) + "\tA", 1, 1, 2, 2, 2, "A"},
    EmitCase{"IgnoredControlsChangeNothing", std::string("\x01\x0c\x1b\x10\x0b\x1f", 6), 5, 5, 5, 5, 5, ""},
    EmitCase{"HighBytesAndDelArePrintable", "\x7f\x80\xff", 1, 1, 4, 1, 1, "\x7f\x80\xff"}),
    [](const ::testing::TestParamInfo<EmitCase>& info) { return std::string(info.param.Name); });

TEST(EmitChar, TabAtPendingWrapWritesNothingOffTheGrid)
{
    ScreenHarness h;
    // Fills rows 1 and 2, so that a space written past the end of row 1 would show as a gap in row
    // 2.
    h.Emit(Repeat('x', 80 * 2));
    h.Screen.CursorRow = 1;
    h.Screen.CursorCol = 81;
    h.Emit("\t");
    EXPECT_EQ(h.Row(1), Repeat('x', 80));
    EXPECT_EQ(h.Row(2), Repeat('x', 80));
    EXPECT_EQ(h.Screen.CursorCol, 81);
    // The last character becomes a space even though the tab had no room to draw one.
    EXPECT_EQ(h.Screen.LastChar, ' ');
}

TEST(EmitChar, TabDrawsSpacesInTheCurrentRendition)
{
    ScreenHarness h;
    h.Emit("abcdefgh");
    // Back to the start of the letters: the tab must overwrite all eight with spaces, not merely
    // step over them.
    h.Screen.CursorCol = 1;
    h.Screen.ReverseAttr = true;
    h.Emit("\t");
    EXPECT_EQ(h.Row(1), "");
    // The row's text is blank either way, so the colour of a cell in the middle of the tab shows
    // that the spaces took the reverse rendition.
    EXPECT_EQ(h.Screen.CellAt(4, 1).CellColour, 7);
    EXPECT_EQ(h.Screen.LastChar, ' ');
}

TEST(EmitChar, LineFeedScrollsWholeScreenWhateverTheMargins)
{
    ScreenHarness h;
    h.Emit("top");
    // Row 1 lies above the margins and the cursor below them. A scroll confined to rows 5 to 10
    // would leave "top" in place.
    h.Screen.ScrollTop = 5;
    h.Screen.ScrollBottom = 10;
    h.Screen.CursorRow = 24;
    h.Emit("\n");
    EXPECT_EQ(h.Row(1), "");
    EXPECT_EQ(h.Screen.CursorRow, 24);
}

TEST(EmitChar, WrapScrollMovesEveryRowUp)
{
    ScreenHarness h;
    // Puts A to X on rows 1 to 24. The last row gets no CR LF, as that would scroll before the
    // step under test.
    for (int row = 1; row <= 24; ++row) {
        h.Emit(std::string(1, static_cast<char>('A' + row - 1)));
        if (row < 24)
            h.Emit("\r\n");
    }
    // This line feed scrolls once: A leaves, B reaches row 1, X moves from 24 to 23 and the mark
    // takes the freed row.
    h.Emit("\r\n!");
    EXPECT_EQ(h.Row(1), "B");
    EXPECT_EQ(h.Row(23), "X");
    EXPECT_EQ(h.Row(24), "!");
}

TEST(EmitChar, EnqAnswersAckWithoutMovingTheCursor)
{
    ScreenHarness h;
    h.Emit("\x05");
    EXPECT_EQ(h.Answers.Sent, "\x06");
    EXPECT_FALSE(h.Screen.CursorMoved);
    // A code that draws nothing still becomes the last character.
    EXPECT_EQ(h.Screen.LastChar, 5);
}

TEST(EmitChar, BelBeepsOnceAndSetsLastChar)
{
    ScreenHarness h;
    h.Emit("\a");
    ASSERT_EQ(h.Platform.Beeps.size(), 1u);
    EXPECT_EQ(h.Platform.Beeps[0], std::make_pair(440, 250));
    EXPECT_EQ(h.Screen.LastChar, 7);
    EXPECT_FALSE(h.Screen.CursorMoved);
}

TEST(EmitChar, CursorMovedFollowsTheCodesThatDrawOrMove)
{
    for (int code = 0; code < 256; ++code) {
        // A new harness for each code, because CursorMoved set by one code would hide that the
        // next one leaves it alone.
        ScreenHarness h;
        h.Interpreter.EmitChar(static_cast<std::uint8_t>(code));
        // The flag tells the kind of code, not whether the position changed: on a new screen the
        // cursor is already in column 1, yet backspace and CR set it.
        const bool moves = code == 8 || code == 9 || code == 10 || code == 13 || code >= 32;
        EXPECT_EQ(h.Screen.CursorMoved, moves) << "code " << code;
        // A tab counts as the space it stands for, hence 32 and not 9.
        EXPECT_EQ(h.Screen.LastChar, code == 9 ? 32 : code) << "code " << code;
    }
}

TEST(EmitText, EqualsEmitCharByteByByteInEveryMode)
{
    // The fixed seed gives the same text on every run, so a failure can be repeated.
    std::mt19937 random(3);
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        const auto pick = random() % 10;
        // About seven bytes in ten are 32 to 255 and the rest come from six control codes, so runs
        // of text are often broken by moves, an answer or an ignored escape.
        text.push_back(pick < 7 ? static_cast<char>(' ' + random() % 224) : "\r\n\t\b\x05\x1b"[random() % 6]);
    }
    // Well-formed UTF-8 among the noise, so that whole characters are drawn too.
    for (std::size_t at = 0; at + 3 < text.size(); at += 97)
        text.replace(at, 3, "\xe2\x94\x80");
    // All four combinations; the first member is LfReturns, the second Utf8.
    for (const CharMode mode : {CharMode{}, CharMode{true, false}, CharMode{false, true}, CharMode{true, true}}) {
        SCOPED_TRACE(testing::Message() << "LF returns " << mode.LfReturns << ", UTF-8 " << mode.Utf8);
        ScreenHarness byChar, whole;
        byChar.Interpreter.SetMode(mode);
        whole.Interpreter.SetMode(mode);
        byChar.Emit(text);
        whole.Interpreter.EmitText(text);
        // Compares whole cells, colours and style included, which the text of a row would not
        // show.
        for (int row = 1; row <= ScreenRows; ++row)
            for (int col = 1; col <= ScreenColumns; ++col)
                ASSERT_EQ(byChar.Screen.CellAt(col, row), whole.Screen.CellAt(col, row)) << col << "," << row;
        EXPECT_EQ(byChar.Screen.CursorCol, whole.Screen.CursorCol);
        EXPECT_EQ(byChar.Screen.CursorRow, whole.Screen.CursorRow);
        EXPECT_EQ(byChar.Screen.LastChar, whole.Screen.LastChar);
        EXPECT_EQ(byChar.Answers.Sent, whole.Answers.Sent);
    }
}

// What the pipeline hands the interpreter between escape sequences: the run
// up to the first control code, drawn as EmitChar would draw its bytes, and
// its length.
TEST(EmitPrintable, DrawsUpToTheFirstControlCodeAndSaysHowFar)
{
    struct Case {
        const char* Name;
        CharMode Mode;
        std::string Text;
        // Counts bytes of Text, not characters or cells.
        std::size_t Drawn;
    };
    // The long run is 24 * 80 + 5 = 1925 bytes: it fills the screen, scrolls once and puts five
    // characters on the freed row, all in one call. The box drawing character and z are four bytes
    // but two cells. In the last case the two bytes of an unfinished character count as taken,
    // although the control code behind them is not.
    const Case cases[] = {
        {"a word", {}, "abc\rdef", 3},
        {"nothing before a sequence", {}, "\x1b[H", 0},
        {"nothing at all", {}, "", 0},
        {"across the wrap and the scroll", {}, Repeat('x', 24 * 80 + 5) + "\n", 24 * 80 + 5},
        {"UTF-8 a byte at a time, then plain", {false, true}, "\xe2\x94\x80z\x10", 4},
        {"a UTF-8 sequence a control code cuts", {false, true}, "\xe2\x94\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScreenHarness byChar, printable;
        byChar.Interpreter.SetMode(c.Mode);
        printable.Interpreter.SetMode(c.Mode);
        // The reference gets just the bytes that should be drawn, while EmitPrintable gets the
        // whole text. Had it also acted on the control code, the two would part: the CR in
        // "abc\rdef" would send the column back to 1.
        byChar.Emit(c.Text.substr(0, c.Drawn));
        EXPECT_EQ(printable.Interpreter.EmitPrintable(c.Text), c.Drawn);
        for (int row = 1; row <= ScreenRows; ++row)
            EXPECT_EQ(printable.Row(row), byChar.Row(row)) << "row " << row;
        EXPECT_EQ(printable.Screen.CursorCol, byChar.Screen.CursorCol);
        EXPECT_EQ(printable.Screen.CursorRow, byChar.Screen.CursorRow);
        EXPECT_EQ(printable.Screen.LastChar, byChar.Screen.LastChar);
        // With nothing to draw, the flag must stay clear on both sides.
        EXPECT_EQ(printable.Screen.CursorMoved, byChar.Screen.CursorMoved);
    }
}

struct ModeCase {
    const char* Name;
    CharMode Mode;
    std::string Input;
    std::string Row1, Row2;   // as screen bytes
    int Col, Row;
};

TEST(EmitChar, TheModesChangeOnlyWhatTheyAreFor)
{
    const CharMode lfReturns{true, false};
    const CharMode utf8{false, true};
    // An unfinished UTF-8 sequence is drawn as a single 0xFE once the byte that cuts it arrives:
    // E2 94 x gives 0xFE and x. The C3 after that is still waiting when the input ends, so it
    // draws nothing and the column stays 3. Stray continuation bytes give one 0xFE each, whereas a
    // complete character without a glyph gives one for all its bytes, three for the check mark and
    // four for the emoji.
    const ModeCase cases[] = {
        {"LF stays in its column by default", {}, "ab\ncd", "ab", "  cd", 5, 2},
        {"LF returns", lfReturns, "ab\ncd", "ab", "cd", 3, 2},
        {"CR LF as ever", lfReturns, "ab\r\ncd", "ab", "cd", 3, 2},
        {"LF returns from the pending wrap", lfReturns, Repeat('x', 80) + "\nz", Repeat('x', 80), "z", 2, 2},
        {"CR alone as ever", lfReturns, "ab\rc", "cb", "", 2, 1},
        {"UTF-8 bytes as code page 437 by default", {}, "caf\xc3\xa9", "caf\xc3\xa9", "", 6, 1},
        {"UTF-8: a character a cell", utf8, "caf\xc3\xa9 \xc2\xb0" "C", "caf\x82 \xf8" "C", "", 8, 1},
        {"UTF-8: box drawing and blocks", utf8, "\xe2\x94\x8c\xe2\x94\x80\xe2\x96\x88", "\xda\xc4\xdb", "", 4, 1},
        {"UTF-8: the font's pictures", utf8, "\xe2\x98\xba\xe2\x99\xa5\xe2\x8c\x82", "\x01\x03\x7f", "", 4, 1},
        {"UTF-8: Greek beta and mu as sharp s and micro", utf8, "\xce\xb2\xce\xbc", "\xe1\xe6", "", 3, 1},
        {"UTF-8: no glyph", utf8, "\xe2\x9c\x93\xf0\x9f\x98\x80!", "\xfe\xfe!", "", 4, 1},
        {"UTF-8: cut short by ASCII", utf8, "\xe2\x94x\xc3", "\xfex", "", 3, 1},
        {"UTF-8: cut short by a control", utf8, "a\xe2\x94\r\nb", "a\xfe", "b", 2, 2},
        {"UTF-8: stray continuation bytes", utf8, "\x80\xbf", "\xfe\xfe", "", 3, 1},
        {"UTF-8: across the wrap", utf8, Repeat('x', 79) + "\xc3\xa9\xc3\xa9", Repeat('x', 79) + "\x82", "\x82", 2, 2},
        {"both", {true, true}, "\xc3\xa9\n\xc3\xa9", "\x82", "\x82", 2, 2},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ScreenHarness h;
        h.Interpreter.SetMode(c.Mode);
        h.Emit(c.Input);
        EXPECT_EQ(h.Row(1), c.Row1);
        EXPECT_EQ(h.Row(2), c.Row2);
        EXPECT_EQ(h.Screen.CursorCol, c.Col);
        EXPECT_EQ(h.Screen.CursorRow, c.Row);
    }
}

TEST(EmitChar, TheLogKeepsTheBytesAsReceivedUnderUtf8)
{
    TempDirectory dir;
    ScreenHarness h;
    h.Interpreter.SetMode({true, true});
    ASSERT_EQ(h.Log.Create(dir.File("log.txt").string()), "");
    // Holds a character with a glyph, one without, a C3 cut short by the line feed, a stray
    // continuation byte and a four-byte character. The screen replaces all but the first of these
    // with 0xFE; the log must not.
    const std::string received = "A\xc3\xa9\xe2\x9c\x93\xc3\n\x80\xf0\x9f\x98\x80";
    h.Emit(received);
    // The log is buffered, so the file is complete only after closing.
    h.Log.Close();
    EXPECT_EQ(ReadWholeFile(dir.File("log.txt")), received);
    EXPECT_EQ(h.Row(1), "A\x82\xfe\xfe");
    // Row 2 starts in column 1 because this mode lets LF return; its two cells are the stray byte
    // and the four-byte character.
    EXPECT_EQ(h.Row(2), "\xfe\xfe");
}

TEST(EmitChar, LogsOnlyTheCodesThatReachTheScreen)
{
    TempDirectory dir;
    ScreenHarness h;
    ASSERT_EQ(h.Log.Create(dir.File("log.txt").string()), "");
    // Of the nine bytes, BEL, ENQ, form feed and escape stay out of the log. The tab goes in as
    // itself, not as the spaces it draws.
    h.Emit(std::string("A\t\r\n\a\x05\x0c\x1b\xfe", 9));
    h.Log.Close();
    EXPECT_EQ(ReadWholeFile(dir.File("log.txt")), std::string("A\t\r\n\xfe", 5));
}

TEST(EmitChar, LogWriteFailureEndsLoggingAndKeepsTheScreen)
{
    TempDirectory dir;
    ScreenHarness h;
    ASSERT_EQ(h.Log.Create(dir.File("log.txt").string()), "");
    // Set after the log has been created, so that creation succeeds and a later write is what
    // fails.
    const ScopedFileSizeLimit fullDisk(100);
    h.Emit(Repeat('z', 10000));
    // Neither Close nor WriteOut was called: the failure came up while text was being emitted.
    EXPECT_FALSE(h.Log.Logging());
    // 10000 is 125 full rows of 80, and the wrap after the last one is still pending, so row 24 is
    // full and not empty. The condition keeps the expectation right for other lengths.
    EXPECT_EQ(h.Row(24), Repeat('z', 10000 % 80 == 0 ? 80 : 10000 % 80));
}

} // namespace
