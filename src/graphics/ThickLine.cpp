/*
 * Fills the line as a capsule, row by row: DrawThickLine sets up the shape, Capsule::Row finds the
 * real interval of x that a bitmap row cuts from it, and that interval is clipped to columns and
 * filled. One interval per row is enough because a capsule is convex.
 */
#include "graphics/ThickLine.h"

#include "graphics/RealSpan.h"

#include <cmath>

namespace {

// The x with low <= slope * x + offset <= high.
RealSpan LinearSpan(double slope, double offset, double low, double high)
{
    // With a slope of zero x has no say: the condition holds for the whole row or for none of it,
    // and there is nothing to divide by.
    if (slope == 0)
        return (low <= offset && offset <= high) ? RealSpan{-Unbounded, Unbounded} : RealSpan{};
    const double a = (low - offset) / slope;
    const double b = (high - offset) / slope;
    // A negative slope swaps the bounds: slope -0.5, offset 1 and limits 0 to 5 give 2 and -8, so
    // the span is -8 to 2.
    return {std::min(a, b), std::max(a, b)};
}

// The capsule: the segment A..B widened by the radius on every side.
struct Capsule {
    double AX, AY, BX, BY, Radius;
    double Length, UnitX, UnitY;

    RealSpan Row(double y) const
    {
        RealSpan span = Hull(DiscSpan(AX, AY, Radius, y), DiscSpan(BX, BY, Radius, y));
        if (Length > 0) {
            // Relative to A: along = x' ux + dy uy in [0, length],
            // across = x' uy - dy ux in [-radius, radius].
            const double dy = y - AY;
            const RealSpan along = LinearSpan(UnitX, dy * UnitY, 0, Length);
            const RealSpan across = LinearSpan(UnitY, -dy * UnitX, -Radius, Radius);
            // Both conditions must hold; the result is empty on rows that meet only a round end.
            const RealSpan band{std::max(along.Low, across.Low), std::min(along.High, across.High)};
            if (!band.Empty())
                span = Hull(span, {AX + band.Low, AX + band.High});
        }
        return span;
    }
};

} // namespace

void DrawThickLine(PixelBitmap& bitmap, RasterPoint from, RasterPoint to, std::int32_t width, Pixel colour)
{
    // A horizontal line at y = 10 with width 4 then covers 7.5 to 11.5, rows 8 to 11; unshifted it
    // would take 8 to 12, five rows.
    const double sampleShift = width % 2 == 0 ? 0.5 : 0.0;
    Capsule capsule{};
    capsule.AX = static_cast<double>(from.X) - sampleShift;
    capsule.AY = static_cast<double>(from.Y) - sampleShift;
    capsule.BX = static_cast<double>(to.X) - sampleShift;
    capsule.BY = static_cast<double>(to.Y) - sampleShift;
    capsule.Radius = width / 2.0;
    capsule.Length = std::hypot(capsule.BX - capsule.AX, capsule.BY - capsule.AY);
    // Equal end points keep the zero unit vector and skip the division, so Row uses the discs
    // alone and the line becomes a round dot.
    if (capsule.Length > 0) {
        capsule.UnitX = (capsule.BX - capsule.AX) / capsule.Length;
        capsule.UnitY = (capsule.BY - capsule.AY) / capsule.Length;
    }
    const PixelRange rows = RangeWithin(std::min(capsule.AY, capsule.BY) - capsule.Radius,
                                        std::max(capsule.AY, capsule.BY) + capsule.Radius, bitmap.Height());
    for (int y = rows.First; y <= rows.Last; ++y) {
        const RealSpan span = capsule.Row(y);
        FillRowRange(bitmap, y, RangeWithin(span.Low, span.High, bitmap.Width()), colour);
    }
}
