#pragma once

#include "graphics/RasterGeometry.h"

#include <cstdint>

// The line of a pen `width` (>= 2) pixels wide with round ends: every pixel
// within width / 2 of the segment, both end points included. For even widths
// the band's edges run through pixel centres; the pixels are then sampled half
// a pixel down and to the right, so that a horizontal or vertical line is
// exactly `width` pixels thick, like GDI's upper-left fill rule. The work is
// one span per bitmap row, whatever the coordinates and the width.
void DrawThickLine(PixelBitmap& bitmap, RasterPoint from, RasterPoint to, std::int32_t width, Pixel colour);
