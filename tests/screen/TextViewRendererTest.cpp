#include "screen/TextRenderer.h"
#include "screen/TextViewRenderer.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Lines "h0", "h1", ..., each in its own colour and ended by CR LF.
void EmitColouredLines(ScreenHarness& s, int first, int count)
{
    for (int line = first; line < first + count; ++line) {
        s.Screen.ForeIndex = line % 8;
        s.Screen.ReverseAttr = line % 3 == 0;
        s.Emit("h" + std::to_string(line) + (line + 1 < first + count ? "\r\n" : ""));
    }
    s.Screen.ForeIndex = 7;
    s.Screen.ReverseAttr = false;
}

struct HistoryViewCase {
    int Offset;
    int FirstLine;   // the line at the top of the view
};

class HistoryView : public ::testing::TestWithParam<HistoryViewCase> {};

// 30 lines leave h0 .. h6 in the history and h7 .. h29 on rows 1 .. 23. A
// view some rows back must look exactly like a screen that shows the same
// lines from its top.
TEST_P(HistoryView, LooksLikeTheScreenThatShowsTheSameLines)
{
    ScreenHarness s;
    EmitColouredLines(s, 0, 30);
    s.Emit("\r\n");
    ASSERT_EQ(s.Screen.History().Size(), 7u);
    PixelBitmap view(TextBitmapWidth, TextBitmapHeight);
    TextViewRenderer renderer;
    ASSERT_TRUE(renderer.Render(s.Screen, GetParam().Offset, view));

    ScreenHarness reference;
    const int shown = std::min(ScreenRows, 30 - GetParam().FirstLine);
    EmitColouredLines(reference, GetParam().FirstLine, shown);
    PixelBitmap expected(TextBitmapWidth, TextBitmapHeight);
    RenderTextScreen(reference.Screen, expected);
    EXPECT_TRUE(view == expected);
}

INSTANTIATE_TEST_SUITE_P(Offsets, HistoryView, ::testing::Values(
    HistoryViewCase{0, 7},        // live: the 23 rows and the empty last one
    HistoryViewCase{1, 6},
    HistoryViewCase{3, 4},
    HistoryViewCase{7, 0},        // all of the history
    HistoryViewCase{100, 0}));    // beyond it: the oldest rows kept

// A marker no drawn pixel has (their alpha is 255), to see which rows a
// render drew.
constexpr Pixel Untouched = 0x12345678;

struct ViewRenders : ScreenHarness {
    PixelBitmap Bitmap{TextBitmapWidth, TextBitmapHeight};
    TextViewRenderer Renderer;

    // The rows (bit r - 1 for row r) that rendering the view drew.
    std::uint32_t DrawnRows(int offset)
    {
        std::fill_n(Bitmap.Data(), TextBitmapWidth * TextBitmapHeight, Untouched);
        const bool changed = Renderer.Changed(Screen, offset);
        const bool drawn = Renderer.Render(Screen, offset, Bitmap);
        std::uint32_t rows = 0;
        for (int row = 1; row <= ScreenRows; ++row) {
            const Pixel* top = Bitmap.Row((row - 1) * CellHeight);
            const Pixel* bottom = Bitmap.Row(row * CellHeight - 1);
            const bool all = std::none_of(top, bottom + TextBitmapWidth, [](Pixel p) { return p == Untouched; });
            const bool none = std::all_of(top, bottom + TextBitmapWidth, [](Pixel p) { return p == Untouched; });
            EXPECT_TRUE(all || none) << "row " << row << " drawn in part";
            if (all)
                rows |= 1u << (row - 1);
        }
        EXPECT_EQ(changed, drawn);
        EXPECT_EQ(drawn, rows != 0);
        return rows;
    }
};

// Bitmap rows first .. last.
constexpr std::uint32_t Rows(int first, int last)
{
    return ((1u << last) - 1) & ~((1u << (first - 1)) - 1);
}
constexpr std::uint32_t EveryRow = Rows(1, ScreenRows);

struct RenderStep {
    const char* What;
    std::function<void(ViewRenders&)> Change;
    int Offset;
    std::uint32_t Drawn;
};

TEST(ViewRenders, OnlyRowsWhoseContentChanged)
{
    ViewRenders v;
    EmitColouredLines(v, 0, 60);   // 37 rows in the history, the cursor on row 24
    const auto nothing = [](ViewRenders&) {};
    const RenderStep steps[] = {
        {"a new bitmap", nothing, 0, EveryRow},
        {"nothing changed", nothing, 0, 0},
        {"a character on the last row", [](ViewRenders& s) { s.Emit("x"); }, 0, Rows(24, 24)},
        {"the view moves back", nothing, 5, EveryRow},
        {"the view stays", nothing, 5, 0},
        {"screen row 2 changes", [](ViewRenders& s) { s.Screen.PutCell(1, 2, 'y'); }, 5, Rows(7, 7)},
        {"a screen row below the view changes", [](ViewRenders& s) { s.Screen.PutCell(1, 20, 'y'); }, 5, 0},
        {"two rows scroll on, the view keeps its place", [](ViewRenders& s) { s.Emit("\r\n\r\n"); }, 7,
         Rows(6, 24)},
        {"a row scrolls on, the view stays 7 back", [](ViewRenders& s) { s.Emit("\r\n"); }, 7, EveryRow},
        {"far back", nothing, 30, EveryRow},
        {"the screen changes beneath", [](ViewRenders& s) { s.Screen.PutCell(1, 1, 'z'); }, 30, 0},
        {"rows scroll on beneath", [](ViewRenders& s) { s.Emit("\r\n\r\n"); }, 32, 0},
        {"the screen is cleared beneath", [](ViewRenders& s) { s.Screen.ClearCells(1, 1, 80, 24); }, 32, 0},
        {"back to the screen", nothing, 0, EveryRow},
        {"the screen again", nothing, 0, 0},
    };
    for (const RenderStep& step : steps) {
        step.Change(v);
        EXPECT_EQ(v.DrawnRows(step.Offset), step.Drawn) << step.What;
    }
}

} // namespace
