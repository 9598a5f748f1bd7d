#include "graphics/arcs/EllipseArc.h"

#include "graphics/ellipse/InscribedEllipse.h"
#include "graphics/stand_in_arc/ArcSweep.h"
#include "graphics/stand_in_arc/ThickArc.h"
#include "graphics/stand_in_arc/ThinArc.h"
#include "graphics/walked_arc/WalkedArc.h"

#include <cassert>

namespace {

// The stand-ins measure their rays from the ellipse's own centre.
HalfPixelDirection RayThrough(const InscribedEllipse& ellipse, RasterPoint radial)
{
    const HalfPixelDirection ray = ellipse.DirectionOf(radial.X, radial.Y);
    assert(ray.X > -(1 << 24) && ray.X < (1 << 24) && ray.Y > -(1 << 24) && ray.Y < (1 << 24));
    return ray;
}

// The GDI measures its rays from the box's centre rounded down to a pixel.
HalfPixelDirection GdiRay(const InscribedEllipse& ellipse, RasterPoint radial)
{
    const PixelRect& box = ellipse.Box;
    // A box from -5 to 0 has its centre at -3, not at the -2 of truncation, so a radial x of 997
    // becomes 2000 in half pixels.
    return {2 * (radial.X - FloorHalf(box.Left + box.Right)), 2 * (radial.Y - FloorHalf(box.Top + box.Bottom))};
}

void DrawStandIn(PixelBitmap& bitmap, const InscribedEllipse& ellipse, RasterPoint startRadial, RasterPoint endRadial,
                 std::int32_t penWidth, Pixel colour)
{
    const HalfPixelDirection start = RayThrough(ellipse, startRadial);
    const HalfPixelDirection end = RayThrough(ellipse, endRadial);
    const ArcSweep sweep(start, end);
    if (penWidth <= 1)
        DrawThinArc(bitmap, ellipse, sweep, colour);
    else
        DrawThickArc(bitmap, ellipse, sweep, start, end, penWidth, colour);
}

} // namespace

void DrawEllipseArc(PixelBitmap& bitmap, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    RasterPoint startRadial, RasterPoint endRadial, std::int32_t penWidth, const PenFootprint& pen,
                    Pixel colour, std::vector<QuarterPoint>& quarter)
{
    const auto ellipse = EllipseInBox(x1, y1, x2, y2);
    if (!ellipse)
        return;
    // The walk's work grows with the ellipse rather than the bitmap, and WalkEllipseQuarter
    // asserts the same limit on both diameters.
    const bool walkable = ellipse->DiameterX <= MaxWalkDiameter && ellipse->DiameterY <= MaxWalkDiameter &&
                          penWidth <= MaxWalkedArcPen;
    if (!walkable) {
        DrawStandIn(bitmap, *ellipse, startRadial, endRadial, penWidth, colour);
        return;
    }
    // Clears and refills the storage, so it must come before the drawing that reads it.
    WalkEllipseQuarter(ellipse->DiameterX, ellipse->DiameterY, quarter);
    // penWidth only picks the mode here; the width drawn is the footprint's own, so the caller
    // must have set the two alike.
    DrawWalkedArc(bitmap, *ellipse, quarter, GdiRay(*ellipse, startRadial), GdiRay(*ellipse, endRadial),
                  penWidth <= 1 ? nullptr : &pen, colour);
}
