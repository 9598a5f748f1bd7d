#pragma once

#include "graphics/ellipse/EllipseWalk.h"
#include "graphics/pens/PenFootprint.h"
#include "graphics/raster/RasterGeometry.h"

#include <cstdint>
#include <vector>

// GDI's Arc: the arc of the ellipse inscribed in the box x1, y1, x2, y2 (right
// and bottom edges excluded, corners in any order), counterclockwise on the
// screen from where the ray from the centre through startRadial meets the
// curve to where the ray through endRadial does; rays of the same direction
// give the whole ellipse. Pen widths up to 1 draw the one-pixel outline, wider
// pens `pen` (set to that width). Ellipses and pens within the walk's limits
// follow the GDI's pixels (WalkedArc); larger ones take the nearest-pixel
// outline and the band between offset ellipses, close stand-ins whose work is
// bounded by the bitmap. Radial points lie within 2^11 of the box's centre (a
// bearing's lie within 1001). `quarter` is storage to reuse.
void DrawEllipseArc(PixelBitmap& bitmap, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    RasterPoint startRadial, RasterPoint endRadial, std::int32_t penWidth, const PenFootprint& pen,
                    Pixel colour, std::vector<QuarterPoint>& quarter);
