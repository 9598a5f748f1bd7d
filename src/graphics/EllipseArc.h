#pragma once

#include "graphics/RasterGeometry.h"

#include <cstdint>

// GDI's Arc: the arc of the ellipse inscribed in the box x1, y1, x2, y2 (right
// and bottom edges excluded, corners in any order), running counterclockwise
// on the screen from where the ray from the centre through startRadial meets
// the curve to where the ray through endRadial does; rays of the same
// direction give the whole ellipse. Pen widths up to 1 draw the one-pixel
// outline, wider pens a band of that width with round ends. Radial points lie
// within 2^22 of the box's centre (a bearing's lie within 1001).
void DrawEllipseArc(PixelBitmap& bitmap, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    RasterPoint startRadial, RasterPoint endRadial, std::int32_t penWidth, Pixel colour);
