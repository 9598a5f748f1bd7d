// Reading a line and carrying out a command, each on its own.
#include "decoders/GraphicsCommand.h"
#include "decoders/GraphicsDispatch.h"
#include "support/RecordingAnswers.h"
#include "support/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Parsed = std::optional<GraphicsCommand>;

// Has to stand before ParseCase, whose printer finds it by ordinary lookup. A command prints as
// its letter and arguments, such as "P 10 -3".
std::ostream& operator<<(std::ostream& os, const Parsed& parsed)
{
    if (!parsed)
        return os << "rejected";
    os << parsed->Letter;
    for (std::int32_t arg : parsed->Args)
        os << ' ' << arg;
    return os;
}

// A line and what reading it must give; std::nullopt stands for a rejected line.
struct ParseCase {
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.Line << "\" -> " << c.Expected; }
    const char* Line;
    Parsed Expected;
};

class GraphicsParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(GraphicsParseTable, ReadsLetterAndArguments)
{
    // Two empty optionals compare equal, so rejections need no separate test.
    EXPECT_EQ(ParseGraphicsLine(GetParam().Line), GetParam().Expected);
}

// Fractions are cut towards zero, so 10.9 gives 10 and -3.2 gives -3. The leading DLE, the closing
// CR and the letter case make no difference. Surplus arguments are dropped, as INK keeps four of
// seven, but too few reject the line: SCROLL with five fails.
INSTANTIATE_TEST_SUITE_P(Cases, GraphicsParseTable, ::testing::Values(
    ParseCase{"PLOT 10.9 -3.2", GraphicsCommand{'P', {10, -3}}},
    ParseCase{"\x10scroll 1 2 3 4 5 6\r", GraphicsCommand{'S', {1, 2, 3, 4, 5, 6}}},
    ParseCase{"?", GraphicsCommand{'?', {}}},
    ParseCase{"? 1 2", GraphicsCommand{'?', {}}},
    ParseCase{"ink 1 2 3 4 5 6 7", GraphicsCommand{'I', {1, 2, 3, 4}}},
    ParseCase{"", std::nullopt},
    ParseCase{"\x10\r", std::nullopt},
    ParseCase{"SCROLL 1 2 3 4 5", std::nullopt},
    ParseCase{"PLOT 1 x", std::nullopt}));

// Starts from a command already read, so dispatch is tested without the parser. A failure prints
// the expected call.
struct DispatchCase {
    friend void PrintTo(const DispatchCase& c, std::ostream* os) { PrintTo(c.Call, os); }
    GraphicsCommand Command;
    GraphicsCall Call;
};

class GraphicsDispatchTable : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(GraphicsDispatchTable, CallsTheOverlayOnce)
{
    RecordingGraphics overlay;
    RecordingAnswers replies;
    RunGraphicsCommand(GetParam().Command, overlay, replies);
    EXPECT_EQ(overlay.Calls, std::vector<GraphicsCall>{GetParam().Call});
    // Drawing commands must send nothing back to the host.
    EXPECT_EQ(replies.Sent, "");
}

// The first three INK numbers wrap to a byte, 265 to 9 and -2 to 254, while the fourth passes
// unchanged. The arc's 16777217 arrives as 16777216, the nearest value single precision can hold.
INSTANTIATE_TEST_SUITE_P(Cases, GraphicsDispatchTable, ::testing::Values(
    DispatchCase{{'C', {1, 2, 3, 4}}, {"GfxClear", {1, 2, 3, 4}}},
    DispatchCase{{'I', {256 + 9, -2, 255, -5}}, {"GfxInk", {9, 254, 255, -5}}},
    DispatchCase{{'L', {-1, -2, 3, 4}}, {"GfxLine", {-1, -2, 3, 4}}},
    DispatchCase{{'P', {7, 8}}, {"GfxPlot", {7, 8}}},
    DispatchCase{{'A', {0, 0, 10, 10, 16777217, -45}}, {"GfxArc", {0, 0, 10, 10, 16777216, -45}}},
    DispatchCase{{'F', {7, 8}}, {"GfxFill", {7, 8}}},
    DispatchCase{{'M', {7, 8}}, {"GfxMoveTo", {7, 8}}},
    DispatchCase{{'D', {7, 8}}, {"GfxDrawTo", {7, 8}}},
    DispatchCase{{'S', {1, 2, 3, 4, -5, 6}}, {"GfxScroll", {1, 2, 3, 4, -5, 6}}}));

TEST(RunGraphicsCommand, SizeQueryWritesTheOverlaysSize)
{
    RecordingGraphics overlay;
    // Written as a subtraction because 2147483648 by itself does not fit a 32-bit int.
    overlay.Width = -2147483647 - 1;
    overlay.Height = 2147483647;
    RecordingAnswers replies;
    RunGraphicsCommand({'?', {}}, overlay, replies);
    // Width comes first, and the reply ends with CR alone.
    EXPECT_EQ(replies.Sent, "-2147483648, 2147483647\r");
    EXPECT_TRUE(overlay.Calls.empty());
}

} // namespace
