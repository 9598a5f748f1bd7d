#include "screen/TextRenderer.h"

#include "screen/ScreenFont.h"
#include "screen/ScreenPalette.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

namespace {

// Two pixels at a time: a glyph row of a cell is four such words.
using PixelPair = std::uint64_t;
constexpr int PairsPerRow = CellWidth / 2;
static_assert(CellWidth % 2 == 0);

constexpr PixelPair Pair(Pixel pixel) { return PixelPair{pixel} << 32 | pixel; }

// The pixels of one glyph row as words in memory order: all ones where the
// glyph shows.
using RowMask = std::array<PixelPair, PairsPerRow>;
using RowMasks = std::array<RowMask, 256>;

// Every glyph row byte as a mask, so that a row of a cell is a few whole-word
// operations instead of a test per pixel.
constexpr RowMasks MasksFor(bool bold)
{
    RowMasks masks{};
    for (unsigned bits = 0; bits < masks.size(); ++bits) {
        // Bold repeats the glyph one pixel to the right, inside the cell.
        const unsigned shown = bold ? bits | bits >> 1 : bits;
        for (int x = 0; x < CellWidth; ++x) {
            if ((shown & (0x80u >> x)) == 0)
                continue;
            // Pixel x is the low half of its word on a little-endian machine.
            const int half = std::endian::native == std::endian::little ? x % 2 : 1 - x % 2;
            masks[bits][x / 2] |= PixelPair{0xFFFFFFFFu} << (32 * half);
        }
    }
    return masks;
}

constexpr RowMasks PlainMasks = MasksFor(false);
constexpr RowMasks BoldMasks = MasksFor(true);

void RenderMaskedGlyph(const RowMasks& masks, std::uint8_t byte, Pixel ink, Pixel paper, Pixel* topLeft, int stride)
{
    const PixelPair back = Pair(paper);
    // Where the mask is set the background turns into the ink.
    const PixelPair turn = back ^ Pair(ink);
    const Glyph& glyph = ScreenFont[byte];
    for (int y = 0; y < CellHeight; ++y) {
        const RowMask& mask = masks[glyph[y]];
        std::array<PixelPair, PairsPerRow> pixels;
        for (int pair = 0; pair < PairsPerRow; ++pair)
            pixels[pair] = back ^ (mask[pair] & turn);
        std::memcpy(topLeft + y * stride, pixels.data(), sizeof pixels);
    }
}

void RenderCell(const Cell& cell, Pixel* topLeft, int stride)
{
    const Pixel text = ScreenPalette[cell.TextColour & 15];
    const RowMasks& masks = (cell.Style & StyleBold) != 0 ? BoldMasks : PlainMasks;
    RenderMaskedGlyph(masks, cell.Char, text, ScreenPalette[cell.CellColour & 15], topLeft, stride);
    if ((cell.Style & StyleUnderline) != 0)
        std::fill_n(topLeft + (CellHeight - 1) * stride, CellWidth, text);
}

} // namespace

void RenderGlyph(std::uint8_t byte, Pixel ink, Pixel paper, Pixel* topLeft, int stride)
{
    RenderMaskedGlyph(PlainMasks, byte, ink, paper, topLeft, stride);
}

void RenderCellRow(const CellRow& cells, Pixel* rowTop, int stride)
{
    RenderCells(cells, 0, ScreenColumns, rowTop, stride);
}

void RenderCells(const CellRow& cells, int first, int end, Pixel* rowTop, int stride)
{
    for (int col = first; col < end; ++col)
        RenderCell(cells[static_cast<std::size_t>(col)], rowTop + col * CellWidth, stride);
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
