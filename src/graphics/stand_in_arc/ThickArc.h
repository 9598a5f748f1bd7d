#pragma once

#include "graphics/ellipse/InscribedEllipse.h"
#include "graphics/stand_in_arc/ArcSweep.h"

#include <cstdint>

// A stand-in for arcs too large to walk or pens too wide to stamp pixel by
// pixel (WalkedArc): the ellipse's arc stroked by a pen `width` (>= 2) pixels
// wide with round ends, that is the band between the ellipses whose semi-axes
// are width / 2 larger and smaller, inside the sweep, plus a disc of the pen at
// each end of the arc. For a circle this is every pixel within width / 2 of
// the arc; for other ellipses the band's thickness is exact on the axes and
// close between them. Even widths sample half a pixel down and right. The work
// is bounded by the bitmap's size.
void DrawThickArc(PixelBitmap& bitmap, const InscribedEllipse& ellipse, const ArcSweep& sweep,
                  HalfPixelDirection start, HalfPixelDirection end, std::int32_t width, Pixel colour);
