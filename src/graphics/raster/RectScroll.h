#pragma once

#include "screen/PixelBitmap.h"

#include <cstdint>

// Moves the rectangle x1..x2, y1..y2 (both corners included) by dx pixels to
// the right and dy pixels down, and clears the strips it uncovers to black.
// dx = dy = 0 changes nothing. Arguments the plain formulas do not cover:
// - a rectangle with x2 < x1 or y2 < y1 is empty: nothing changes;
// - a shift as large as the rectangle or larger copies nothing and clears the
//   whole rectangle, never beyond it;
// - pixels whose source lies outside the bitmap keep their value;
// - nothing outside the bitmap is read or written.
void ScrollRect(PixelBitmap& bitmap, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                std::int32_t dx, std::int32_t dy);
