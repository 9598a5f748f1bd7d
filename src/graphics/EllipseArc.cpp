/*
 * Draws an arc of the ellipse inscribed in a box by turning both radial points into rays from its
 * centre, building a sweep from them and passing that to the thin or the thick drawing; a box
 * without an ellipse draws nothing.
 */
#include "graphics/EllipseArc.h"

#include "graphics/ArcSweep.h"
#include "graphics/InscribedEllipse.h"
#include "graphics/ThickArc.h"
#include "graphics/ThinArc.h"

#include <cassert>

namespace {

ArcRay RayThrough(const InscribedEllipse& ellipse, RasterPoint radial)
{
    const ArcRay ray{ellipse.OffsetX2(radial.X), ellipse.OffsetY2(radial.Y)};
    // Radial points within 2^22 of the centre become doubled offsets of up to 2^23, which leaves a
    // factor of two below this bound.
    assert(ray.X > -(1 << 24) && ray.X < (1 << 24) && ray.Y > -(1 << 24) && ray.Y < (1 << 24));
    return ray;
}

} // namespace

void DrawEllipseArc(PixelBitmap& bitmap, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    RasterPoint startRadial, RasterPoint endRadial, std::int32_t penWidth, Pixel colour)
{
    const auto ellipse = EllipseInBox(x1, y1, x2, y2);
    if (!ellipse)
        return;
    const ArcRay start = RayThrough(*ellipse, startRadial);
    const ArcRay end = RayThrough(*ellipse, endRadial);
    const ArcSweep sweep(start, end);
    if (penWidth <= 1)
        DrawThinArc(bitmap, *ellipse, sweep, colour);
    else
        DrawThickArc(bitmap, *ellipse, sweep, start, end, penWidth, colour);
}
