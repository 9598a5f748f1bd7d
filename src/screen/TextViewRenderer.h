#pragma once

#include "screen/PixelBitmap.h"
#include "screen/TextScreen.h"

#include <array>
#include <cstdint>

// The cells of each bitmap row that a drawing changed: the columns First to
// End - 1, counted from 0; none where First >= End.
struct ChangedColumns {
    int First = ScreenColumns;
    int End = 0;

    bool Empty() const { return First >= End; }
    friend bool operator==(const ChangedColumns&, const ChangedColumns&) = default;
};
using ChangedCells = std::array<ChangedColumns, ScreenRows>;

// Keeps the 640 x 288 text bitmap showing what the view shows: the live
// screen (offset 0), or the view offset rows back, the newest offset rows of
// the history above the top rows of the screen. Of the rows whose content may
// have changed since the last call, it draws only the cells that now differ
// from what the bitmap shows: a view that keeps its place while rows scroll
// into the history looks only at the rows that came from the screen, and at
// none when the screen lies below the view; a scroll of short lines redraws
// the few cells in which each row differs from the one that was above it.
class TextViewRenderer {
public:
    // Returns the cells drawn. An offset beyond the history shows the oldest
    // rows kept.
    ChangedCells Render(TextScreen& screen, int offset, PixelBitmap& bitmap);

private:
    // The bitmap rows (bit r - 1 for row r) whose content may have changed,
    // given the screen's dirty rows.
    std::uint32_t RowsToDraw(const TextScreen& screen, int offset, std::uint32_t dirtyRows) const;

    // The view at the last drawing: its offset (0 live) and the history's count then.
    int DrawnOffset = 0;
    std::uint64_t DrawnPushed = 0;
    // What the bitmap shows, cell by cell; nothing before the first drawing.
    std::array<std::array<Cell, ScreenColumns>, ScreenRows> Drawn{};
    bool DrawnOnce = false;
};
