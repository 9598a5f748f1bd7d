#pragma once

#include "graphics/raster/RasterGeometry.h"

#include <cstdint>

// The radial point of a compass bearing (degrees clockwise from straight up)
// for the box x1, y1, x2, y2: the box's centre, (x1 + x2) div 2 and
// (y1 + y2) div 2 truncated toward zero, plus trunc(1000 cos r) and
// trunc(1000 sin r) with r = bearing * pi / 180 - pi / 2 worked out in extended
// precision and rounded to single precision. The sums are 64-bit, so a box at
// the ends of the 32-bit range does not wrap. A bearing that is not a finite
// number gives the centre itself.
RasterPoint BearingRadialPoint(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, float bearing);
