#pragma once

#include "graphics/pens/PenFootprint.h"
#include "graphics/raster/RasterGeometry.h"

// The line of a round pen wider than one pixel, as the GDI draws it: the pen's
// footprint at both end points and the band between them (WideBand); a line
// of no length is one footprint. Both end points are included. The work is
// bounded by the bitmap's rows, whatever the coordinates and the width.
void DrawThickLine(PixelBitmap& bitmap, const PenFootprint& pen, RasterPoint from, RasterPoint to, Pixel colour);
