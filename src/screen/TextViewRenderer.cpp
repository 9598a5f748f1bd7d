#include "screen/TextViewRenderer.h"

#include "screen/TextRenderer.h"

#include <algorithm>
#include <cassert>

namespace {

// Bitmap rows first + 1 .. 24.
constexpr std::uint32_t RowsBelow(int first)
{
    return first >= ScreenRows ? 0 : TextScreen::AllRows & ~((1u << first) - 1);
}

// Screen rows shown offset rows further down.
constexpr std::uint32_t ShiftedDown(std::uint32_t rows, int offset)
{
    return offset >= ScreenRows ? 0 : (rows << offset) & TextScreen::AllRows;
}

// The number in the whole output of the top row of a view offset rows back.
std::uint64_t TopRow(std::uint64_t pushed, int offset)
{
    return pushed - static_cast<std::uint64_t>(offset);
}

int OnHistory(const TextScreen& screen, int offset)
{
    return std::clamp(offset, 0, static_cast<int>(screen.History().Size()));
}

} // namespace

std::uint32_t TextViewRenderer::RowsToDraw(const TextScreen& screen, int offset, std::uint32_t dirtyRows) const
{
    const bool drawnLive = DrawnOffset == 0;
    if (offset == 0)
        return drawnLive ? dirtyRows : TextScreen::AllRows;
    const std::uint64_t pushed = screen.History().TotalPushed();
    if (drawnLive || TopRow(pushed, offset) != TopRow(DrawnPushed, DrawnOffset))
        return TextScreen::AllRows;
    // The same rows of the output as last time. Those that were history rows
    // then are drawn as they stay; those that came from the screen may have
    // changed, and all of them have once rows scrolled on.
    if (pushed != DrawnPushed)
        return RowsBelow(DrawnOffset);
    return ShiftedDown(dirtyRows, offset);
}

bool TextViewRenderer::Changed(const TextScreen& screen, int offset) const
{
    return RowsToDraw(screen, OnHistory(screen, offset), screen.PeekDirtyRows()) != 0;
}

bool TextViewRenderer::Render(TextScreen& screen, int offset, PixelBitmap& bitmap)
{
    assert(bitmap.Width() == TextBitmapWidth && bitmap.Height() == TextBitmapHeight);
    offset = OnHistory(screen, offset);
    const std::uint32_t rows = RowsToDraw(screen, offset, screen.TakeDirtyRows());
    const ScrollHistory& history = screen.History();
    for (int row = 1; row <= ScreenRows; ++row) {
        if (!(rows & (1u << (row - 1))))
            continue;
        const CellRow& cells = row <= offset ? history.Row(history.Size() - static_cast<std::size_t>(offset - row + 1))
                                             : screen.RowAt(row - offset);
        RenderCellRow(cells, bitmap.Row((row - 1) * CellHeight), bitmap.Width());
    }
    DrawnPushed = history.TotalPushed();
    DrawnOffset = offset;
    return rows != 0;
}
