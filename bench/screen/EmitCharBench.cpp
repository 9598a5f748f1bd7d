#include "screen/CharInterpreter.h"
#include "screen/TextRenderer.h"
#include "services/QuietPlatform.h"
#include "support/Streams.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

struct Interpreter {
    QuietPlatform Platform;
    TextScreen Screen;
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

// What a repaint costs when every row changed: a blank screen, and one full
// of characters in every colour and style.
void RenderWholeScreen(benchmark::State& state, bool filled)
{
    Interpreter interpreter;
    TextScreen& screen = interpreter.Screen;
    std::mt19937 random(4);
    for (int cell = 0; filled && cell < CellCount; ++cell) {
        screen.ForeIndex = static_cast<int>(random() % 8);
        screen.BackIndex = static_cast<int>(random() % 8);
        screen.FontBold = random() % 4 == 0;
        screen.FontUnderline = random() % 8 == 0;
        interpreter.Emit.EmitChar(static_cast<std::uint8_t>(32 + random() % 224));
    }
    PixelBitmap bitmap(TextBitmapWidth, TextBitmapHeight);
    for (auto _ : state) {
        screen.MarkAllRowsDirty();
        RenderTextScreen(screen, bitmap);
        benchmark::DoNotOptimize(bitmap.Data());
    }
}
BENCHMARK_CAPTURE(RenderWholeScreen, Blank, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RenderWholeScreen, Text, true)->Unit(benchmark::kMicrosecond);

} // namespace
