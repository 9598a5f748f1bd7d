// What the screen operations of the escape sequences do to the cursor, the
// cells and the margins. Which sequence asks for which operation is tested
// with the decoder.
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The count must not be negative: the cast would turn -1 into the largest size and the string
// constructor would throw.
std::string Repeat(char ch, int count) { return std::string(static_cast<std::size_t>(count), ch); }

struct OperationsHarness : ScreenHarness {
    // Writes the fields directly instead of calling CursorPosition, whose clamp would refuse
    // column 81, the pending-wrap column that many cases start from. CursorMoved stays as it was,
    // so a later check of that flag speaks only for the operation under test.
    void PlaceCursor(int col, int row)
    {
        Screen.CursorCol = col;
        Screen.CursorRow = row;
    }

    // Every row full of `ch`, cursor back at the top left.
    void FillScreen(char ch)
    {
        for (int row = 1; row <= ScreenRows; ++row) {
            PlaceCursor(1, row);
            // Eighty characters leave the cursor waiting at column 81 without wrapping. This is
            // what keeps row 24 in place: a wrap straight after column 80 would scroll the screen
            // there and lose the first row.
            Emit(Repeat(ch, ScreenColumns));
        }
        PlaceCursor(1, 1);
    }
};

using Move = void (TextScreen::*)(std::int32_t);

// One move: the start position, the count handed over unchanged, and the position expected
// afterwards. Columns run from 1 to 80 with 81 for a pending wrap, rows from 1 to 24.
struct MoveCase {
    // GoogleTest finds this friend through the argument's type and prints the name in failure
    // messages, where it would otherwise dump the bytes of the struct.
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    Move Operation;
    std::int32_t Count;
    int StartCol, StartRow;
    int Col, Row;
};

class MoveTable : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTable, StopsAtTheEdgeAndMarksTheCursorMoved)
{
    const MoveCase& c = GetParam();
    OperationsHarness h;
    h.PlaceCursor(c.StartCol, c.StartRow);
    (h.Screen.*c.Operation)(c.Count);
    EXPECT_EQ(h.Screen.CursorCol, c.Col);
    EXPECT_EQ(h.Screen.CursorRow, c.Row);
    // Expected even where the position does not change, as in UpAtTopStays: the flag records that
    // a move was asked for, not that the cursor went anywhere.
    EXPECT_TRUE(h.Screen.CursorMoved);
}

// The largest 32-bit signed value. Adding it to row 24 before clamping would overflow, so the
// operations have to limit the count or compute in a wider type.
constexpr std::int32_t Largest = 2147483647;

// Vertical moves leave a pending wrap alone, so 81 stays 81. Horizontal moves end it: forward from
// 81 is cut to 80, and back by one gives 81 - 1 = 80. The lambda at the end makes each Name part
// of the test's name, so names must be unique within the table and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, MoveTable, ::testing::Values(
    MoveCase{"UpOne", &TextScreen::CursorUp, 1, 5, 5, 5, 4},
    MoveCase{"UpAtTopStays", &TextScreen::CursorUp, 1, 5, 1, 5, 1},
    MoveCase{"UpFourFromThreeStopsAtTop", &TextScreen::CursorUp, 4, 5, 3, 5, 1},
    MoveCase{"UpFiveFromThreeStopsAtTop", &TextScreen::CursorUp, 5, 5, 3, 5, 1},
    MoveCase{"UpLargestCount", &TextScreen::CursorUp, Largest, 5, 24, 5, 1},
    MoveCase{"UpKeepsPendingWrapColumn", &TextScreen::CursorUp, 1, 81, 5, 81, 4},
    MoveCase{"DownTwo", &TextScreen::CursorDown, 2, 5, 5, 5, 7},
    MoveCase{"DownLargestCountFromBottom", &TextScreen::CursorDown, Largest, 5, 24, 5, 24},
    MoveCase{"DownLargestCountFromTop", &TextScreen::CursorDown, Largest, 5, 1, 5, 24},
    MoveCase{"ForwardOne", &TextScreen::CursorForward, 1, 5, 5, 6, 5},
    MoveCase{"ForwardLargestCount", &TextScreen::CursorForward, Largest, 1, 5, 80, 5},
    MoveCase{"ForwardFromPendingWrapGivesEighty", &TextScreen::CursorForward, 1, 81, 5, 80, 5},
    MoveCase{"BackThree", &TextScreen::CursorBack, 3, 10, 5, 7, 5},
    MoveCase{"BackAtColumnOneStays", &TextScreen::CursorBack, 1, 1, 5, 1, 5},
    MoveCase{"BackLargestCount", &TextScreen::CursorBack, Largest, 80, 5, 1, 5},
    MoveCase{"BackFromPendingWrap", &TextScreen::CursorBack, 1, 81, 5, 80, 5}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.Name); });

TEST(CursorPosition, ClampsEveryValueToTheGrid)
{
    struct Case {
        std::int32_t Col, Row;
        int ExpectCol, ExpectRow;
    };
    // The smallest 32-bit value is written as a subtraction because 2147483648 by itself does not
    // fit an int. A clamp that subtracted 1 before comparing would overflow on it.
    const Case cases[] = {
        {10, 5, 10, 5}, {100, 30, 80, 24}, {Largest, Largest, 80, 24}, {0, 0, 1, 1}, {-1, -1, 1, 1},
        {-2147483647 - 1, 3, 1, 3},
    };
    for (const Case& c : cases) {
        OperationsHarness h;
        // No case expects column 40 or row 12, so an operation that left either coordinate
        // untouched would fail every time.
        h.PlaceCursor(40, 12);
        h.Screen.CursorPosition(c.Col, c.Row);
        EXPECT_EQ(h.Screen.CursorCol, c.ExpectCol) << c.Col << "," << c.Row;
        EXPECT_EQ(h.Screen.CursorRow, c.ExpectRow) << c.Col << "," << c.Row;
        EXPECT_TRUE(h.Screen.CursorMoved);
    }
}

TEST(SaveCursor, RestoresThePositionOnlyOnceSaved)
{
    OperationsHarness h;
    h.PlaceCursor(5, 6);
    h.Screen.RestoreCursor();  // nothing saved yet
    EXPECT_EQ(h.Screen.CursorCol, 5);
    EXPECT_EQ(h.Screen.CursorRow, 6);
    // Holds only because PlaceCursor does not raise the flag: a restore without a save must
    // neither move the cursor nor report a move.
    EXPECT_FALSE(h.Screen.CursorMoved);

    h.Screen.SaveCursor();
    // Changed between save and restore on purpose. If the save covered colours, the restore would
    // bring the old one back and the check of ForeIndex would fail.
    h.Screen.SetForeground(2);
    h.Screen.CursorPosition(10, 10);
    h.Screen.RestoreCursor();
    EXPECT_EQ(h.Screen.CursorCol, 5);
    EXPECT_EQ(h.Screen.CursorRow, 6);
    EXPECT_EQ(h.Screen.ForeIndex, 2);  // no colours are saved
    h.Screen.CursorPosition(1, 1);
    h.Screen.RestoreCursor();          // again from the one save
    EXPECT_EQ(h.Screen.CursorCol, 5);

    // A pending wrap does not survive the round trip: saved at column 81, the cursor comes back at
    // 80, so the next character lands on column 80 instead of wrapping first.
    h.PlaceCursor(PendingWrapColumn, 3);
    h.Screen.SaveCursor();
    h.Screen.CursorPosition(1, 1);
    h.Screen.RestoreCursor();
    EXPECT_EQ(h.Screen.CursorCol, 80);
    EXPECT_EQ(h.Screen.CursorRow, 3);
}

using Erase = void (TextScreen::*)(EraseExtent);

// One erase on a screen full of x: where the cursor starts, where it must end, and the rows worth
// checking.
struct EraseCase {
    friend void PrintTo(const EraseCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    Erase Operation;
    EraseExtent Extent;
    int StartCol, StartRow;
    int Col, Row;
    // Row leaves out trailing blanks but keeps leading ones. A fully erased row therefore reads as
    // an empty string, and a row erased from column 5 on reads as four x.
    std::vector<std::pair<int, std::string>> Rows;  // row number, its text afterwards
};

class EraseTable : public ::testing::TestWithParam<EraseCase> {};

TEST_P(EraseTable, BlanksCells)
{
    const EraseCase& c = GetParam();
    OperationsHarness h;
    h.FillScreen('x');
    // Has to follow FillScreen, which leaves the cursor at the top left.
    h.PlaceCursor(c.StartCol, c.StartRow);
    (h.Screen.*c.Operation)(c.Extent);
    EXPECT_EQ(h.Screen.CursorCol, c.Col);
    EXPECT_EQ(h.Screen.CursorRow, c.Row);
    for (const auto& [row, text] : c.Rows)
        EXPECT_EQ(h.Row(row), text) << "row " << row;
}

const std::string Full = Repeat('x', 80);
// With the cursor at column 5, erasing from it clears columns 5 to 80 and leaves 4 characters,
// while erasing up to it clears columns 1 to 5 and leaves 75. The cursor's own cell goes in both
// directions.
const std::string FirstFourKept = "xxxx";
const std::string FirstFiveBlank = Repeat(' ', 5) + Repeat('x', 75);
constexpr Erase Display = &TextScreen::EraseInDisplay;
constexpr Erase Line = &TextScreen::EraseInLine;
constexpr EraseExtent FromCursor = EraseExtent::FromCursor;
constexpr EraseExtent ToCursor = EraseExtent::ToCursor;
constexpr EraseExtent All = EraseExtent::All;

// At column 81 the part of the row from the cursor on is empty, so row 10 stays full while a
// display erase still clears rows 11 to 24. The part up to the cursor is then the whole row. Only
// erasing the whole display moves the cursor, to column 1 of row 1; erasing the whole line does
// not.
INSTANTIATE_TEST_SUITE_P(Cases, EraseTable, ::testing::Values(
    EraseCase{"DisplayFromCursor", Display, FromCursor, 5, 10, 5, 10, {{1, Full}, {9, Full}, {10, FirstFourKept}, {11, ""}, {24, ""}}},
    EraseCase{"DisplayFromCursorOnLastRow", Display, FromCursor, 5, 24, 5, 24, {{1, Full}, {23, Full}, {24, FirstFourKept}}},
    EraseCase{"DisplayFromPendingWrap", Display, FromCursor, 81, 10, 81, 10, {{10, Full}, {11, ""}, {24, ""}}},
    EraseCase{"DisplayToCursor", Display, ToCursor, 5, 10, 5, 10, {{1, ""}, {9, ""}, {10, FirstFiveBlank}, {11, Full}, {24, Full}}},
    EraseCase{"DisplayToCursorOnFirstRow", Display, ToCursor, 5, 1, 5, 1, {{1, FirstFiveBlank}, {2, Full}}},
    EraseCase{"DisplayToPendingWrap", Display, ToCursor, 81, 10, 81, 10, {{9, ""}, {10, ""}, {11, Full}}},
    EraseCase{"WholeDisplayHomesCursor", Display, All, 5, 10, 1, 1, {{1, ""}, {10, ""}, {24, ""}}},
    EraseCase{"LineFromCursor", Line, FromCursor, 5, 10, 5, 10, {{9, Full}, {10, FirstFourKept}, {11, Full}}},
    EraseCase{"LineFromPendingWrapClearsNothing", Line, FromCursor, 81, 10, 81, 10, {{10, Full}}},
    EraseCase{"LineToCursor", Line, ToCursor, 5, 10, 5, 10, {{9, Full}, {10, FirstFiveBlank}, {11, Full}}},
    EraseCase{"LineToPendingWrapClearsTheRow", Line, ToCursor, 81, 10, 81, 10, {{9, Full}, {10, ""}, {11, Full}}},
    EraseCase{"WholeLineKeepsCursor", Line, All, 5, 10, 5, 10, {{9, Full}, {10, ""}, {11, Full}}}),
    [](const ::testing::TestParamInfo<EraseCase>& info) { return std::string(info.param.Name); });

TEST(Erase, UsesTheBackgroundColourWhateverTheRendition)
{
    OperationsHarness h;
    h.FillScreen('x');
    h.Screen.SetReverse();
    h.Screen.SetDim();
    h.Screen.SetBackground(4);
    h.Screen.EraseInDisplay(All);
    // The blank has background 4 as both of its colours and no style. Reverse and dim were set
    // before the erase and must not show in it.
    EXPECT_EQ(h.Screen.CellAt(40, 12), (Cell{' ', 4, 4, 0}));
}

TEST(Rendition, AppliesToLaterCharactersUntilTheReset)
{
    OperationsHarness h;
    h.Emit("a");
    h.Screen.SetBold();
    h.Screen.SetUnderline();
    h.Screen.SetForeground(1);
    h.Screen.SetBackground(4);
    h.Emit("b");
    h.Screen.SetDim();
    h.Screen.SetReverse();
    h.Emit("c");
    h.Screen.ResetRendition();
    h.Emit("d");
    EXPECT_EQ(h.Screen.CellAt(1, 1), (Cell{'a', 15, 0, 0}));
    // Foreground 1 is drawn as 9, which is 8 higher. With dim added, the next character gets the
    // plain 1, and reverse swaps it with background 4, giving 4 on 1. Bold and underline stay in
    // the style, since dim does not cancel them.
    EXPECT_EQ(h.Screen.CellAt(2, 1), (Cell{'b', 9, 4, StyleBold | StyleUnderline}));
    EXPECT_EQ(h.Screen.CellAt(3, 1), (Cell{'c', 4, 1, StyleBold | StyleUnderline}));
    // Equal to the first character, so the reset brings back the starting colours as well as
    // clearing the styles.
    EXPECT_EQ(h.Screen.CellAt(4, 1), (Cell{'d', 15, 0, 0}));
}

struct MarginCase {
    std::int32_t Top, Bottom;
    std::int32_t ExpectTop, ExpectBottom;
};

TEST(ScrollMargins, EachIsJudgedOnItsOwnAndTheCursorStays)
{
    constexpr std::int32_t Unset = ScrollTopUnset;
    constexpr std::int32_t UnsetBottom = ScrollBottomUnset;
    // A pair whose bottom is not greater than its top is dropped whole, so 5;0 loses its usable
    // top too. Otherwise a value outside 1 to 24 is dropped alone: 0;20 keeps the bottom, 3;30
    // keeps the top, and 30;40 keeps neither.
    const MarginCase cases[] = {
        {5, 20, 5, 20},
        {1, 24, 1, 24},
        {5, 5, Unset, UnsetBottom},             // equal
        {9, 4, Unset, UnsetBottom},             // reversed
        {0, 20, Unset, 20},
        {5, 0, Unset, UnsetBottom},
        {3, 30, 3, UnsetBottom},                // bottom below the grid
        {24, 30, 24, UnsetBottom},
        {30, 40, Unset, UnsetBottom},           // a top below the grid counts as unset
        {2147483646, 2147483647, Unset, UnsetBottom},
    };
    for (const MarginCase& c : cases) {
        OperationsHarness h;
        h.PlaceCursor(7, 9);
        h.Screen.SetScrollMargins(c.Top, c.Bottom);
        EXPECT_EQ(h.Screen.ScrollTop, c.ExpectTop) << c.Top << ";" << c.Bottom;
        EXPECT_EQ(h.Screen.ScrollBottom, c.ExpectBottom) << c.Top << ";" << c.Bottom;
        EXPECT_EQ(h.Screen.CursorCol, 7);
        EXPECT_EQ(h.Screen.CursorRow, 9);
        // Runs after every case, so it is checked with both margins set, with one set and with
        // none.
        h.Screen.UnsetScrollMargins();
        EXPECT_EQ(h.Screen.ScrollTop, Unset);
        EXPECT_EQ(h.Screen.ScrollBottom, UnsetBottom);
    }
}

// Each row labelled with a letter in column 1, A for row 1 to X for row 24.
const std::string Labels = "ABCDEFGHIJKLMNOPQRSTUVWX";

// Places the cursor for each row, so no line ends are needed and nothing scrolls. It ends on row
// 24, and callers must place the cursor again before the operation they test.
void LabelRows(OperationsHarness& h)
{
    for (int row = 1; row <= ScreenRows; ++row) {
        h.PlaceCursor(1, row);
        h.Emit(Labels.substr(static_cast<std::size_t>(row - 1), 1));
    }
    // Drops whatever the labelling did to the flag, so that BandTable's last check sees the
    // operation alone.
    h.Screen.CursorMoved = false;
}

// Column 1 from top to bottom.
std::string FirstColumn(const OperationsHarness& h)
{
    // Takes one character for each row, blanks included, so the string is 24 long and a row
    // blanked at the bottom shows as a final space. Row would have dropped it.
    std::string column;
    for (int row = 1; row <= ScreenRows; ++row)
        column.push_back(static_cast<char>(h.Screen.CellAt(1, row).Char));
    return column;
}

using Margins = std::optional<std::pair<std::int32_t, std::int32_t>>;

struct BandCase {
    friend void PrintTo(const BandCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    // Empty means SetScrollMargins is not called at all, unlike a pair such as 30;40, which is
    // passed on and then counts as unset.
    Margins TopAndBottom;
    int StartRow;
    void (TextScreen::*Operation)();
    int Col, Row;
    std::string Column;  // FirstColumn afterwards
};

class BandTable : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandTable, ScrollsTheBandOrMovesTheCursorAndLeavesCursorMovedAlone)
{
    const BandCase& c = GetParam();
    OperationsHarness h;
    LabelRows(h);
    if (c.TopAndBottom)
        h.Screen.SetScrollMargins(c.TopAndBottom->first, c.TopAndBottom->second);
    // Column 30 tells the operations apart: Index and ReverseIndex must keep it, NextLine must go
    // to column 1.
    h.PlaceCursor(30, c.StartRow);
    (h.Screen.*c.Operation)();
    EXPECT_EQ(h.Screen.CursorCol, c.Col);
    EXPECT_EQ(h.Screen.CursorRow, c.Row);
    EXPECT_EQ(FirstColumn(h), c.Column);
    EXPECT_FALSE(h.Screen.CursorMoved);
}

const std::string WholeUp = "BCDEFGHIJKLMNOPQRSTUVWX ";
// The band covers rows 5 to 20, labelled E to T. Scrolling up loses E and blanks row 20, scrolling
// down loses T and blanks row 5; rows 1 to 4 and 21 to 24 keep their labels either way.
const std::string BandUp = "ABCD" "FGHIJKLMNOPQRST" " " "UVWX";
const std::string BandDown = "ABCD" " " "EFGHIJKLMNOPQRS" "UVWX";
const Margins NoMargins;
const Margins Band{{5, 20}};
const Margins TopBelowGrid{{30, 40}};
constexpr auto Index = &TextScreen::Index;
constexpr auto NextLine = &TextScreen::NextLine;
constexpr auto ReverseIndex = &TextScreen::ReverseIndex;

// Index scrolls when the cursor is on or below the bottom margin and otherwise moves down;
// ReverseIndex scrolls on or above the top margin and otherwise moves up. An unset top stands for
// row 1 and an unset bottom for row 24. So 3;30 scrolls rows 3 to 24, and 24;30 is a band of one
// row, where scrolling only blanks it. From row 22 with band 5 to 20, Index scrolls the band
// although the cursor is outside it.
INSTANTIATE_TEST_SUITE_P(Cases, BandTable, ::testing::Values(
    BandCase{"IndexAtBottomScrollsWholeScreen", NoMargins, 24, Index, 30, 24, WholeUp},
    BandCase{"IndexAboveBottomOnlyMoves", NoMargins, 10, Index, 30, 11, Labels},
    BandCase{"IndexAtBandBottomScrollsBand", Band, 20, Index, 30, 20, BandUp},
    BandCase{"IndexBelowBandScrollsBandCursorStays", Band, 22, Index, 30, 22, BandUp},
    BandCase{"IndexAboveBandMoves", Band, 2, Index, 30, 3, Labels},
    BandCase{"IndexWithTopOnlyScrollsToLastRow", Margins{{3, 30}}, 24, Index, 30, 24,
             "AB" "DEFGHIJKLMNOPQRSTUVWX" " "},
    BandCase{"IndexWithBottomOnly", Margins{{0, 20}}, 20, Index, 30, 20, "BCDEFGHIJKLMNOPQRST" " " "UVWX"},
    BandCase{"IndexWithTopBelowGridScrollsWholeScreen", TopBelowGrid, 24, Index, 30, 24, WholeUp},
    BandCase{"NextLineMovesDownToColumnOne", NoMargins, 5, NextLine, 1, 6, Labels},
    BandCase{"NextLineAtBottomScrollsToColumnOne", NoMargins, 24, NextLine, 1, 24, WholeUp},
    BandCase{"NextLineBelowBandScrollsBand", Band, 22, NextLine, 1, 22, BandUp},
    BandCase{"ReverseIndexMovesUp", NoMargins, 5, ReverseIndex, 30, 4, Labels},
    BandCase{"ReverseIndexAtTopScrollsWholeScreenDown", NoMargins, 1, ReverseIndex, 30, 1, " ABCDEFGHIJKLMNOPQRSTUVW"},
    BandCase{"ReverseIndexAtBandTopScrollsBandDown", Band, 5, ReverseIndex, 30, 5, BandDown},
    BandCase{"ReverseIndexAboveBandScrollsBandCursorStays", Band, 2, ReverseIndex, 30, 2, BandDown},
    BandCase{"ReverseIndexBelowBandMoves", Band, 22, ReverseIndex, 30, 21, Labels},
    BandCase{"ReverseIndexWithTopBelowGridMoves", TopBelowGrid, 24, ReverseIndex, 30, 23, Labels},
    BandCase{"ReverseIndexInOneRowBandBlanksIt", Margins{{24, 30}}, 24, ReverseIndex, 30, 24,
             "ABCDEFGHIJKLMNOPQRSTUVW "}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.Name); });

} // namespace
