#include "screen/TextRenderer.h"

#include "screen/ScreenFont.h"
#include "screen/ScreenPalette.h"

#include <cassert>

namespace {

void RenderCell(const Cell& cell, Pixel* topLeft, int stride)
{
    const Pixel text = ScreenPalette[cell.TextColour & 15];
    const Pixel back = ScreenPalette[cell.CellColour & 15];
    const Glyph& glyph = ScreenFont[cell.Char];
    for (int y = 0; y < CellHeight; ++y) {
        unsigned bits = glyph[y];
        // Bold repeats the glyph one pixel to the right, inside the cell.
        if (cell.Style & StyleBold)
            bits |= bits >> 1;
        if ((cell.Style & StyleUnderline) && y == CellHeight - 1)
            bits = 0xFF;
        Pixel* out = topLeft + y * stride;
        for (int x = 0; x < CellWidth; ++x)
            out[x] = (bits & (0x80u >> x)) ? text : back;
    }
}

} // namespace

void RenderCellRow(const CellRow& cells, Pixel* rowTop, int stride)
{
    for (int col = 0; col < ScreenColumns; ++col)
        RenderCell(cells[col], rowTop + col * CellWidth, stride);
}

bool RenderTextScreen(TextScreen& screen, PixelBitmap& bitmap)
{
    assert(bitmap.Width() == TextBitmapWidth && bitmap.Height() == TextBitmapHeight);
    const std::uint32_t rows = screen.TakeDirtyRows();
    for (int row = 1; row <= ScreenRows; ++row) {
        if (!(rows & (1u << (row - 1))))
            continue;
        RenderCellRow(screen.RowAt(row), bitmap.Row((row - 1) * CellHeight), bitmap.Width());
    }
    return rows != 0;
}
