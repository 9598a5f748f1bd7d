/*
 * Renders text screens into pixel bitmaps and checks single pixels against the font, the palette
 * and the rendition. RenderTextScreen draws only rows changed since the last render, so the same
 * bitmap has to be passed each time and keeps the pixels of the other rows. RenderCellRow draws
 * one row of cells to a given place and knows nothing of changes. Colours and style are stored in
 * a cell when it is written, so the tests set them before Emit; changing them later leaves drawn
 * text as it was.
 */
#include "screen/ScreenFont.h"
#include "screen/ScreenPalette.h"
#include "screen/TextRenderer.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

struct RenderedScreen : ScreenHarness {
    // Lives as long as the screen, so successive Render calls build on the same pixels.
    PixelBitmap Bitmap{TextBitmapWidth, TextBitmapHeight};

    void Render() { RenderTextScreen(Screen, Bitmap); }
    // Pixel (x, y) inside cell (col, row).
    Pixel CellPixel(int col, int row, int x, int y) const
    {
        // Cells count from 1 and pixels from 0: column 3 starts at pixel 2 * CellWidth.
        return Bitmap.At((col - 1) * CellWidth + x, (row - 1) * CellHeight + y);
    }
};

constexpr Pixel White = OpaquePixel(255, 255, 255);
constexpr Pixel Black = OpaquePixel(0, 0, 0);
constexpr Pixel LightGrey = OpaquePixel(192, 192, 192);
constexpr Pixel DarkGrey = OpaquePixel(128, 128, 128);

// A pixel of 'A' that is ink, and one that is not.
constexpr int InkX = 3, InkY = 0;
// The colour tests sample just these two pixels; the font test asserts that one is ink and the
// other is not, so a changed glyph is noticed there.
constexpr int PaperX = 0, PaperY = 0;

TEST(TextRenderer, GlyphPixelsComeFromTheFont)
{
    RenderedScreen s;
    s.Emit("A");
    s.Render();
    const Glyph& glyph = ScreenFont['A'];
    // The top bit of a glyph byte is the leftmost pixel.
    for (int y = 0; y < CellHeight; ++y)
        for (int x = 0; x < CellWidth; ++x)
            ASSERT_EQ(s.CellPixel(1, 1, x, y), (glyph[y] & (0x80 >> x)) ? White : Black) << x << "," << y;
    ASSERT_TRUE(glyph[InkY] & (0x80 >> InkX));
    ASSERT_FALSE(glyph[PaperY] & (0x80 >> PaperX));
}

struct ColourCase {
    bool Dim, Reverse;
    int Fore, Back;
    Pixel Text, Paper;
};

TEST(TextRenderer, RenditionChoosesPaletteHalves)
{
    // In these cases the text takes the bright half of the palette unless dim, and the paper
    // always the dark half. Reverse swaps the indexes first: with 7 on 0 the paper becomes 7,
    // light grey, and the text 0, which is dark grey in the bright half and black when dim.
    const ColourCase cases[] = {
        {false, false, 7, 0, White, Black},
        {true, false, 7, 0, LightGrey, Black},
        {false, true, 7, 0, DarkGrey, LightGrey},
        {true, true, 7, 0, Black, LightGrey},
        {false, false, 4, 0, OpaquePixel(128, 128, 255), Black},
        {false, false, 3, 1, OpaquePixel(255, 255, 0), OpaquePixel(128, 0, 0)},
        {true, false, 6, 5, OpaquePixel(0, 128, 128), OpaquePixel(128, 0, 128)},
    };
    for (const ColourCase& c : cases) {
        RenderedScreen s;
        s.Screen.DimAttr = c.Dim;
        s.Screen.ReverseAttr = c.Reverse;
        s.Screen.ForeIndex = c.Fore;
        s.Screen.BackIndex = c.Back;
        s.Emit("A");
        s.Render();
        EXPECT_EQ(s.CellPixel(1, 1, InkX, InkY), c.Text) << c.Dim << c.Reverse << c.Fore << c.Back;
        EXPECT_EQ(s.CellPixel(1, 1, PaperX, PaperY), c.Paper) << c.Dim << c.Reverse << c.Fore << c.Back;
    }
}

TEST(TextRenderer, BoldRepeatsGlyphOnePixelRightInsideTheCell)
{
    RenderedScreen s;
    s.Screen.FontBold = true;
    s.Emit("|\xdb");   // a bar, then the full block whose right edge must not spill
    s.Screen.FontBold = false;
    s.Emit("|");
    s.Render();
    const Glyph& bar = ScreenFont['|'];
    for (int y = 0; y < CellHeight; ++y) {
        // A row of 0x18 becomes 0x18 | 0x0C = 0x1C, one pixel wider on the right. A set lowest bit
        // is shifted out, which keeps bold inside its cell.
        const unsigned bold = bar[y] | (bar[y] >> 1);
        for (int x = 0; x < CellWidth; ++x)
            ASSERT_EQ(s.CellPixel(1, 1, x, y), (bold & (0x80u >> x)) ? White : Black) << x << "," << y;
    }
    // Cell 3 holds a plain bar: the block's bold copy did not reach it.
    for (int y = 0; y < CellHeight; ++y)
        ASSERT_EQ(s.CellPixel(3, 1, 0, y), (bar[y] & 0x80) ? White : Black);
}

TEST(TextRenderer, UnderlineIsTheBottomRowInTextColour)
{
    RenderedScreen s;
    s.Screen.FontUnderline = true;
    s.Screen.ForeIndex = 2;
    // A space has no ink of its own, so green can only come from the underline.
    s.Emit(" ");
    s.Render();
    for (int x = 0; x < CellWidth; ++x) {
        EXPECT_EQ(s.CellPixel(1, 1, x, CellHeight - 1), OpaquePixel(0, 255, 0));
        EXPECT_EQ(s.CellPixel(1, 1, x, CellHeight - 2), Black);
    }
}

TEST(TextRenderer, ScrolledBandShowsMovedCellsWithTheirLook)
{
    RenderedScreen s;
    s.Screen.CursorRow = 6;
    s.Screen.FontUnderline = true;
    s.Screen.ForeIndex = 1;
    s.Emit("A");
    // Draws everything once, so the second render depends on the scroll having marked the moved
    // rows as changed.
    s.Render();
    // Applies from now on: only the row freed by the scroll may take it.
    s.Screen.BackIndex = 4;
    s.Screen.ScrollRows(1, 5, 80, 20, ScrollDirection::Up);
    s.Render();
    EXPECT_EQ(s.CellPixel(1, 5, InkX, InkY), OpaquePixel(255, 0, 0));
    EXPECT_EQ(s.CellPixel(1, 5, 0, CellHeight - 1), OpaquePixel(255, 0, 0));
    // Row 7's old blank has moved here, black as it was written and not in the new background.
    EXPECT_EQ(s.CellPixel(1, 6, InkX, InkY), Black);
    EXPECT_EQ(s.CellPixel(40, 20, 4, 4), OpaquePixel(0, 0, 128));   // the freed row, new background
    EXPECT_EQ(s.CellPixel(40, 21, 4, 4), Black);                     // outside the band
}

// The pixel rule, one pixel at a time: glyph bits, bold's copy one pixel to
// the right, underline's bottom row.
Pixel ExpectedPixel(const Cell& cell, int x, int y)
{
    // Worked out apart from the renderer, so that the two check each other. Underline replaces the
    // bits and does not add to them: the bottom row is solid text colour under any glyph, bold or
    // not.
    unsigned bits = ScreenFont[cell.Char][y];
    if (cell.Style & StyleBold)
        bits |= bits >> 1;
    if ((cell.Style & StyleUnderline) && y == CellHeight - 1)
        bits = 0xFF;
    return (bits & (0x80u >> x)) ? ScreenPalette[cell.TextColour] : ScreenPalette[cell.CellColour];
}

// Rows of cells from anywhere (a history, say), not only the screen's, drawn
// into any pixel rows of any bitmap; every glyph in every style and a spread
// of colours.
TEST(TextRenderer, CellRowsFollowThePixelRuleForEveryGlyphStyleAndColour)
{
    constexpr int Margin = 8;   // a bitmap wider than the screen, drawn into off its left edge
    // The fill colour marks pixels the renderer has not touched.
    PixelBitmap bitmap(TextBitmapWidth + 2 * Margin, TextBitmapHeight, OpaquePixel(1, 2, 3));
    CellRow cells;
    // The 1024 cells are 256 glyphs in each of four styles: n / 256 is the style, and the colours
    // cycle with n.
    for (int n = 0; n < 256 * 4; ++n) {
        const int col = n % ScreenColumns;
        // Stepping by 5 modulo 24 scatters the 13 rows over the bitmap without using one twice: 0,
        // 5, 10, 15, 20, 1 and so on.
        const int top = (n / ScreenColumns * 5) % ScreenRows * CellHeight;
        cells[col] = Cell{static_cast<std::uint8_t>(n % 256), static_cast<std::uint8_t>(n % 16),
                          static_cast<std::uint8_t>(n / 16 % 8), static_cast<std::uint8_t>(n / 256)};
        // Goes on to draw only when the row is full or the cells run out. The last row stops after
        // column index 63, so only those cells are compared; the others still hold the previous
        // row's.
        if (col != ScreenColumns - 1 && n != 256 * 4 - 1)
            continue;
        // The last argument is the distance between pixel rows, here the width of the bitmap and
        // not of the text.
        RenderCellRow(cells, bitmap.Row(top) + Margin, bitmap.Width());
        for (int c = 0; c <= col; ++c)
            for (int y = 0; y < CellHeight; ++y)
                for (int x = 0; x < CellWidth; ++x)
                    ASSERT_EQ(bitmap.At(Margin + c * CellWidth + x, top + y), ExpectedPixel(cells[c], x, y))
                        << "cell " << n - col + c << " pixel " << x << "," << y;
        // The pixels just left and right of the text must keep the fill colour.
        EXPECT_EQ(bitmap.At(Margin - 1, top), OpaquePixel(1, 2, 3));
        EXPECT_EQ(bitmap.At(Margin + TextBitmapWidth, top + CellHeight - 1), OpaquePixel(1, 2, 3));
    }
}

TEST(TextRenderer, RedrawsOnlyChangedRows)
{
    RenderedScreen s;
    s.Render();
    // Nothing changed since the first render, so there is nothing to draw and the result is false.
    EXPECT_FALSE(RenderTextScreen(s.Screen, s.Bitmap));
    // A mark on row 3 survives a render that has only row 5 to draw.
    s.Bitmap.Data()[2 * CellHeight * TextBitmapWidth] = White;
    s.Screen.PutCell(1, 5, 'x');
    EXPECT_TRUE(RenderTextScreen(s.Screen, s.Bitmap));
    EXPECT_EQ(s.CellPixel(1, 3, 0, 0), White);
}

TEST(TextRenderer, IncrementalRenderEqualsFullRender)
{
    RenderedScreen s;
    std::mt19937 random(7);
    // Rendering happens about once in 13 steps, so writes, wraps and scrolls pile up between
    // renders and the record of changed rows has to cover them all.
    for (int step = 0; step < 3000; ++step) {
        s.Screen.ForeIndex = static_cast<int>(random() % 8);
        s.Screen.BackIndex = static_cast<int>(random() % 8);
        s.Screen.FontBold = random() % 2;
        s.Screen.ReverseAttr = random() % 5 == 0;
        s.Interpreter.EmitChar(static_cast<std::uint8_t>(random() % 256));
        if (random() % 97 == 0)
            s.Screen.ScrollRows(1, 1 + static_cast<int>(random() % 12), 80, 24,
                                random() % 2 ? ScrollDirection::Up : ScrollDirection::Down);
        if (random() % 13 == 0)
            s.Render();
    }
    // Brings in whatever changed since the last random render, without which the comparison would
    // be unfair.
    s.Render();
    // Marking the rows on a copy forces a complete redraw into a new bitmap. A row the incremental
    // renders failed to redraw then differs from it.
    TextScreen fresh = s.Screen;
    fresh.MarkAllRowsDirty();
    PixelBitmap full(TextBitmapWidth, TextBitmapHeight);
    RenderTextScreen(fresh, full);
    for (int y = 0; y < TextBitmapHeight; ++y)
        for (int x = 0; x < TextBitmapWidth; ++x)
            ASSERT_EQ(s.Bitmap.At(x, y), full.At(x, y)) << x << "," << y;
}

} // namespace
