// How the graphics decoder collects lines: the LF after a command, the length
// bound, what it hands on and when, and its place behind the escape decoder.
#include "GraphicsHarness.h"
#include "soak/SessionComparison.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<GraphicsCall>;

// A device that ends a command with CR alone must keep the LFs of its later
// text lines: only an LF right after the command's CR belongs to the command.
TEST(GraphicsCollection, OnlyAnLfRightAfterACommandIsDropped)
{
    struct Case {
        const char* Name;
        std::string Stream;
        int CursorRow;
        std::string Row2;
    };
    const std::vector<Case> cases{
        {"CR LF", "\x10LINE 0 0 10 10\r\nOK\r\nNEXT", 2, "NEXT"},
        {"CR alone, then text lines", "\x10LINE 0 0 10 10\rOK\r\nNEXT\r\n", 3, "NEXT"},
        {"two LFs", "\x10LINE 0 0 10 10\r\n\nNEXT", 2, "NEXT"},
        // The escape decoder takes the sequence, so the LF is still the next byte here.
        {"escape between CR and LF", "\x10LINE 0 0 10 10\r\x1b[1m\nNEXT", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PipelineHarness h;
        h.Pipeline.Feed(c.Stream);
        EXPECT_EQ(h.Overlay.Calls, (Calls{{"GfxLine", {0, 0, 10, 10}}}));
        EXPECT_EQ(h.Screen.CursorRow, c.CursorRow);
        EXPECT_EQ(h.Row(2), c.Row2);
        EXPECT_FALSE(h.Decoder.DleSwallowLF);
    }
}

TEST(GraphicsCollection, LfAfterARejectedLineIsHandedOn)
{
    GraphicsHarness h;
    h.Feed("\x10PLOT 10\r\n");
    EXPECT_EQ(h.HandedOn, "\x10PLOT 10\r\n");
    EXPECT_EQ(h.Screen.CursorRow, 2);
}

TEST(GraphicsCollection, LfInsideALaterLineStaysInIt)
{
    GraphicsHarness h;
    h.Feed("\x10PLOT 1 2\r\x10PLOT\n7 8\r\n");
    // The LF is a separator of the second line, not the first one's line end.
    EXPECT_EQ(h.Overlay.Calls, (Calls{{"GfxPlot", {1, 2}}, {"GfxPlot", {7, 8}}}));
    EXPECT_TRUE(h.Errors.Entries().empty());
    EXPECT_EQ(h.HandedOn, "");
}

TEST(GraphicsCollection, DoneEndsTheLineAndArmsTheLfSwallow)
{
    GraphicsHarness h;
    h.Feed("\x10PLOT 1");
    h.Decoder.DleDone();
    EXPECT_FALSE(h.Decoder.DleActive);
    EXPECT_EQ(h.Decoder.DleBuffer, "");
    EXPECT_TRUE(h.Decoder.DleSwallowLF);
    h.Feed("\n");
    EXPECT_EQ(h.HandedOn, "");
    EXPECT_TRUE(h.Errors.Entries().empty());
}

TEST(GraphicsCollection, RejectHandsOnWhatWasCollected)
{
    GraphicsHarness h;
    h.Feed("\x10PLOT 1");
    std::string out = "left over";
    h.Decoder.DleReject(out);
    EXPECT_EQ(out, "\x10PLOT 1");
    EXPECT_EQ(h.Errors.Entries(), std::deque<std::string>{"<DLE>PLOT 1"});
    EXPECT_FALSE(h.Decoder.DleActive);
    EXPECT_EQ(h.Decoder.DleBuffer, "");
    EXPECT_FALSE(h.Decoder.DleSwallowLF);
}

TEST(GraphicsCollection, OutputIsReplacedNotAppended)
{
    GraphicsHarness h;
    std::string out = "left over";
    h.Decoder.DleFilter('A', out);
    EXPECT_EQ(out, "A");
    for (char ch : std::string("\x10PLOT 9")) {
        h.Decoder.DleFilter(static_cast<std::uint8_t>(ch), out);
        EXPECT_EQ(out, "");
    }
    h.Decoder.DleFilter('\r', out);
    EXPECT_EQ(out, "\x10PLOT 9\r");
    h.Decoder.DleFilter('\n', out);
    EXPECT_EQ(out, "\n");
}

TEST(GraphicsCollection, LineReachingTheBoundIsRejectedThereWithTheByteThatReachedIt)
{
    GraphicsHarness h;
    const std::string text(300, 'x');
    h.Feed("\x10" + text + "\r");
    const std::string collected = text.substr(0, MaxGraphicsLineLength - 1);
    EXPECT_EQ(h.Errors.Entries(), std::deque<std::string>{"<DLE>" + collected});
    // Nothing is lost: the rest, and the CR, are ordinary characters.
    EXPECT_EQ(h.HandedOn, "\x10" + text + "\r");
    EXPECT_FALSE(h.Decoder.DleActive);
}

TEST(GraphicsCollection, LineOfExactlyTheBoundIsCarriedOut)
{
    GraphicsHarness h;
    std::string line = "\x10PLOT 1 2";
    line.resize(MaxGraphicsLineLength - 1, ' ');
    line += '\r';
    h.Feed(line);
    EXPECT_TRUE(h.Errors.Entries().empty());
    EXPECT_EQ(h.Overlay.Calls, (Calls{{"GfxPlot", {1, 2}}}));
}

TEST(GraphicsCollection, EndlessLineNeitherGrowsNorHoldsTheScreenBack)
{
    GraphicsHarness h;
    std::string out;
    h.Decoder.DleFilter(16, out);
    std::size_t handedOn = 0;
    constexpr int Bytes = 100000;
    for (int n = 0; n < Bytes; ++n) {
        h.Decoder.DleFilter(n % 7 == 0 ? ' ' : '9', out);
        handedOn += out.size();
        ASSERT_LE(h.Decoder.DleBuffer.size(), MaxGraphicsLineLength);
    }
    EXPECT_EQ(h.Errors.Entries().size(), 1u);
    EXPECT_EQ(handedOn, Bytes + 1u);
}

TEST(GraphicsCollection, DleFloodIsRejectedOneBoundAtATime)
{
    GraphicsHarness h;
    h.Feed(std::string(3 * MaxGraphicsLineLength + 5, '\x10'));
    EXPECT_EQ(h.Errors.Entries().size(), 3u);
    EXPECT_EQ(h.Errors.Entries().front(), "<DLE>" + std::string(MaxGraphicsLineLength - 1, '\x10'));
    EXPECT_EQ(h.Decoder.DleBuffer.size(), 5u);
    EXPECT_EQ(h.HandedOn.size(), 3 * MaxGraphicsLineLength);
}

TEST(GraphicsCollection, PassThroughLengthStopsAtDleOrRightAfterACommand)
{
    GraphicsHarness h;
    EXPECT_EQ(h.Decoder.PassThroughLength("plain\ntext"), 10u);
    EXPECT_EQ(h.Decoder.PassThroughLength("ab\x10PLOT"), 2u);
    EXPECT_EQ(h.Decoder.PassThroughLength(""), 0u);
    h.Feed("\x10PLOT 1 2\r");
    EXPECT_EQ(h.Decoder.PassThroughLength("abc\nd"), 0u);
    h.Feed("a");
    EXPECT_EQ(h.Decoder.PassThroughLength("bc\nd\x10"), 4u);
    h.Feed("\x10PLOT");
    EXPECT_EQ(h.Decoder.PassThroughLength(" 1 2\r"), 0u);
}

// A CR that ends a rejected escape sequence ends the open command line too;
// the rejected sequence's bytes become part of the line, its ESC a separator.
TEST(GraphicsPipeline, CrEndingARejectedEscapeSequenceEndsTheLine)
{
    PipelineHarness h;
    h.Pipeline.Feed("\x10PLOT 1 2\x1b[12\r");
    EXPECT_EQ(h.Overlay.Calls, (Calls{{"GfxPlot", {1, 2}}}));
    EXPECT_EQ(h.Errors.Entries(), std::deque<std::string>{"<ESC>[12\r"});
    EXPECT_FALSE(h.Decoder.DleActive);
    EXPECT_TRUE(h.Decoder.DleSwallowLF);
    EXPECT_EQ(h.Row(1), "");
}

TEST(GraphicsPipeline, RejectedEscapeSequenceInsideALineJoinsItsRejection)
{
    PipelineHarness h;
    h.Pipeline.Feed("\x10PLOT 1\x1b[5\r");
    EXPECT_TRUE(h.Overlay.Calls.empty());
    EXPECT_EQ(h.Errors.Entries(), (std::deque<std::string>{"<ESC>[5\r", "<DLE>PLOT 1\x1b[5"}));
    EXPECT_EQ(h.Row(1), "PLOT 1[5");
    EXPECT_EQ(h.Screen.CursorCol, 1);
}

TEST(GraphicsPipeline, EscapeSequenceInsideALineActsFirstAndLeavesTheLine)
{
    PipelineHarness h;
    h.Pipeline.Feed("\x10PLOT\x1b[5;10H 3\x1b\x1b" "4\r\n");
    // ESC ESC is rejected and handed on; in the line both are separators.
    EXPECT_EQ(h.Overlay.Calls, (Calls{{"GfxPlot", {3, 4}}}));
    EXPECT_EQ(h.Errors.Entries(), std::deque<std::string>{"<ESC>\x1b"});
    // Where the cursor sequence put it; the LF after the command was dropped.
    EXPECT_EQ(h.Screen.CursorCol, 10);
    EXPECT_EQ(h.Screen.CursorRow, 5);
    EXPECT_TRUE(h.Row(1).empty() && h.Row(5).empty());
}

// Fragments of a stream rich in commands, sequences, control codes and
// UTF-8, whole and cut short.
std::string CommandNoise(std::size_t pieces)
{
    const std::array<std::string, 24> fragments = {
        "\x10", "\x10", "\r", "\r", "\n", "\n", "\x1b", "\x1b[", "5;9H", "2J", "PLOT 1 2", "LINE 0 0 9 9",
        "?", "INK 255 0 0 1", "ARC 0 0 9 9 45 90", "abc", " ", "1e400", "\x05", "\xff", "\t", std::string(300, 'z'),
        "\xc3\xa9", "\xe2\x94"};
    std::mt19937 random(11);
    std::string text;
    for (std::size_t i = 0; i < pieces; ++i)
        text += fragments[random() % fragments.size()];
    return text;
}

TEST(GraphicsPipeline, PassingRunsOnWholeEqualsFilteringEveryByteInEveryMode)
{
    const std::string noise = CommandNoise(60000);
    for (const CharMode mode : {CharMode{}, CharMode{true, false}, CharMode{false, true}, CharMode{true, true}}) {
        SCOPED_TRACE(testing::Message() << "LF returns " << mode.LfReturns << ", UTF-8 " << mode.Utf8);
        PipelineHarness byByte;
        byByte.Interpreter.SetMode(mode);
        for (char ch : noise)
            byByte.Pipeline.FeedByte(static_cast<std::uint8_t>(ch));
        PipelineHarness inRuns;
        inRuns.Interpreter.SetMode(mode);
        inRuns.Pipeline.Feed(noise);
        ASSERT_GT(byByte.Overlay.Calls.size(), 100u);
        ASSERT_GT(byByte.Device.Replies.size(), 10u);
        ASSERT_GT(byByte.Errors.Entries().size(), 100u);
        EXPECT_EQ(inRuns.Overlay.Calls, byByte.Overlay.Calls);
        EXPECT_EQ(inRuns.Device.Replies, byByte.Device.Replies);
        EXPECT_EQ(inRuns.Errors.Entries(), byByte.Errors.Entries());
        EXPECT_EQ(inRuns.Answers.Sent, byByte.Answers.Sent);
        EXPECT_EQ(ScreenDifference(inRuns.Screen, byByte.Screen), "");
    }
}

// A feed that may stop: asked after each carried-out command, never
// elsewhere; where it stops, the rest is untouched, and feeding the rest
// later gives what one unbroken feed gives.
TEST(GraphicsPipeline, FeedStopsOnlyAfterACommandAndLeavesTheRestUntouched)
{
    const std::string text = "ab\x10PLOT 1 2\r\ncd\x1b[5;5H\x10LINE 0 0 9 9\x1b[12\r\n\x10PLOT 3 4\ref";
    PipelineHarness whole;
    whole.Pipeline.Feed(text);

    PipelineHarness stopping;
    std::vector<std::size_t> stops;
    std::size_t fed = 0;
    while (fed < text.size()) {
        const std::size_t calls = stopping.Overlay.Calls.size();
        const std::size_t taken = stopping.Pipeline.Feed(std::string_view(text).substr(fed), [&] {
            // Asked once per command, right after it.
            EXPECT_EQ(stopping.Overlay.Calls.size(), calls + 1);
            return true;
        });
        ASSERT_GT(taken, 0u);
        fed += taken;
        stops.push_back(fed);
    }
    // After each command's CR (the second one's ends a rejected sequence);
    // then the rest of the text.
    EXPECT_EQ(stops, (std::vector<std::size_t>{12, 39, 50, text.size()}));
    EXPECT_EQ(stopping.Overlay.Calls, whole.Overlay.Calls);
    EXPECT_EQ(stopping.Errors.Entries(), whole.Errors.Entries());
    EXPECT_EQ(ScreenDifference(stopping.Screen, whole.Screen), "");
    EXPECT_EQ(stopping.Decoder.DleSwallowLF, whole.Decoder.DleSwallowLF);

    PipelineHarness going;
    int asked = 0;
    EXPECT_EQ(going.Pipeline.Feed(text, [&] { return ++asked > 5; }), text.size());
    EXPECT_EQ(asked, 3);
}

} // namespace
