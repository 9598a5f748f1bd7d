#pragma once

#include "graphics/raster/RasterGeometry.h"

// The one-pixel line of GDI's LineTo: the start pixel drawn, the end pixel not,
// one pixel per column when the line is flatter than 45 degrees and one per row
// otherwise, each the pixel nearest the true line. Where the line passes
// exactly halfway between two pixels the upper one (flat lines) or the left
// one (steep lines) is taken, as GDI's diamond rule does. Only the part inside
// the bitmap is visited, and every pixel is computed exactly from the end
// points, so a clipped line shows the pixels the whole line would.
void DrawThinLine(PixelBitmap& bitmap, RasterPoint from, RasterPoint to, Pixel colour);
