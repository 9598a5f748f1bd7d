/*
 * Turns an arc's two rays into a first index and a length on the outline loop. Rays that are zero
 * or point the same way take the whole loop; otherwise each ray is placed by scanning the elements
 * of its own quarter, and the distance between the two places is the run.
 */
#include "graphics/walked_arc/ArcSelection.h"

#include <cassert>

namespace {

bool IsZero(HalfPixelDirection v)
{
    return v.X == 0 && v.Y == 0;
}

bool SameDirection(HalfPixelDirection a, HalfPixelDirection b)
{
    return CounterclockwiseCross(a, b) == 0 && Dot(a, b) > 0;
}

// 0 upper right, 1 upper left, 2 lower left, 3 lower right.
std::size_t QuarterOf(HalfPixelDirection ray)
{
    if (ray.Y <= 0)
        return ray.X >= 0 ? 0 : 1;
    return ray.X >= 0 ? 3 : 2;
}

// The loop index (up to Size(), one past the last) where the ray meets it.
std::size_t PlaceOf(const OutlineLoop& loop, HalfPixelDirection ray)
{
    const std::size_t quarter = QuarterOf(ray);
    const std::size_t begin = quarter * loop.QuarterSize();
    const std::size_t end = begin + loop.QuarterSize();
    for (std::size_t i = begin; i < end; ++i) {
        const std::int64_t cross = CounterclockwiseCross(ray, loop.At(i).Direction);
        if (cross > 0 || (cross == 0 && quarter < 2))
            return i;
    }
    return end;
}

} // namespace

ArcSelection::ArcSelection(const OutlineLoop& loop, HalfPixelDirection start, HalfPixelDirection end)
    : LoopSize(loop.Size()), WholeTurn(IsZero(start) || IsZero(end) || SameDirection(start, end))
{
    assert(LoopSize > 0);
    if (WholeTurn) {
        RunLength = LoopSize;
        return;
    }
    const std::size_t from = PlaceOf(loop, start);
    const std::size_t to = PlaceOf(loop, end);
    // A start place one past the last element wraps to 0 only here, so the length still counts
    // from the unwrapped place: with 40 elements, places 40 and 5 give First 0 and length 5.
    First = from % LoopSize;
    RunLength = to > from ? to - from : to + LoopSize - from;
}
