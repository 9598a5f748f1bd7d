#include "screen/CharInterpreter.h"
#include "screen/TextRenderer.h"
#include "support/Streams.h"

#include <benchmark/benchmark.h>

namespace {

struct Interpreter {
    QuietPlatform Platform;
    TextScreen Screen{Platform};
    std::string TxBuffer;
    LogFile Log;
    CharInterpreter Emit{Screen, TxBuffer, Platform, Log};
};

// 1 MB of 80-column lines ended by CR LF, one byte at a time.
void EmitCharPlainText(benchmark::State& state)
{
    const std::string text = BenchStreams::PlainScrollingText(1 << 20);
    Interpreter interpreter;
    for (auto _ : state) {
        for (char ch : text)
            interpreter.Emit.EmitChar(static_cast<std::uint8_t>(ch));
        benchmark::DoNotOptimize(interpreter.Screen.CursorRow);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(EmitCharPlainText)->Unit(benchmark::kMillisecond);

// The same text handed over in one piece, as the pipeline does with runs of
// plain characters.
void EmitTextPlainText(benchmark::State& state)
{
    const std::string text = BenchStreams::PlainScrollingText(1 << 20);
    Interpreter interpreter;
    for (auto _ : state) {
        interpreter.Emit.EmitText(text);
        benchmark::DoNotOptimize(interpreter.Screen.CursorRow);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(EmitTextPlainText)->Unit(benchmark::kMillisecond);

// What a repaint costs when every row changed.
void RenderWholeScreen(benchmark::State& state)
{
    QuietPlatform platform;
    TextScreen screen(platform);
    PixelBitmap bitmap(TextBitmapWidth, TextBitmapHeight);
    for (auto _ : state) {
        screen.MarkAllRowsDirty();
        RenderTextScreen(screen, bitmap);
        benchmark::DoNotOptimize(bitmap.Data());
    }
}
BENCHMARK(RenderWholeScreen)->Unit(benchmark::kMicrosecond);

} // namespace
