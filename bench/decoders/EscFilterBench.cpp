/*
 * Times about 1 MB of generated text on its way through the escape decoder and the character
 * interpreter to one text screen, and reports bytes per second. The text and the Pipeline are
 * built once, before the timed loop, so later iterations carry on with the screen and decoder as
 * the previous one left them. The same two streams are fed both in runs and byte by byte, which
 * makes the figures comparable in pairs.
 */
#include "decoders/EscapeDecoder.h"
#include "screen/CharInterpreter.h"
#include "support/Streams.h"

#include <benchmark/benchmark.h>

namespace {

// The inbound path as far as it is built: escape decoder, then interpreter.
struct Pipeline {
    // Members are initialised in the order they stand here, so the platform, screen, buffer and
    // log must stay above the objects constructed from them.
    QuietPlatform Platform;
    TextScreen Screen{Platform};
    std::string TxBuffer;
    LogFile Log;
    CharInterpreter Interpreter{Screen, TxBuffer, Platform, Log};
    ErrorList Errors;
    EscapeDecoder Decoder{Screen, Errors};
    std::string Out;

    void HandOn(const std::string& bytes)
    {
        for (char ch : bytes)
            Interpreter.EmitChar(static_cast<std::uint8_t>(ch));
    }

    // Runs the decoder would pass through go to the interpreter in one piece.
    void Feed(std::string_view text)
    {
        while (!text.empty()) {
            const std::size_t run = Decoder.PassThroughLength(text);
            if (run > 0) {
                Interpreter.EmitText(text.substr(0, run));
                text.remove_prefix(run);
                // The run may have used up the text, so the loop test has to come before front()
                // is touched.
                continue;
            }
            // Out is not emptied here: EscFilter must replace what the previous byte left in it,
            // or HandOn would emit those bytes again.
            Decoder.EscFilter(static_cast<std::uint8_t>(text.front()), Out);
            text.remove_prefix(1);
            HandOn(Out);
        }
    }

    // Every byte through the filter on its own, as the pump reads them.
    void FeedByByte(std::string_view text)
    {
        for (char ch : text) {
            Decoder.EscFilter(static_cast<std::uint8_t>(ch), Out);
            HandOn(Out);
        }
    }
};

enum class Handing { InRuns, ByteByByte };

void EscFilterPipeline(benchmark::State& state, std::string (*makeStream)(std::size_t), Handing handing)
{
    const std::string text = makeStream(1 << 20);
    Pipeline pipeline;
    for (auto _ : state) {
        if (handing == Handing::InRuns)
            pipeline.Feed(text);
        else
            pipeline.FeedByByte(text);
        benchmark::DoNotOptimize(pipeline.Screen.CursorRow);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK_CAPTURE(EscFilterPipeline, Plain, BenchStreams::PlainScrollingText, Handing::InRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EscFilterPipeline, CsiHeavy, BenchStreams::CsiHeavyText, Handing::InRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EscFilterPipeline, PlainByteByByte, BenchStreams::PlainScrollingText, Handing::ByteByByte)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EscFilterPipeline, CsiHeavyByteByByte, BenchStreams::CsiHeavyText, Handing::ByteByByte)
    ->Unit(benchmark::kMillisecond);

} // namespace
