/*
 * Measures the full decoding path on plain text, on text dense with control sequences and on a
 * stream of plot commands. Run holds the timed loop that the text and graphics benchmarks share,
 * feeding the stream whole or byte by byte into a Pipeline its caller built. The read-ahead
 * benchmark has a loop of its own, because it copies the text through a small buffer first.
 * Streams and pipelines are set up outside the timing, and the pipeline's state carries over from
 * one iteration to the next.
 */
#include "GraphicsStreams.h"

#include "decoders/InboundPipeline.h"
#include "graphics/GraphicsTarget.h"
#include "serial/SerialLink.h"
#include "services/QuietPlatform.h"
#include "support/Streams.h"
#include "terminal/Session.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// An overlay that only counts, so that the figures are the decoders' and not
// the raster code's.
class CountingGraphics : public GraphicsTarget {
public:
    // Adds up over all iterations. GraphicsPipeline reads it afterwards as proof that commands
    // reached the overlay.
    std::int64_t Calls = 0;

    // The size matches the 640 by 288 area that LinePlotFrames clears and draws in.
    int GraphicsWidth() const override { return 640; }
    int GraphicsHeight() const override { return 288; }
    void GfxClear(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { ++Calls; }
    void GfxInk(std::uint8_t, std::uint8_t, std::uint8_t, std::int32_t) override { ++Calls; }
    void GfxLine(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { ++Calls; }
    void GfxPlot(std::int32_t, std::int32_t) override { ++Calls; }
    void GfxArc(std::int32_t, std::int32_t, std::int32_t, std::int32_t, float, float) override { ++Calls; }
    void GfxFill(std::int32_t, std::int32_t) override { ++Calls; }
    void GfxMoveTo(std::int32_t, std::int32_t) override { ++Calls; }
    void GfxDrawTo(std::int32_t, std::int32_t) override { ++Calls; }
    void GfxScroll(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override
    {
        ++Calls;
    }
};

// The whole inbound path: escape decoder, graphics decoder, interpreter.
struct Pipeline {
    // Declaration order is construction order: the decoders and the interpreter are built from the
    // members above them, and Path from those three, so it comes last.
    QuietPlatform Platform;
    TextScreen Screen;
    std::string TxBuffer;
    LogFile Log;
    CharInterpreter Interpreter{Screen, TxBuffer, Platform, Log};
    ErrorList Errors;
    EscapeDecoder Escape{Screen, Errors};
    CountingGraphics Overlay;
    GraphicsDecoder Graphics{Overlay, Errors, [](std::string_view) {}};
    InboundPipeline Path{Escape, Graphics, Interpreter};
};

enum class Handing { InRuns, ByteByByte };

// The pipeline belongs to the caller so that its error list and call count can still be examined
// once the loop has ended.
void Run(benchmark::State& state, const std::string& text, Handing handing, Pipeline& pipeline)
{
    for (auto _ : state) {
        if (handing == Handing::InRuns) {
            pipeline.Path.Feed(text);
        } else {
            for (char ch : text)
                pipeline.Path.FeedByte(static_cast<std::uint8_t>(ch));
        }
        benchmark::DoNotOptimize(pipeline.Screen.CursorRow);
    }
    // Uses the real length of the text, since the generators finish their last line, group or
    // frame beyond the size asked for.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void TextPipeline(benchmark::State& state, std::string (*makeStream)(std::size_t), Handing handing)
{
    const std::string text = makeStream(1 << 20);
    Pipeline pipeline;
    Run(state, text, handing, pipeline);
}

// The plain text as the pump hands it on: each read copies up to a
// read-ahead's worth into the link's buffer, which goes to the decoders a
// slice at a time. Only that buffer is read while decoding, as in the
// program, where the 1 MB of the other figures never sits in memory at once.
void TextPipelineThroughReadAhead(benchmark::State& state)
{
    const std::string text = BenchStreams::PlainScrollingText(1 << 20);
    Pipeline pipeline;
    std::array<char, SerialLink::ReadAheadBytes> readAhead{};
    for (auto _ : state) {
        // The outer loop plays the reads, the inner one cuts each read into slices. Both use min
        // for a short last piece: a read of 10 bytes with slices of 4 would be fed as 4, 4 and 2.
        // The copy is inside the timing on purpose, as part of the path being measured.
        for (std::size_t read = 0; read < text.size(); read += readAhead.size()) {
            const std::size_t got = std::min(readAhead.size(), text.size() - read);
            std::memcpy(readAhead.data(), text.data() + read, got);
            for (std::size_t slice = 0; slice < got; slice += Session::ReceiveSliceBytes)
                pipeline.Path.Feed({readAhead.data() + slice, std::min(Session::ReceiveSliceBytes, got - slice)});
        }
        benchmark::DoNotOptimize(pipeline.Screen.CursorRow);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(TextPipelineThroughReadAhead)->Unit(benchmark::kMillisecond);

void GraphicsPipeline(benchmark::State& state, Handing handing)
{
    const GraphicsStream stream = LinePlotFrames(1 << 20);
    Pipeline pipeline;
    Run(state, stream.Text, handing, pipeline);
    // A stream the decoder rejected would be cheap to process and give a flattering figure, so a
    // single recorded error, or no overlay call at all, marks the result as failed.
    if (!pipeline.Errors.Entries().empty() || pipeline.Overlay.Calls == 0)
        state.SkipWithError("the plot stream was not carried out");
    // The total over all iterations, which kIsRate turns into commands per second. A frame counts
    // 1,002 commands: CLEAR, INK and 1,000 lines; the text readings are not counted.
    state.counters["commands"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(stream.Commands), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(TextPipeline, Plain, BenchStreams::PlainScrollingText, Handing::InRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TextPipeline, CsiHeavy, BenchStreams::CsiHeavyText, Handing::InRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GraphicsPipeline, LinePlot, Handing::InRuns)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TextPipeline, PlainByteByByte, BenchStreams::PlainScrollingText, Handing::ByteByByte)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TextPipeline, CsiHeavyByteByByte, BenchStreams::CsiHeavyText, Handing::ByteByByte)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GraphicsPipeline, LinePlotByteByByte, Handing::ByteByByte)->Unit(benchmark::kMillisecond);

} // namespace
