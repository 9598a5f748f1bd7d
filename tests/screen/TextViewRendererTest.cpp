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
    renderer.Render(s.Screen, GetParam().Offset, view);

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

bool SamePixels(const PixelBitmap& a, const PixelBitmap& b, int row, int col)
{
    for (int y = 0; y < CellHeight; ++y) {
        const Pixel* left = a.Row((row - 1) * CellHeight + y) + col * CellWidth;
        if (!std::equal(left, left + CellWidth, b.Row((row - 1) * CellHeight + y) + col * CellWidth))
            return false;
    }
    return true;
}

struct ViewRenders : ScreenHarness {
    PixelBitmap Bitmap{TextBitmapWidth, TextBitmapHeight};
    PixelBitmap Before{TextBitmapWidth, TextBitmapHeight};
    TextViewRenderer Renderer;

    // The rows (bit r - 1 for row r) in which rendering the view drew cells.
    // Each drawing must draw exactly the cells it says, every cell whose
    // picture changed among them, and leave the bitmap as a fresh drawing of
    // the view would.
    std::uint32_t DrawnRows(int offset)
    {
        Before = Bitmap;
        const ChangedCells drawn = Renderer.Render(Screen, offset, Bitmap);
        TextViewRenderer fresh;
        PixelBitmap expected(TextBitmapWidth, TextBitmapHeight);
        TextScreen copy = Screen;
        fresh.Render(copy, offset, expected);
        EXPECT_TRUE(Bitmap == expected);
        std::uint32_t rows = 0;
        for (int row = 1; row <= ScreenRows; ++row) {
            const ChangedColumns& columns = drawn[static_cast<std::size_t>(row - 1)];
            for (int col = 0; col < ScreenColumns; ++col) {
                const bool inside = col >= columns.First && col < columns.End;
                EXPECT_TRUE(inside || SamePixels(Before, Bitmap, row, col)) << "row " << row << " column " << col;
            }
            if (!columns.Empty())
                rows |= 1u << (row - 1);
        }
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

TEST(ViewRenders, OnlyCellsWhoseContentChanged)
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
        // Rows 6 to 24 came from the screen and are looked at, but show what they showed.
        {"two rows scroll on, the view keeps its place", [](ViewRenders& s) { s.Emit("\r\n\r\n"); }, 7, 0},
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

// A device that prints a short line a second scrolls every row, yet each
// row then differs from the one it replaces in a digit or two.
TEST(ViewRenders, AScrollOfShortLinesDrawsTheCellsInWhichTheRowsDiffer)
{
    ViewRenders v;
    for (int line = 100; line < 130; ++line)
        v.Emit("tick " + std::to_string(line) + "\r\n");
    v.DrawnRows(0);
    v.Emit("tick 130\r\n");
    const ChangedCells drawn = v.Renderer.Render(v.Screen, 0, v.Bitmap);
    // Row 1 had "tick 107" and now shows "tick 108"; row 23 "tick 129" for
    // "tick 130"; row 24 is blank as it was.
    for (int row = 1; row <= 23; ++row) {
        const int before = 106 + row;
        const int after = before + 1;
        const int first = before / 10 == after / 10 ? 7 : 6;
        EXPECT_EQ(drawn[static_cast<std::size_t>(row - 1)], (ChangedColumns{first, 8})) << "row " << row;
    }
    EXPECT_TRUE(drawn[23].Empty());
}

} // namespace
