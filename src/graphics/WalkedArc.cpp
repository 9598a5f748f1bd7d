/*
 * Draws an arc from a ready quarter walk: the quarter is read as a full loop, an ArcSelection
 * picks the elements between the two rays, and these are either set as single pixels or joined up
 * by a wide pen. The loop refers to the ellipse and the quarter without copying them, so both must
 * stay unchanged while drawing.
 */
#include "graphics/WalkedArc.h"

#include "graphics/ArcSelection.h"
#include "graphics/WideBand.h"

#include <optional>

namespace {

bool SamePixel(RasterPoint a, RasterPoint b)
{
    return a.X == b.X && a.Y == b.Y;
}

void DrawOutline(PixelBitmap& bitmap, const OutlineLoop& loop, const ArcSelection& selection, Pixel colour)
{
    std::optional<RasterPoint> left;
    if (!selection.Whole()) {
        if (!selection.Last())
            return;
        // Kept as a pixel rather than an index, since a pixel on an axis comes up in two quarters
        // and its twin would otherwise paint it.
        left = loop.At(*selection.Last()).Pixel;
    }
    for (std::size_t i = 0; i < loop.Size(); ++i) {
        const OutlineLoop::Element element = loop.At(i);
        const RasterPoint& p = element.Pixel;
        if (p.X < 0 || p.Y < 0 || p.X >= bitmap.Width() || p.Y >= bitmap.Height())
            continue;
        if (selection.Inside(element.Direction) && !(left && SamePixel(p, *left)))
            bitmap.Row(static_cast<int>(p.Y))[p.X] = colour;
    }
}

// A point whose pen stays clear of the bitmap by more than a pixel.
bool OutOfReach(const PixelBitmap& bitmap, RasterPoint point, std::int32_t width)
{
    return point.X < -width - 1 || point.Y < -width - 1 || point.X > bitmap.Width() + width ||
           point.Y > bitmap.Height() + width;
}

void DrawWithPen(PixelBitmap& bitmap, const OutlineLoop& loop, const ArcSelection& selection, const PenFootprint& pen,
                 Pixel colour)
{
    std::size_t first = 0;
    // Needs a loop that is not empty, or the unsigned subtraction wraps; DrawWalkedArc returns
    // early in that case.
    std::size_t last = loop.Size() - 1;
    if (!selection.Whole()) {
        // A path of one point draws nothing, however wide the pen (a pixel
        // that comes up twice is a path of two).
        if (!selection.First() || *selection.First() == *selection.Last())
            return;
        first = *selection.First();
        // The path runs up to and including this element, which DrawOutline leaves out.
        last = *selection.Last();
    }
    std::optional<RasterPoint> previous;
    const auto visit = [&](RasterPoint pixel) {
        if (previous && SamePixel(*previous, pixel))
            return;
        const bool near = !OutOfReach(bitmap, pixel, pen.Width());
        if (near)
            pen.Stamp(bitmap, pixel, colour);
        // One end in reach is enough to draw. Neighbours in a quarter are at most one pixel apart,
        // so a band with both ends out of reach cannot touch the bitmap.
        if (previous && (near || !OutOfReach(bitmap, *previous, pen.Width())))
            FillWideBand(bitmap, *previous, pixel, pen.Width(), colour);
        previous = pixel;
    };
    for (std::size_t k = 0; k < loop.Size(); ++k) {
        // The path may run past the loop's end: with 40 elements, first 35 and last 4, it visits
        // 35 to 39 and then 0 to 4.
        const std::size_t i = (first + k) % loop.Size();
        const OutlineLoop::Element element = loop.At(i);
        if (selection.Inside(element.Direction))
            visit(element.Pixel);
        if (i == last)
            break;
    }
    // Closes the ring with a band back to the start; visit ignores the call when that pixel is the
    // one it drew last.
    if (selection.Whole())
        visit(loop.At(0).Pixel);
}

} // namespace

void DrawWalkedArc(PixelBitmap& bitmap, const InscribedEllipse& ellipse, const std::vector<QuarterPoint>& quarter,
                   NudgedDirection start, NudgedDirection end, const PenFootprint* pen, Pixel colour)
{
    if (quarter.empty())
        return;
    const OutlineLoop loop(ellipse, quarter);
    const ArcSelection selection(loop, start, end);
    if (pen == nullptr)
        DrawOutline(bitmap, loop, selection, colour);
    else
        DrawWithPen(bitmap, loop, selection, *pen, colour);
}
