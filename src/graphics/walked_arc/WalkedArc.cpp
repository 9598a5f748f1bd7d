#include "graphics/walked_arc/WalkedArc.h"

#include "graphics/pens/WideBand.h"
#include "graphics/walked_arc/ArcSelection.h"

#include <optional>

namespace {

// The run as a one-pixel polyline, closed when whole: each element is drawn
// unless the next one is the same pixel, as a line from a point to itself
// draws nothing, and the last of an open run is left out as a line leaves
// out its end. So an outline of one pixel draws nothing.
void DrawOutline(PixelBitmap& bitmap, const OutlineLoop& loop, const ArcSelection& run, Pixel colour)
{
    const std::size_t length = run.Length();
    for (std::size_t k = 0; k < length; ++k) {
        if (k + 1 == length && !run.Whole())
            break;
        const RasterPoint p = loop.At(run.At(k)).Pixel;
        if (p != loop.At(run.At(k + 1)).Pixel)
            PlotClipped(bitmap, p.X, p.Y, colour);
    }
}

// A point whose pen stays clear of the bitmap by more than a pixel.
bool OutOfReach(const PixelBitmap& bitmap, RasterPoint point, std::int32_t width)
{
    return point.X < -width - 1 || point.Y < -width - 1 || point.X > bitmap.Width() + width ||
           point.Y > bitmap.Height() + width;
}

void DrawWithPen(PixelBitmap& bitmap, const OutlineLoop& loop, const ArcSelection& run, const PenFootprint& pen,
                 Pixel colour)
{
    // A path of one point draws nothing, however wide the pen (a pixel that
    // comes up twice is a path of two).
    if (run.Length() < 2)
        return;
    std::optional<RasterPoint> previous;
    const auto visit = [&](RasterPoint pixel) {
        if (previous == pixel)
            return;
        const bool near = !OutOfReach(bitmap, pixel, pen.Width());
        if (near)
            pen.Stamp(bitmap, pixel, colour);
        if (previous && (near || !OutOfReach(bitmap, *previous, pen.Width())))
            FillWideBand(bitmap, *previous, pixel, pen.Width(), colour);
        previous = pixel;
    };
    for (std::size_t k = 0; k < run.Length(); ++k)
        visit(loop.At(run.At(k)).Pixel);
    if (run.Whole())
        visit(loop.At(0).Pixel);
}

} // namespace

void DrawWalkedArc(PixelBitmap& bitmap, const InscribedEllipse& ellipse, const std::vector<QuarterPoint>& quarter,
                   HalfPixelDirection start, HalfPixelDirection end, const PenFootprint* pen, Pixel colour)
{
    const OutlineLoop loop(ellipse, quarter);
    const ArcSelection run(loop, start, end);
    if (pen == nullptr)
        DrawOutline(bitmap, loop, run, colour);
    else
        DrawWithPen(bitmap, loop, run, *pen, colour);
}
