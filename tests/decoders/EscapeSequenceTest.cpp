// Sequences the decoder accepts, and what they leave on the screen. Every one
// is swallowed whole: nothing reaches the interpreter, nothing is listed.
#include "EscapeHarness.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Repeat(char ch, int count) { return std::string(static_cast<std::size_t>(count), ch); }

void ExpectSwallowed(const EscapeHarness& h)
{
    EXPECT_EQ(h.HandedOn, "");
    EXPECT_TRUE(h.Errors.Entries().empty());
}

struct CursorCase {
    friend void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::string Input;
    int StartCol, StartRow;
    int Col, Row;
};

class CursorTable : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorTable, MovesTheCursor)
{
    const CursorCase& c = GetParam();
    EscapeHarness h;
    h.PlaceCursor(c.StartCol, c.StartRow);
    h.Feed(c.Input);
    EXPECT_EQ(h.Screen.CursorCol, c.Col);
    EXPECT_EQ(h.Screen.CursorRow, c.Row);
    ExpectSwallowed(h);
    EXPECT_TRUE(h.ScreenIsBlank());
}

INSTANTIATE_TEST_SUITE_P(Cases, CursorTable, ::testing::Values(
    CursorCase{"UpWithoutCount", "\033[A", 5, 5, 5, 4},
    CursorCase{"UpZeroCountsAsOne", "\033[0A", 5, 5, 5, 4},
    CursorCase{"UpOne", "\033[1A", 5, 5, 5, 4},
    CursorCase{"UpAtTopStays", "\033[A", 5, 1, 5, 1},
    CursorCase{"UpFourFromThreeStopsAtTop", "\033[4A", 5, 3, 5, 1},
    CursorCase{"UpFiveFromThreeStopsAtTop", "\033[5A", 5, 3, 5, 1},
    CursorCase{"UpLargestCount", "\033[2147483647A", 5, 24, 5, 1},
    CursorCase{"UpKeepsPendingWrapColumn", "\033[A", 81, 5, 81, 4},
    CursorCase{"DownTwo", "\033[2B", 5, 5, 5, 7},
    CursorCase{"DownLargestCountFromBottom", "\033[2147483647B", 5, 24, 5, 24},
    CursorCase{"DownLargestCountFromTop", "\033[2147483647B", 5, 1, 5, 24},
    CursorCase{"ForwardWithoutCount", "\033[C", 5, 5, 6, 5},
    CursorCase{"ForwardLargestCount", "\033[2147483647C", 1, 5, 80, 5},
    CursorCase{"ForwardFromPendingWrapGivesEighty", "\033[C", 81, 5, 80, 5},
    CursorCase{"BackThree", "\033[3D", 10, 5, 7, 5},
    CursorCase{"BackAtColumnOneStays", "\033[D", 1, 5, 1, 5},
    CursorCase{"BackLargestCount", "\033[2147483647D", 80, 5, 1, 5},
    CursorCase{"BackFromPendingWrap", "\033[D", 81, 5, 80, 5},
    CursorCase{"PositionRowThenColumn", "\033[5;10H", 1, 1, 10, 5},
    CursorCase{"PositionWithF", "\033[7;3f", 1, 1, 3, 7},
    CursorCase{"PositionEmptyRowIsOne", "\033[;5H", 9, 9, 5, 1},
    CursorCase{"PositionEmptyColumnIsOne", "\033[5;H", 9, 9, 1, 5},
    CursorCase{"PositionBothEmpty", "\033[;H", 9, 9, 1, 1},
    CursorCase{"PositionZeroesAreOne", "\033[0;0H", 9, 9, 1, 1},
    CursorCase{"PositionClampedToGrid", "\033[30;100H", 1, 1, 80, 24},
    CursorCase{"PositionLargestNumbers", "\033[2147483647;2147483647H", 1, 1, 80, 24},
    CursorCase{"PositionLeadingZeros", "\033[007;003H", 1, 1, 3, 7},
    CursorCase{"HomeWithH", "\033[H", 40, 12, 1, 1},
    CursorCase{"HomeWithF", "\033[f", 40, 12, 1, 1},
    CursorCase{"SaveThenRestore", "\0337\033[10;10H\0338", 5, 6, 5, 6},
    CursorCase{"RestoreFromPendingWrapGivesEighty", "\0337\033[H\0338", 81, 3, 80, 3},
    CursorCase{"RestoreWithoutSaveDoesNothing", "\0338", 5, 6, 5, 6},
    CursorCase{"RestoreTwiceAfterOneSave", "\0337\033[H\0338\033[H\0338", 5, 6, 5, 6},
    CursorCase{"IndexMovesDown", "\033D", 30, 5, 30, 6},
    CursorCase{"NextLineMovesDownToColumnOne", "\033E", 30, 5, 1, 6},
    CursorCase{"ReverseIndexMovesUp", "\033M", 30, 5, 30, 4},
    CursorCase{"SequenceSplitOverCallsStillCompletes", std::string("\033[") + "1" + "2" + ";" + "4H", 1, 1, 4, 12}),
    [](const ::testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.Name); });

TEST(EscapeSequence, MovingThroughSetCursorMarksTheCursorEvenAtTheEdge)
{
    EscapeHarness h;
    h.Feed("\033[A");
    EXPECT_TRUE(h.Screen.CursorMoved);
}

TEST(EscapeSequence, IndexNextLineAndReverseIndexLeaveCursorMovedAlone)
{
    for (const char* input : {"\033D", "\033E", "\033M"}) {
        EscapeHarness h;
        h.PlaceCursor(5, 5);
        h.Feed(input);
        EXPECT_FALSE(h.Screen.CursorMoved) << input + 1;
    }
}

struct Rendition {
    int Fore = 7, Back = 0;
    bool Dim = false, Reverse = false, Bold = false, Underline = false;
    bool operator==(const Rendition&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Rendition& r)
    {
        return os << "fore " << r.Fore << " back " << r.Back << (r.Dim ? " dim" : "") << (r.Reverse ? " reverse" : "")
                  << (r.Bold ? " bold" : "") << (r.Underline ? " underline" : "");
    }
};

Rendition RenditionOf(const TextScreen& screen)
{
    return {screen.ForeIndex, screen.BackIndex, screen.DimAttr, screen.ReverseAttr, screen.FontBold,
            screen.FontUnderline};
}

struct RenditionCase {
    friend void PrintTo(const RenditionCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::string Input;
    Rendition Expected;
};

class RenditionTable : public ::testing::TestWithParam<RenditionCase> {};

TEST_P(RenditionTable, SetsTheRendition)
{
    const RenditionCase& c = GetParam();
    EscapeHarness h;
    h.PlaceCursor(9, 9);
    h.Feed(c.Input);
    EXPECT_EQ(RenditionOf(h.Screen), c.Expected);
    EXPECT_EQ(h.Screen.CursorCol, 9);
    ExpectSwallowed(h);
}

const char* const EverythingSet = "\033[1;2;4;7;33;44m";

INSTANTIATE_TEST_SUITE_P(Cases, RenditionTable, ::testing::Values(
    RenditionCase{"Bold", "\033[1m", {.Bold = true}},
    RenditionCase{"Dim", "\033[2m", {.Dim = true}},
    RenditionCase{"Underline", "\033[4m", {.Underline = true}},
    RenditionCase{"Reverse", "\033[7m", {.Reverse = true}},
    RenditionCase{"ForegroundLowest", "\033[30m", {.Fore = 0}},
    RenditionCase{"ForegroundHighest", "\033[37m", {.Fore = 7}},
    RenditionCase{"BackgroundLowest", "\033[40m", {.Back = 0}},
    RenditionCase{"BackgroundHighest", "\033[47m", {.Back = 7}},
    RenditionCase{"AllAtOnce", EverythingSet, {3, 4, true, true, true, true}},
    RenditionCase{"EmptyResetsAll", std::string(EverythingSet) + "\033[m", {}},
    RenditionCase{"ZeroResetsAll", std::string(EverythingSet) + "\033[0m", {}},
    RenditionCase{"EmptyFieldIsZero", "\033[1;;4m", {.Underline = true}},
    RenditionCase{"TrailingEmptyFieldResets", "\033[1;31;m", {}},
    RenditionCase{"LaterColourWins", "\033[31;32;41;42m", {.Fore = 2, .Back = 2}},
    RenditionCase{"AttributesAccumulate", "\033[1m\033[4m\033[35m", {.Fore = 5, .Bold = true, .Underline = true}},
    RenditionCase{"UnknownNumbersHaveNoEffect", "\033[31m\033[3;5;8;22;24;27;29;38;39;48;49;90;107;2147483647m",
                  {.Fore = 1}}),
    [](const ::testing::TestParamInfo<RenditionCase>& info) { return std::string(info.param.Name); });

TEST(EscapeSequence, RenditionAppliesToLaterCharactersOnly)
{
    EscapeHarness h;
    h.Feed("a\033[1;4;31;44mb");
    EXPECT_EQ(h.Screen.CellAt(1, 1), (Cell{'a', 15, 0, 0}));
    EXPECT_EQ(h.Screen.CellAt(2, 1), (Cell{'b', 9, 4, StyleBold | StyleUnderline}));
    EXPECT_EQ(h.Row(1), "ab");
}

struct MarginCase {
    friend void PrintTo(const MarginCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::string Input;
    std::int32_t Top, Bottom;
};

class MarginTable : public ::testing::TestWithParam<MarginCase> {};

TEST_P(MarginTable, SetsMarginsWithoutMovingTheCursor)
{
    const MarginCase& c = GetParam();
    EscapeHarness h;
    h.PlaceCursor(7, 9);
    h.Feed(c.Input);
    EXPECT_EQ(h.Screen.ScrollTop, c.Top);
    EXPECT_EQ(h.Screen.ScrollBottom, c.Bottom);
    EXPECT_EQ(h.Screen.CursorCol, 7);
    EXPECT_EQ(h.Screen.CursorRow, 9);
    ExpectSwallowed(h);
}

constexpr std::int32_t Unset = ScrollTopUnset;
constexpr std::int32_t UnsetBottom = ScrollBottomUnset;

INSTANTIATE_TEST_SUITE_P(Cases, MarginTable, ::testing::Values(
    MarginCase{"Both", "\033[5;20r", 5, 20},
    MarginCase{"WholeScreen", "\033[1;24r", 1, 24},
    MarginCase{"NoFieldsUnsetsBoth", "\033[5;20r\033[r", Unset, UnsetBottom},
    MarginCase{"EqualUnsetsBoth", "\033[5;20r\033[5;5r", Unset, UnsetBottom},
    MarginCase{"ReversedUnsetsBoth", "\033[9;4r", Unset, UnsetBottom},
    MarginCase{"ZeroTopUnsetsTopOnly", "\033[0;20r", Unset, 20},
    MarginCase{"EmptyTopUnsetsTopOnly", "\033[;20r", Unset, 20},
    MarginCase{"EmptyBottomUnsetsBoth", "\033[5;r", Unset, UnsetBottom},
    MarginCase{"BottomBelowGridUnsetsBottomOnly", "\033[3;30r", 3, UnsetBottom},
    MarginCase{"TopOnLastRow", "\033[24;30r", 24, UnsetBottom},
    MarginCase{"TopBelowGridIsUnset", "\033[30;40r", Unset, UnsetBottom},
    MarginCase{"LargestTopIsUnset", "\033[2147483646;2147483647r", Unset, UnsetBottom}),
    [](const ::testing::TestParamInfo<MarginCase>& info) { return std::string(info.param.Name); });

// Each row labelled with a letter in column 1, A for row 1 to X for row 24.
const std::string Labels = "ABCDEFGHIJKLMNOPQRSTUVWX";

void LabelRows(EscapeHarness& h)
{
    for (int row = 1; row <= ScreenRows; ++row) {
        h.PlaceCursor(1, row);
        h.Emit(Labels.substr(static_cast<std::size_t>(row - 1), 1));
    }
}

// Column 1 from top to bottom.
std::string FirstColumn(const EscapeHarness& h)
{
    std::string column;
    for (int row = 1; row <= ScreenRows; ++row)
        column.push_back(static_cast<char>(h.Screen.CellAt(1, row).Char));
    return column;
}

struct BandCase {
    friend void PrintTo(const BandCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::string Margins;
    int StartRow;
    std::string Input;
    int Col, Row;
    std::string Column;  // FirstColumn afterwards
};

class BandTable : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandTable, ScrollsTheBandOrMovesTheCursor)
{
    const BandCase& c = GetParam();
    EscapeHarness h;
    LabelRows(h);
    h.Feed(c.Margins);
    h.PlaceCursor(30, c.StartRow);
    h.Feed(c.Input);
    EXPECT_EQ(h.Screen.CursorCol, c.Col);
    EXPECT_EQ(h.Screen.CursorRow, c.Row);
    EXPECT_EQ(FirstColumn(h), c.Column);
    ExpectSwallowed(h);
}

const std::string WholeUp = "BCDEFGHIJKLMNOPQRSTUVWX ";
const std::string BandUp = "ABCD" "FGHIJKLMNOPQRST" " " "UVWX";
const std::string BandDown = "ABCD" " " "EFGHIJKLMNOPQRS" "UVWX";

INSTANTIATE_TEST_SUITE_P(Cases, BandTable, ::testing::Values(
    BandCase{"IndexAtBottomScrollsWholeScreen", "", 24, "\033D", 30, 24, WholeUp},
    BandCase{"IndexAboveBottomOnlyMoves", "", 10, "\033D", 30, 11, Labels},
    BandCase{"IndexAtBandBottomScrollsBand", "\033[5;20r", 20, "\033D", 30, 20, BandUp},
    BandCase{"IndexBelowBandScrollsBandCursorStays", "\033[5;20r", 22, "\033D", 30, 22, BandUp},
    BandCase{"IndexAboveBandMoves", "\033[5;20r", 2, "\033D", 30, 3, Labels},
    BandCase{"IndexWithTopOnlyScrollsToLastRow", "\033[3;30r", 24, "\033D", 30, 24,
             "AB" "DEFGHIJKLMNOPQRSTUVWX" " "},
    BandCase{"IndexWithBottomOnly", "\033[0;20r", 20, "\033D", 30, 20,
             "BCDEFGHIJKLMNOPQRST" " " "UVWX"},
    BandCase{"IndexWithTopBelowGridScrollsWholeScreen", "\033[30;40r", 24, "\033D", 30, 24, WholeUp},
    BandCase{"NextLineAtBottomScrollsToColumnOne", "", 24, "\033E", 1, 24, WholeUp},
    BandCase{"NextLineBelowBandScrollsBand", "\033[5;20r", 22, "\033E", 1, 22, BandUp},
    BandCase{"ReverseIndexAtTopScrollsWholeScreenDown", "", 1, "\033M", 30, 1, " ABCDEFGHIJKLMNOPQRSTUVW"},
    BandCase{"ReverseIndexAtBandTopScrollsBandDown", "\033[5;20r", 5, "\033M", 30, 5, BandDown},
    BandCase{"ReverseIndexAboveBandScrollsBandCursorStays", "\033[5;20r", 2, "\033M", 30, 2, BandDown},
    BandCase{"ReverseIndexBelowBandMoves", "\033[5;20r", 22, "\033M", 30, 21, Labels},
    BandCase{"ReverseIndexWithTopBelowGridMoves", "\033[30;40r", 24, "\033M", 30, 23, Labels},
    BandCase{"ReverseIndexInOneRowBandBlanksIt", "\033[24;30r", 24, "\033M", 30, 24,
             "ABCDEFGHIJKLMNOPQRSTUVW "}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.Name); });

struct EraseCase {
    friend void PrintTo(const EraseCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::string Input;
    int StartCol, StartRow;
    int Col, Row;
    std::vector<std::pair<int, std::string>> Rows;  // row number, its text afterwards
};

class EraseTable : public ::testing::TestWithParam<EraseCase> {};

TEST_P(EraseTable, BlanksCells)
{
    const EraseCase& c = GetParam();
    EscapeHarness h;
    h.FillScreen('x');
    h.PlaceCursor(c.StartCol, c.StartRow);
    h.Feed(c.Input);
    EXPECT_EQ(h.Screen.CursorCol, c.Col);
    EXPECT_EQ(h.Screen.CursorRow, c.Row);
    for (const auto& [row, text] : c.Rows)
        EXPECT_EQ(h.Row(row), text) << "row " << row;
    ExpectSwallowed(h);
}

const std::string Full = Repeat('x', 80);
const std::string FirstFourKept = "xxxx";
const std::string FirstFiveBlank = Repeat(' ', 5) + Repeat('x', 75);

INSTANTIATE_TEST_SUITE_P(Cases, EraseTable, ::testing::Values(
    EraseCase{"DisplayFromCursor", "\033[J", 5, 10, 5, 10, {{1, Full}, {9, Full}, {10, FirstFourKept}, {11, ""}, {24, ""}}},
    EraseCase{"DisplayFromCursorZero", "\033[0J", 5, 10, 5, 10, {{9, Full}, {10, FirstFourKept}, {24, ""}}},
    EraseCase{"DisplayFromCursorOnLastRow", "\033[J", 5, 24, 5, 24, {{1, Full}, {23, Full}, {24, FirstFourKept}}},
    EraseCase{"DisplayFromPendingWrap", "\033[J", 81, 10, 81, 10, {{10, Full}, {11, ""}, {24, ""}}},
    EraseCase{"DisplayToCursor", "\033[1J", 5, 10, 5, 10, {{1, ""}, {9, ""}, {10, FirstFiveBlank}, {11, Full}, {24, Full}}},
    EraseCase{"DisplayToCursorOnFirstRow", "\033[1J", 5, 1, 5, 1, {{1, FirstFiveBlank}, {2, Full}}},
    EraseCase{"DisplayToPendingWrap", "\033[1J", 81, 10, 81, 10, {{9, ""}, {10, ""}, {11, Full}}},
    EraseCase{"WholeDisplayHomesCursor", "\033[2J", 5, 10, 1, 1, {{1, ""}, {10, ""}, {24, ""}}},
    EraseCase{"LineFromCursor", "\033[K", 5, 10, 5, 10, {{9, Full}, {10, FirstFourKept}, {11, Full}}},
    EraseCase{"LineFromCursorZero", "\033[0K", 5, 10, 5, 10, {{10, FirstFourKept}}},
    EraseCase{"LineFromPendingWrapClearsNothing", "\033[K", 81, 10, 81, 10, {{10, Full}}},
    EraseCase{"LineToCursor", "\033[1K", 5, 10, 5, 10, {{9, Full}, {10, FirstFiveBlank}, {11, Full}}},
    EraseCase{"LineToPendingWrapClearsTheRow", "\033[1K", 81, 10, 81, 10, {{9, Full}, {10, ""}, {11, Full}}},
    EraseCase{"WholeLineKeepsCursor", "\033[2K", 5, 10, 5, 10, {{9, Full}, {10, ""}, {11, Full}}}),
    [](const ::testing::TestParamInfo<EraseCase>& info) { return std::string(info.param.Name); });

TEST(EscapeSequence, EraseUsesTheBackgroundColour)
{
    EscapeHarness h;
    h.FillScreen('x');
    h.Feed("\033[7;44m\033[2J");
    EXPECT_EQ(h.Screen.CellAt(40, 12), (Cell{' ', 4, 4, 0}));
}

} // namespace
