#pragma once

#include "graphics/raster/RasterGeometry.h"

// Copies onto each pixel p of destination the pixel p - (dx, dy), as one move:
// overlapping areas give the result of reading the whole source first. Only
// pixels whose destination and source both lie in the bitmap take part; the
// others keep their value, as a blit from a bitmap clips its source.
void MoveBlock(PixelBitmap& bitmap, const PixelRect& destination, std::int64_t dx, std::int64_t dy);
