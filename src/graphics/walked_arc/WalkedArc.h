#pragma once

#include "graphics/ellipse/EllipseWalk.h"
#include "graphics/ellipse/InscribedEllipse.h"
#include "graphics/pens/PenFootprint.h"
#include "graphics/walked_arc/OutlineLoop.h"

#include <vector>

// The widest pen whose arcs follow the outline exactly; each pixel of the arc
// stamps the pen, so the work grows with the square of the width.
constexpr std::int32_t MaxWalkedArcPen = 32;

// GDI's Arc on the walked outline (EllipseWalk) of the ellipse, whose quarter
// is given: the run ArcSelection finds for rays from the GDI's centre (the
// box's centre rounded down to a pixel), drawn as a one-pixel polyline through
// its elements. A wider pen
// runs along the same pixels, the last one included, as a line of that pen
// through each next pixel; a whole ellipse closes on its first pixel. Pixels
// whose pen cannot reach the bitmap are passed over, so the work is bounded by
// the outline's length and by the bitmap.
void DrawWalkedArc(PixelBitmap& bitmap, const InscribedEllipse& ellipse, const std::vector<QuarterPoint>& quarter,
                   HalfPixelDirection start, HalfPixelDirection end, const PenFootprint* pen, Pixel colour);
