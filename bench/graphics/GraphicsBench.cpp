#include "graphics/GraphicsOverlay.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <initializer_list>

// The worst cases of each overlay operation, one call per iteration, on a
// layer that stays as the previous iterations left it.

namespace {

constexpr int Width = 640;
constexpr int Height = 288;

void Finish(benchmark::State& state, GraphicsOverlay& overlay)
{
    benchmark::DoNotOptimize(overlay.Pixels().Data());
    state.SetItemsProcessed(state.iterations());
}

// A call whose cost depends only on its arguments and the pen width, which is
// the benchmark's argument.
struct SingleCall {
    const char* Name;
    std::initializer_list<int> PenWidths;
    void (*Draw)(GraphicsOverlay&);
};

const SingleCall SingleCalls[] = {
    {"ExtremeThinLine", {1}, [](GraphicsOverlay& o) { o.GfxLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }},
    {"FullScreenThickLine", {2, 25, 300, 2000000000}, [](GraphicsOverlay& o) { o.GfxLine(0, 0, Width - 1, Height - 1); }},
    {"ExtremeThickLine", {2000000000}, [](GraphicsOverlay& o) { o.GfxLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }},
    // A dot of the pen: its footprint is walked once per width.
    {"ThickDot", {20, 100000, 2000000000}, [](GraphicsOverlay& o) { o.GfxLine(Width / 2, Height / 2, Width / 2, Height / 2); }},
    // The largest arc that fits, three quarters of the ellipse; 32 is the
    // widest pen that follows the outline pixel by pixel.
    {"LargestArc", {1, 9, 32, 33, 200}, [](GraphicsOverlay& o) { o.GfxArc(0, 0, Width, Height, 90, 0); }},
    // The largest box whose outline is walked, its edge across the layer.
    {"LargestWalkedArc", {1, 32}, [](GraphicsOverlay& o) { o.GfxArc(144 - 8192, -100, 144, 8092, 10, 350); }},
    // A box of the whole 32-bit range whose left edge runs down the layer.
    {"HugeBoxArc", {1, 2000000000}, [](GraphicsOverlay& o) { o.GfxArc(5, INT_MIN, INT_MAX, INT_MAX, 10, 350); }},
    {"ExtremeArc", {1, 2000000000}, [](GraphicsOverlay& o) { o.GfxArc(INT_MIN, -1000, INT_MAX, 1000, 0, 90); }},
    {"FullScreenScrollDownRight", {1}, [](GraphicsOverlay& o) { o.GfxScroll(0, 0, Width - 1, Height - 1, 1, 1); }},
    {"FullScreenScrollUpLeft", {1}, [](GraphicsOverlay& o) { o.GfxScroll(0, 0, Width - 1, Height - 1, -1, -1); }},
    {"ExtremeScroll", {1}, [](GraphicsOverlay& o) { o.GfxScroll(INT_MIN, INT_MIN, INT_MAX, INT_MAX, -1, INT_MIN); }},
    {"ExtremeClear", {1}, [](GraphicsOverlay& o) { o.GfxClear(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }},
};

const bool SingleCallsRegistered = [] {
    for (const SingleCall& call : SingleCalls) {
        auto* benchmark = benchmark::RegisterBenchmark(call.Name, [draw = call.Draw](benchmark::State& state) {
            GraphicsOverlay overlay;
            overlay.GfxInk(255, 255, 0, static_cast<std::int32_t>(state.range(0)));
            for (auto _ : state)
                draw(overlay);
            Finish(state, overlay);
        });
        for (const int width : call.PenWidths)
            benchmark->Arg(width);
        benchmark->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

// Corner to corner and edge to edge through the middle, in eight directions.
void FullScreenThinLines(benchmark::State& state)
{
    GraphicsOverlay overlay;
    const int ends[][4] = {{0, 0, Width - 1, Height - 1},         {Width - 1, 0, 0, Height - 1},
                           {0, Height / 2, Width - 1, Height / 2},  {Width / 2, 0, Width / 2, Height - 1},
                           {0, Height - 1, Width - 1, 0},         {Width - 1, Height - 1, 0, 0},
                           {Width - 1, Height / 3, 0, 2 * Height / 3}, {Width / 3, Height - 1, 2 * Width / 3, 0}};
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& e = ends[next++ % std::size(ends)];
        overlay.GfxLine(e[0], e[1], e[2], e[3]);
    }
    Finish(state, overlay);
}
BENCHMARK(FullScreenThinLines)->Unit(benchmark::kMicrosecond);

// A maze of walls with one gap each, alternately at the top and the bottom,
// so that the fill winds through every corridor of the layer; posts down the
// middle of each corridor cut its rows into short runs.
void MazeFloodFill(benchmark::State& state)
{
    GraphicsOverlay overlay;
    for (auto _ : state) {
        state.PauseTiming();
        overlay.GfxClear(0, 0, Width, Height);
        for (int x = 3; x < Width; x += 4) {
            for (int y = 1; y < Height; y += 2)
                overlay.GfxPlot(x - 2, y);
            if ((x / 4) % 2 == 0)
                overlay.GfxLine(x, 0, x, Height - 1);
            else
                overlay.GfxLine(x, Height - 1, x, 0);
        }
        state.ResumeTiming();
        overlay.GfxFill(0, 0);
    }
    Finish(state, overlay);
}
BENCHMARK(MazeFloodFill)->Unit(benchmark::kMicrosecond);

// The whole layer, painted alternately in two colours.
void WholeLayerFloodFill(benchmark::State& state)
{
    GraphicsOverlay overlay;
    bool red = false;
    for (auto _ : state) {
        red = !red;
        overlay.GfxInk(red ? 255 : 0, 0, red ? 0 : 255, 1);
        overlay.GfxFill(Width / 2, Height / 2);
    }
    Finish(state, overlay);
}
BENCHMARK(WholeLayerFloodFill)->Unit(benchmark::kMicrosecond);

} // namespace
