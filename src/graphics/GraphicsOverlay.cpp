/*
 * Carries out the drawing commands on one bitmap, passing their coordinates on unclipped to the
 * raster routines together with the current pen. Pen and move commands alter only the stored
 * state, which later drawing reads. Drawing commands set the changed flag even when nothing
 * visible came of them, and TakeChanged hands that flag to its caller once.
 */
#include "graphics/GraphicsOverlay.h"

#include "graphics/arcs/ArcBearing.h"
#include "graphics/arcs/EllipseArc.h"
#include "graphics/pens/ThickLine.h"
#include "graphics/raster/RectFill.h"
#include "graphics/raster/RectScroll.h"
#include "graphics/raster/ThinLine.h"
#include "screen/ScreenGeometry.h"

GraphicsOverlay::GraphicsOverlay() : Bitmap(TextBitmapWidth, TextBitmapHeight) {}

int GraphicsOverlay::GraphicsWidth() const
{
    return Bitmap.Width();
}

int GraphicsOverlay::GraphicsHeight() const
{
    return Bitmap.Height();
}

void GraphicsOverlay::GfxClear(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    // An inverted rectangle is empty.
    FillRect(Bitmap, {x1, y1, x2, y2}, 0);
    Changed = true;
}

void GraphicsOverlay::GfxInk(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::int32_t width)
{
    State.PenColour = {red, green, blue};
    // A negative width keeps the old one while the colour still changes; zero is stored and drawn
    // like one.
    if (width >= 0)
        State.PenWidth = width;
}

void GraphicsOverlay::GfxLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    // Going through the pen position leaves the pen at (x2, y2), so a following GfxDrawTo carries
    // on from there.
    GfxMoveTo(x1, y1);
    GfxDrawTo(x2, y2);
}

void GraphicsOverlay::GfxPlot(std::int32_t x, std::int32_t y)
{
    PlotClipped(Bitmap, x, y, PenPixel());
    Changed = true;
}

void GraphicsOverlay::GfxArc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, float startBearing,
                             float endBearing)
{
    // GDI's Arc runs counterclockwise from its first radial point to its
    // second; on the screen that is clockwise from the start bearing to the end
    // bearing when the end bearing's point comes first.
    const RasterPoint first = BearingRadialPoint(x1, y1, x2, y2, endBearing);
    // For bearings 0 to 90, first lies to the right of the centre and second above it, and
    // counterclockwise between them is the upper right quarter. Equal bearings give equal rays and
    // so the whole ellipse.
    const RasterPoint second = BearingRadialPoint(x1, y1, x2, y2, startBearing);
    DrawEllipseArc(Bitmap, x1, y1, x2, y2, first, second, State.PenWidth, WidePen(), PenPixel(), OutlineQuarter);
    Changed = true;
}

void GraphicsOverlay::GfxFill(std::int32_t x, std::int32_t y)
{
    Filler.FillBoundedBy(Bitmap, x, y, PenPixel());
    Changed = true;
}

void GraphicsOverlay::GfxMoveTo(std::int32_t x, std::int32_t y)
{
    State.PenPosition = {x, y};
}

void GraphicsOverlay::GfxDrawTo(std::int32_t x, std::int32_t y)
{
    const RasterPoint from{State.PenPosition.X, State.PenPosition.Y};
    const RasterPoint to{x, y};
    if (State.PenWidth <= 1)
        DrawThinLine(Bitmap, from, to, PenPixel());
    else
        DrawThickLine(Bitmap, WidePen(), from, to, PenPixel());
    // The end is kept unclipped, so the next line starts from the true point even when that lies
    // off the layer.
    State.PenPosition = {x, y};
    Changed = true;
}

void GraphicsOverlay::GfxScroll(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t dx,
                                std::int32_t dy)
{
    ScrollRect(Bitmap, x1, y1, x2, y2, dx, dy);
    Changed = true;
}

const PenFootprint& GraphicsOverlay::WidePen()
{
    // GfxInk only records the width; the footprint follows here, when it is needed. For thin pens
    // it keeps an older width, which goes unread because DrawEllipseArc then passes no footprint
    // on.
    if (State.PenWidth > 1)
        Pen.SetWidth(State.PenWidth);
    return Pen;
}

bool GraphicsOverlay::TakeChanged()
{
    const bool changed = Changed;
    Changed = false;
    return changed;
}
