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

ChangedCells TextViewRenderer::Render(TextScreen& screen, int offset, PixelBitmap& bitmap)
{
    assert(bitmap.Width() == TextBitmapWidth && bitmap.Height() == TextBitmapHeight);
    offset = OnHistory(screen, offset);
    const std::uint32_t rows = DrawnOnce ? RowsToDraw(screen, offset, screen.TakeDirtyRows()) : TextScreen::AllRows;
    if (!DrawnOnce)
        screen.TakeDirtyRows();
    const ScrollHistory& history = screen.History();
    ChangedCells changed;
    for (int row = 1; row <= ScreenRows; ++row) {
        if (!(rows & (1u << (row - 1))))
            continue;
        const CellRow& cells = row <= offset ? history.Row(history.Size() - static_cast<std::size_t>(offset - row + 1))
                                             : screen.RowAt(row - offset);
        auto& shown = Drawn[static_cast<std::size_t>(row - 1)];
        ChangedColumns& columns = changed[static_cast<std::size_t>(row - 1)];
        if (DrawnOnce) {
            const auto differs = std::mismatch(shown.begin(), shown.end(), cells.Cells.begin());
            if (differs.first == shown.end())
                continue;
            const auto lastDiffers = std::mismatch(shown.rbegin(), shown.rend(), cells.Cells.rbegin());
            columns = {static_cast<int>(differs.first - shown.begin()), static_cast<int>(shown.rend() - lastDiffers.first)};
        } else {
            columns = {0, ScreenColumns};
        }
        std::copy(cells.Cells.begin() + columns.First, cells.Cells.begin() + columns.End, shown.begin() + columns.First);
        RenderCells(cells, columns.First, columns.End, bitmap.Row((row - 1) * CellHeight), bitmap.Width());
    }
    DrawnPushed = history.TotalPushed();
    DrawnOffset = offset;
    DrawnOnce = true;
    return changed;
}
