#include "graphics/walked_arc/ArcSelection.h"

#include <cassert>

namespace {

std::int64_t Cross(const LoopDirection& a, const LoopDirection& b)
{
    return a.X * b.Y - a.Y * b.X;
}

bool IsZero(const LoopDirection& v)
{
    return v.X == 0 && v.Y == 0;
}

bool SameDirection(const LoopDirection& a, const LoopDirection& b)
{
    return Cross(a, b) == 0 && a.X * b.X + a.Y * b.Y > 0;
}

// 0 upper right, 1 upper left, 2 lower left, 3 lower right.
std::size_t QuarterOf(const LoopDirection& ray)
{
    if (ray.Y >= 0)
        return ray.X >= 0 ? 0 : 1;
    return ray.X >= 0 ? 3 : 2;
}

// The loop index (up to Size(), one past the last) where the ray meets it.
std::size_t PlaceOf(const OutlineLoop& loop, const LoopDirection& ray)
{
    const std::size_t quarter = QuarterOf(ray);
    const std::size_t begin = quarter * loop.QuarterSize();
    const std::size_t end = begin + loop.QuarterSize();
    for (std::size_t i = begin; i < end; ++i) {
        const std::int64_t cross = Cross(ray, loop.At(i).Direction);
        if (cross > 0 || (cross == 0 && quarter < 2))
            return i;
    }
    return end;
}

} // namespace

ArcSelection::ArcSelection(const OutlineLoop& loop, LoopDirection start, LoopDirection end)
    : LoopSize(loop.Size()), WholeTurn(IsZero(start) || IsZero(end) || SameDirection(start, end))
{
    assert(LoopSize > 0);
    if (WholeTurn) {
        RunLength = LoopSize;
        return;
    }
    const std::size_t from = PlaceOf(loop, start);
    const std::size_t to = PlaceOf(loop, end);
    First = from % LoopSize;
    RunLength = to > from ? to - from : to + LoopSize - from;
}
