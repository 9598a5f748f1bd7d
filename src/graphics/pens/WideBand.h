#pragma once

#include "graphics/raster/RasterGeometry.h"

#include <cstdint>

// The body of a line drawn with a pen `width` (>= 2) pixels wide, without its
// round ends, as the GDI fills it. A horizontal or vertical line covers the
// rectangle from its start to its end, width rows (or columns) from
// width div 2 before the line. Any other line covers the quadrilateral whose
// sides run parallel to it through the ends moved across by the normal of
// length width / 2: on the side the normal points left to, rounded to the
// nearest whole pixel (half away from zero); on the other side, to the next
// whole pixel beyond it. A pixel is inside when its centre is, the left and
// top sides included and the right and bottom ones not. The rounding is
// exact, and the work is one span per bitmap row.
void FillWideBand(PixelBitmap& bitmap, RasterPoint from, RasterPoint to, std::int32_t width, Pixel colour);
