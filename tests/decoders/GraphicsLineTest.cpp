// Command lines through the graphics decoder: what reaches the overlay, and
// what a line that is not accepted leaves in the list and on the screen.
#include "CommaDecimalLocale.h"
#include "GraphicsHarness.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<GraphicsCall>;

// One accepted line and the single overlay call it has to produce. GoogleTest finds PrintTo
// through the argument's namespace, so a failure shows the case's name rather than the bytes of
// the struct.
struct AcceptCase {
    friend void PrintTo(const AcceptCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::string Text;  // between the DLE and the CR
    GraphicsCall Call;
};

class GraphicsAcceptTable : public ::testing::TestWithParam<AcceptCase> {};

// Calls{c.Call} is a list of exactly one call, so a command carried out twice fails as surely as
// one not carried out.
TEST_P(GraphicsAcceptTable, CarriesOutTheCommandAndSwallowsTheLine)
{
    const AcceptCase& c = GetParam();
    GraphicsHarness h;
    h.Feed(Line(c.Text));
    EXPECT_EQ(h.Overlay.Calls, Calls{c.Call});
    EXPECT_TRUE(h.Errors.Entries().empty());
    // Feed collects in HandedOn what the decoder lets through; empty means that neither the DLE,
    // the text nor the CR reached the interpreter.
    EXPECT_EQ(h.HandedOn, "");
    EXPECT_EQ(h.Screen.CursorCol, 1);
    EXPECT_FALSE(h.Decoder.DleActive);
    EXPECT_EQ(h.Decoder.DleBuffer, "");
    // The flag outlives the line: the CR has ended the command, but an LF right after it belongs
    // to the same line end and must not move the cursor. A refused line leaves the flag clear.
    EXPECT_TRUE(h.Decoder.DleSwallowLF);
    EXPECT_TRUE(h.Device.Replies.empty());
}

// Shared by the cases that spell one command differently, so that they are held to the same call.
const GraphicsCall Clear100{"GfxClear", {0, 0, 100, 100}};
const GraphicsCall Line0055{"GfxLine", {0, 0, 5, 5}};

// Numbers are truncated first and then cut to their low bits. 4294967306 is 2^32 + 10 and gives
// 10; 2147483648 wraps to -2147483648. Ink colours keep only the low byte: 256 gives 0, 511 and -1
// give 255, while the width beside them stays whole at 300. An arc bearing of 2147483647 comes out
// as 2147483648, the nearest single-precision value. Literals such as "\x10" "0 0" are split
// because a hex escape would otherwise take in the digits that follow it.
INSTANTIATE_TEST_SUITE_P(Cases, GraphicsAcceptTable, ::testing::Values(
    AcceptCase{"ClearLongName", "CLEAR 0 0 100 100", Clear100},
    AcceptCase{"ClearLowerCase", "clear 0 0 100 100", Clear100},
    AcceptCase{"ClearLetterAndCommas", "C 0, 0, 100, 100", Clear100},
    AcceptCase{"ClearSemicolons", "CLEAR;0;0;100;100", Clear100},
    AcceptCase{"LineLowerCaseLetter", "l 0 0 5 5", Line0055},
    AcceptCase{"LineLongName", "LINE 0 0 5 5", Line0055},
    AcceptCase{"LineMixedCaseAndTabs", "LiNe\t0\t0\t5\t5", Line0055},
    AcceptCase{"InnerDleSeparates", "LINE\x10" "0 0 10 10", GraphicsCall{"GfxLine", {0, 0, 10, 10}}},
    AcceptCase{"SeparatorsAroundAndBetween", "\x01 ,;PLOT\x1f" "1,,;;2 \t", GraphicsCall{"GfxPlot", {1, 2}}},
    AcceptCase{"CommaSeparatesItIsNoDecimal", "p 1,5", GraphicsCall{"GfxPlot", {1, 5}}},
    AcceptCase{"FractionsTruncateTowardZero", "PLOT 10.9 -3.2", GraphicsCall{"GfxPlot", {10, -3}}},
    AcceptCase{"Exponent", "PLOT 1E2 5", GraphicsCall{"GfxPlot", {100, 5}}},
    AcceptCase{"ExtraTokenIgnored", "PLOT 1 2 3", GraphicsCall{"GfxPlot", {1, 2}}},
    AcceptCase{"TokensBeyondTheCountNeverLookedAt", "PLOT 1 2 junk\xff", GraphicsCall{"GfxPlot", {1, 2}}},
    AcceptCase{"Low32BitsOfTheTruncation", "PLOT 4294967306 5", GraphicsCall{"GfxPlot", {10, 5}}},
    AcceptCase{"Low32BitsWrapTheSign", "PLOT 2147483648 -2147483649",
               GraphicsCall{"GfxPlot", {-2147483648.0, 2147483647}}},
    AcceptCase{"InkRedWidthThree", "INK 255 0 0 3", GraphicsCall{"GfxInk", {255, 0, 0, 3}}},
    AcceptCase{"Ink256IsBlack", "INK 256 0 0 1", GraphicsCall{"GfxInk", {0, 0, 0, 1}}},
    AcceptCase{"InkColoursCutToLowByte", "i -1 511 65535.9 -1", GraphicsCall{"GfxInk", {255, 255, 255, -1}}},
    AcceptCase{"InkWidthIsWhole", "INK 0 0 0 300", GraphicsCall{"GfxInk", {0, 0, 0, 300}}},
    AcceptCase{"ArcBearingsAreWholeDegrees", "ARC 0 0 100 100 45.9 90",
               GraphicsCall{"GfxArc", {0, 0, 100, 100, 45, 90}}},
    AcceptCase{"ArcBearingsAreSinglePrecision", "a 0 0 100 100 -90 2147483647",
               GraphicsCall{"GfxArc", {0, 0, 100, 100, -90, 2147483648.0}}},
    AcceptCase{"FillLongName", "FILL 5 6", GraphicsCall{"GfxFill", {5, 6}}},
    AcceptCase{"FillLetter", "f 5 6", GraphicsCall{"GfxFill", {5, 6}}},
    AcceptCase{"MoveToLongName", "MOVETO 1 2", GraphicsCall{"GfxMoveTo", {1, 2}}},
    AcceptCase{"MoveToLetter", "m 1 2", GraphicsCall{"GfxMoveTo", {1, 2}}},
    AcceptCase{"DrawToLongName", "DRAWTO 3 4", GraphicsCall{"GfxDrawTo", {3, 4}}},
    AcceptCase{"DrawToLetter", "d 3 4", GraphicsCall{"GfxDrawTo", {3, 4}}},
    AcceptCase{"ScrollLongName", "SCROLL 0 0 639 287 0 -10", GraphicsCall{"GfxScroll", {0, 0, 639, 287, 0, -10}}},
    AcceptCase{"ScrollLetter", "s 0 0 639 287 8 0", GraphicsCall{"GfxScroll", {0, 0, 639, 287, 8, 0}}}),
    [](const ::testing::TestParamInfo<AcceptCase>& info) { return std::string(info.param.Name); });

// One refused line and the screen it leaves, since a line that is no command is printed like
// ordinary text.
struct RejectCase {
    friend void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::string Text;  // between the DLE and the CR
    std::vector<std::string> Rows;  // the top rows afterwards
    // The cursor afterwards, counted from 1. The CR is handed on too, so the column is 1 in each
    // case; the row moves only where the text holds a line feed.
    int Col, Row;
};

class GraphicsRejectTable : public ::testing::TestWithParam<RejectCase> {};

// A refused line must have no effect on the overlay or the port, not even for the arguments that
// did parse, and must lose none of its bytes on the way to the screen.
TEST_P(GraphicsRejectTable, ListsTheLineAndHandsItOnRaw)
{
    const RejectCase& c = GetParam();
    GraphicsHarness h;
    h.Feed(Line(c.Text));
    EXPECT_TRUE(h.Overlay.Calls.empty());
    EXPECT_TRUE(h.Device.Replies.empty());
    // The entry is the line as received, between its DLE and its CR.
    EXPECT_EQ(h.Errors.Entries(), std::deque<std::string>{"<DLE>" + c.Text});
    EXPECT_EQ(h.HandedOn, Line(c.Text));
    // Screen rows count from 1, the vector from 0.
    for (std::size_t row = 0; row < c.Rows.size(); ++row)
        EXPECT_EQ(h.Row(static_cast<int>(row) + 1), c.Rows[row]) << "row " << row + 1;
    EXPECT_EQ(h.Screen.CursorCol, c.Col);
    EXPECT_EQ(h.Screen.CursorRow, c.Row);
    EXPECT_FALSE(h.Decoder.DleActive);
    EXPECT_EQ(h.Decoder.DleBuffer, "");
    // Clear here, because the CR was handed on and an LF after it has to reach the screen as well.
    EXPECT_FALSE(h.Decoder.DleSwallowLF);
}

// The rows show what the interpreter makes of the raw bytes. In " ,;\t," the tab goes from column
// 4 to column 9, which leaves five blanks before the last comma. In "PLOT\n10" the LF moves down
// without returning, so 10 starts in column 5 of row 2. Among the numbers, 1e400 exceeds what a
// double holds, and 9.3e18 fits a double but lies beyond 2^63, about 9.22e18.
INSTANTIATE_TEST_SUITE_P(Cases, GraphicsRejectTable, ::testing::Values(
    RejectCase{"LoneDle", "", {""}, 1, 1},
    RejectCase{"OnlySeparators", " ,;\t,", {" ,;     ,"}, 1, 1},
    RejectCase{"MissingArgument", "PLOT 10", {"PLOT 10"}, 1, 1},
    RejectCase{"WordAlone", "PLOT", {"PLOT"}, 1, 1},
    RejectCase{"LetterAlone", "c", {"c"}, 1, 1},
    RejectCase{"ClearWithThree", "CLEAR 0 0 100", {"CLEAR 0 0 100"}, 1, 1},
    RejectCase{"ArcWithFive", "ARC 0 0 100 100 45", {"ARC 0 0 100 100 45"}, 1, 1},
    RejectCase{"InkWithThree", "INK 255 0 0", {"INK 255 0 0"}, 1, 1},
    RejectCase{"NotANumber", "PLOT 10 abc", {"PLOT 10 abc"}, 1, 1},
    RejectCase{"TwoPoints", "PLOT 1.5.5 2", {"PLOT 1.5.5 2"}, 1, 1},
    RejectCase{"Hex", "PLOT 0x10 2", {"PLOT 0x10 2"}, 1, 1},
    RejectCase{"NanText", "PLOT nan 2", {"PLOT nan 2"}, 1, 1},
    RejectCase{"InfText", "PLOT 1 inf", {"PLOT 1 inf"}, 1, 1},
    RejectCase{"InfinityText", "PLOT -Infinity 2", {"PLOT -Infinity 2"}, 1, 1},
    RejectCase{"BeyondDoubleRange", "PLOT 1e400 2", {"PLOT 1e400 2"}, 1, 1},
    RejectCase{"Beyond64Bits", "PLOT 9.3e18 2", {"PLOT 9.3e18 2"}, 1, 1},
    RejectCase{"SecondBeyond64Bits", "PLOT 1 99999999999999999999", {"PLOT 1 99999999999999999999"}, 1, 1},
    RejectCase{"UnknownLongName", "PLOTX 1 2", {"PLOTX 1 2"}, 1, 1},
    RejectCase{"ShortenedLongName", "CLEA 0 0 1 1", {"CLEA 0 0 1 1"}, 1, 1},
    RejectCase{"UnknownLetter", "B 1 2", {"B 1 2"}, 1, 1},
    RejectCase{"QueryWithSuffix", "?X", {"?X"}, 1, 1},
    RejectCase{"HighByteInWord", "PLOT\xff 1 2", {"PLOT\xff 1 2"}, 1, 1},
    RejectCase{"HighByteLetter", "\xe9 1 2", {"\xe9 1 2"}, 1, 1},
    RejectCase{"DeleteIsNoSeparator", "PLOT 1\x7f 2", {"PLOT 1\x7f 2"}, 1, 1},
    RejectCase{"ControlCodesActOnTheScreen", "PLOT\n10", {"PLOT", "    10"}, 1, 2}),
    [](const ::testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.Name); });

TEST(GraphicsLine, RejectedPlotIsPrintedAndReturnsToColumnOne)
{
    GraphicsHarness h;
    // Away from column 1, so that the return is seen to happen: the text fills columns 5 to 11,
    // and then the CR takes the cursor back.
    h.Screen.CursorCol = 5;
    h.Feed("\x10PLOT 10\r");
    EXPECT_EQ(h.Errors.Entries(), std::deque<std::string>{"<DLE>PLOT 10"});
    EXPECT_EQ(h.Row(1), "    PLOT 10");
    EXPECT_EQ(h.Screen.CursorCol, 1);
    EXPECT_EQ(h.Screen.CursorRow, 1);
}

TEST(GraphicsLine, LoneDleAndCrLeaveOnlyTheReturn)
{
    GraphicsHarness h;
    // The text before the DLE passes straight through; the line after it is empty, so its entry is
    // the bare marker and the CR only moves the cursor.
    h.Feed("abc\x10\r");
    EXPECT_EQ(h.Errors.Entries(), std::deque<std::string>{"<DLE>"});
    EXPECT_EQ(h.Row(1), "abc");
    EXPECT_EQ(h.Screen.CursorCol, 1);
}

TEST(GraphicsLine, SizeQueryIsWrittenToThePortAtOnce)
{
    GraphicsHarness h;
    h.Feed("\x10?\r\n");
    EXPECT_EQ(h.Device.Replies, std::vector<std::string>{"640, 288\r"});
    // The reply goes through the decoder's own sink, Device, and must not turn up among the
    // answers of the screen harness.
    EXPECT_EQ(h.Answers.Sent, "");
    EXPECT_TRUE(h.Overlay.Calls.empty());
    EXPECT_EQ(h.HandedOn, "");  // the LF after it too
    EXPECT_TRUE(h.Errors.Entries().empty());
}

TEST(GraphicsLine, SizeQueryReportsTheOverlaysSizeAndIgnoresWhatFollows)
{
    GraphicsHarness h;
    // Values other than the 640 by 288 of the other tests, to show that the reply is built from
    // the overlay and not from constants.
    h.Overlay.Width = 100;
    h.Overlay.Height = 50;
    // Separators before the question mark are skipped and tokens after it are not examined. The
    // mark must be a token by itself, though: ?X is refused in the table above.
    h.Feed("\x10 ? 1 junk\r");
    EXPECT_EQ(h.Device.Replies, std::vector<std::string>{"100, 50\r"});
}

TEST(GraphicsLine, ReplyToAClosedPortIsLost)
{
    GraphicsHarness h;
    h.Device.PortOpen = false;
    h.Feed("\x10?\r");
    h.Device.PortOpen = true;
    // The second query would bring out a reply held back from the first, which would then show as
    // two entries.
    h.Feed("\x10?\r");
    // Neither kept nor sent later: one query, one reply.
    EXPECT_EQ(h.Device.Replies, std::vector<std::string>{"640, 288\r"});
    EXPECT_EQ(h.Answers.Sent, "");
    // A lost reply is not a refused command, so nothing is listed.
    EXPECT_TRUE(h.Errors.Entries().empty());
}

TEST(GraphicsLine, NumbersReadTheSameInACommaDecimalLocale)
{
    CommaDecimalLocale locale;
    if (locale.Active().empty())
        GTEST_SKIP() << CommaDecimalLocale::MissingMessage;
    GraphicsHarness h;
    // A comma separates tokens whatever the locale says: "10,9 -3" is 10, 9 and an ignored third
    // token. "1,5e0.5 2" splits into 1, 5e0.5 and 2, and the fractional exponent gets the whole
    // line refused.
    h.Feed(Line("PLOT 10.9 -3.2") + Line("PLOT 10,9 -3") + Line("ARC 0 0 9 9 45.9 1e1") + Line("PLOT 1,5e0.5 2"));
    EXPECT_EQ(h.Overlay.Calls, (Calls{{"GfxPlot", {10, -3}}, {"GfxPlot", {10, 9}},
                                      {"GfxArc", {0, 0, 9, 9, 45, 10}}})) << locale.Active();
    EXPECT_EQ(h.Errors.Entries(), std::deque<std::string>{"<DLE>PLOT 1,5e0.5 2"});
}

} // namespace
