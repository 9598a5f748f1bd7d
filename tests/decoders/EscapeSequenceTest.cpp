// Sequences the decoder accepts, and the screen operations they ask for.
// Every one is swallowed whole: nothing is handed on, nothing is listed.
// What the operations do to the cells is tested with the screen.
#include "EscapeHarness.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// One table row: bytes to feed and the calls they must cause. The value-parameterized test below
// feeds Input to a new harness and compares the recorded calls with Calls as text, so a row pins
// down the operation, its arguments and their order. A new sequence needs just a new row in one of
// the suites.
struct SequenceCase {
    // GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
    // failure would show the struct's raw bytes.
    friend void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.Name; }
    // Also becomes the test's name suffix through the lambda of the suites, so it must be letters
    // and digits and be unique within its suite.
    const char* Name;
    // ESC is spelled in octal because an octal escape ends after three digits: "\0337" is ESC then
    // '7'. In hex, the D of "\x1bD" would be read as another digit of the escape.
    std::string Input;
    // In the order the screen must receive them. An empty list means the sequence is accepted but
    // asks for nothing.
    std::vector<std::string> Calls;
};

class SequenceTable : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(SequenceTable, AsksTheScreenAndSwallowsTheSequence)
{
    const SequenceCase& c = GetParam();
    RecordingEscapeHarness h;
    h.Feed(c.Input);
    // Compares whole lists, so an extra, missing or reordered call fails as well as a wrong
    // argument.
    EXPECT_EQ(h.Screen.Calls, c.Calls);
    EXPECT_EQ(h.HandedOn, "");
    // A rejected sequence would leave an entry here, which tells "accepted, nothing to do" apart
    // from "not understood".
    EXPECT_TRUE(h.Errors.Entries().empty());
    // The final byte must have closed the sequence; otherwise the next character fed would still
    // be taken as part of it.
    EXPECT_FALSE(h.Decoder.EscActive);
}

// A missing, empty or zero number counts as 1 here. Positions arrive as row;column but the screen
// takes the column first: "\033[5;10H" gives CursorPosition(10, 5). Numbers up to 2147483647 go
// through unclamped.
INSTANTIATE_TEST_SUITE_P(Cursor, SequenceTable, ::testing::Values(
    SequenceCase{"UpWithoutCount", "\033[A", {"CursorUp(1)"}},
    SequenceCase{"UpZeroCountsAsOne", "\033[0A", {"CursorUp(1)"}},
    SequenceCase{"UpOne", "\033[1A", {"CursorUp(1)"}},
    SequenceCase{"UpLargestCount", "\033[2147483647A", {"CursorUp(2147483647)"}},
    SequenceCase{"DownTwo", "\033[2B", {"CursorDown(2)"}},
    SequenceCase{"DownLeadingZeros", "\033[0012B", {"CursorDown(12)"}},
    SequenceCase{"ForwardWithoutCount", "\033[C", {"CursorForward(1)"}},
    SequenceCase{"ForwardZero", "\033[0C", {"CursorForward(1)"}},
    SequenceCase{"BackThree", "\033[3D", {"CursorBack(3)"}},
    SequenceCase{"PositionRowThenColumn", "\033[5;10H", {"CursorPosition(10, 5)"}},
    SequenceCase{"PositionWithF", "\033[7;3f", {"CursorPosition(3, 7)"}},
    SequenceCase{"PositionEmptyRowIsOne", "\033[;5H", {"CursorPosition(5, 1)"}},
    SequenceCase{"PositionEmptyColumnIsOne", "\033[5;H", {"CursorPosition(1, 5)"}},
    SequenceCase{"PositionBothEmpty", "\033[;H", {"CursorPosition(1, 1)"}},
    SequenceCase{"PositionZeroesAreOne", "\033[0;0H", {"CursorPosition(1, 1)"}},
    SequenceCase{"PositionOffTheGridForTheScreenToClamp", "\033[30;100H", {"CursorPosition(100, 30)"}},
    SequenceCase{"PositionLargestNumbers", "\033[2147483647;2147483647H", {"CursorPosition(2147483647, 2147483647)"}},
    SequenceCase{"PositionLeadingZeros", "\033[007;003H", {"CursorPosition(3, 7)"}},
    SequenceCase{"HomeWithH", "\033[H", {"CursorPosition(1, 1)"}},
    SequenceCase{"HomeWithF", "\033[f", {"CursorPosition(1, 1)"}},
    SequenceCase{"Save", "\0337", {"SaveCursor()"}},
    SequenceCase{"Restore", "\0338", {"RestoreCursor()"}},
    SequenceCase{"Index", "\033D", {"Index()"}},
    SequenceCase{"NextLine", "\033E", {"NextLine()"}},
    SequenceCase{"ReverseIndex", "\033M", {"ReverseIndex()"}},
    SequenceCase{"SeveralInARow", "\0337\033[10;10H\033D\0338",
                 {"SaveCursor()", "CursorPosition(10, 10)", "Index()", "RestoreCursor()"}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.Name); });

// Unlike the cursor counts, a missing number means 0 here, which selects FromCursor. 1 selects
// ToCursor and 2 All, and leading zeros do not matter: "002" reads as 2.
INSTANTIATE_TEST_SUITE_P(Erase, SequenceTable, ::testing::Values(
    SequenceCase{"DisplayWithoutNumber", "\033[J", {"EraseInDisplay(FromCursor)"}},
    SequenceCase{"DisplayFromCursor", "\033[0J", {"EraseInDisplay(FromCursor)"}},
    SequenceCase{"DisplayToCursor", "\033[1J", {"EraseInDisplay(ToCursor)"}},
    SequenceCase{"WholeDisplay", "\033[2J", {"EraseInDisplay(All)"}},
    SequenceCase{"LineWithoutNumber", "\033[K", {"EraseInLine(FromCursor)"}},
    SequenceCase{"LineFromCursor", "\033[0K", {"EraseInLine(FromCursor)"}},
    SequenceCase{"LineToCursor", "\033[1K", {"EraseInLine(ToCursor)"}},
    SequenceCase{"WholeLine", "\033[002K", {"EraseInLine(All)"}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.Name); });

// Fields act one by one, left to right, and an empty field is a 0, hence a reset, even in the
// middle or at the end: "1;;4" sets bold, drops it again, then underlines. Colours are offsets
// from 30 or 40, so 33 is foreground 3 and 44 is background 4. Unknown numbers are skipped without
// rejecting the sequence.
INSTANTIATE_TEST_SUITE_P(Rendition, SequenceTable, ::testing::Values(
    SequenceCase{"Bold", "\033[1m", {"SetBold()"}},
    SequenceCase{"Dim", "\033[2m", {"SetDim()"}},
    SequenceCase{"Underline", "\033[4m", {"SetUnderline()"}},
    SequenceCase{"Reverse", "\033[7m", {"SetReverse()"}},
    SequenceCase{"ForegroundLowest", "\033[30m", {"SetForeground(0)"}},
    SequenceCase{"ForegroundHighest", "\033[37m", {"SetForeground(7)"}},
    SequenceCase{"BackgroundLowest", "\033[40m", {"SetBackground(0)"}},
    SequenceCase{"BackgroundHighest", "\033[47m", {"SetBackground(7)"}},
    SequenceCase{"FieldsLeftToRight", "\033[1;2;4;7;33;44m",
                 {"SetBold()", "SetDim()", "SetUnderline()", "SetReverse()", "SetForeground(3)", "SetBackground(4)"}},
    SequenceCase{"EmptyIsReset", "\033[m", {"ResetRendition()"}},
    SequenceCase{"ZeroIsReset", "\033[0m", {"ResetRendition()"}},
    SequenceCase{"EmptyFieldIsReset", "\033[1;;4m", {"SetBold()", "ResetRendition()", "SetUnderline()"}},
    SequenceCase{"TrailingEmptyFieldIsReset", "\033[1;31;m", {"SetBold()", "SetForeground(1)", "ResetRendition()"}},
    SequenceCase{"UnknownNumbersAskNothing", "\033[3;5;8;22;24;27;29;38;39;48;49;90;107;2147483647m", {}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.Name); });

// The screen judges the margins; the sequence hands on what it holds, an
// empty field as 0.
INSTANTIATE_TEST_SUITE_P(Margins, SequenceTable, ::testing::Values(
    SequenceCase{"Both", "\033[5;20r", {"SetScrollMargins(5, 20)"}},
    SequenceCase{"NoFieldsUnsets", "\033[r", {"UnsetScrollMargins()"}},
    SequenceCase{"EmptyTopIsZero", "\033[;20r", {"SetScrollMargins(0, 20)"}},
    SequenceCase{"EmptyBottomIsZero", "\033[5;r", {"SetScrollMargins(5, 0)"}},
    SequenceCase{"ReversedAsTheyCome", "\033[9;4r", {"SetScrollMargins(9, 4)"}},
    SequenceCase{"LargestNumbers", "\033[2147483646;2147483647r", {"SetScrollMargins(2147483646, 2147483647)"}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.Name); });

TEST(EscapeSequence, RenditionAppliesToLaterCharactersOnly)
{
    // This harness is read through its cells, so the test sees the effect of the rendition and not
    // just the calls.
    EscapeHarness h;
    h.Feed("a\033[1;4;31;44mb");
    // The cell written before the sequence keeps the default colours and style; a rendition change
    // must not repaint it.
    EXPECT_EQ(h.Screen.CellAt(1, 1), (Cell{'a', 15, 0, 0}));
    // CellAt takes column, then row. The sequence asks for foreground 1, but with bold in force
    // the cell holds 9, which is 1 + 8; background 4 is stored as it is.
    EXPECT_EQ(h.Screen.CellAt(2, 1), (Cell{'b', 9, 4, StyleBold | StyleUnderline}));
    EXPECT_EQ(h.Row(1), "ab");
}

} // namespace
