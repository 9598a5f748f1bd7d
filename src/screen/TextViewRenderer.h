#pragma once

#include "screen/PixelBitmap.h"
#include "screen/TextScreen.h"

#include <cstdint>

// Keeps the 640 x 288 text bitmap showing what the view shows: the live
// screen (offset 0), or the view offset rows back, the newest offset rows of
// the history above the top rows of the screen. It draws only the rows whose
// content changed since the last call: a view that keeps its place while
// rows scroll into the history redraws only the rows that came from the
// screen, and none when the screen lies below the view.
class TextViewRenderer {
public:
    // Returns whether any row was drawn. An offset beyond the history shows
    // the oldest rows kept.
    bool Render(TextScreen& screen, int offset, PixelBitmap& bitmap);

    // Whether Render would draw a row now.
    bool Changed(const TextScreen& screen, int offset) const;

private:
    // The bitmap rows (bit r - 1 for row r) that need drawing, given the
    // screen's dirty rows.
    std::uint32_t RowsToDraw(const TextScreen& screen, int offset, std::uint32_t dirtyRows) const;

    // The view at the last drawing: its offset (0 live) and the history's count then.
    int DrawnOffset = 0;
    std::uint64_t DrawnPushed = 0;
};
