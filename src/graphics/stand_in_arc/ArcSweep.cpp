#include "graphics/stand_in_arc/ArcSweep.h"

namespace {

// Counterclockwise on the screen is clockwise in the y-down coordinates, so
// these work with y turned upward.
std::int64_t Cross(ArcRay a, ArcRay b)
{
    return a.X * -b.Y - -a.Y * b.X;
}

std::int64_t Dot(ArcRay a, ArcRay b)
{
    return a.X * b.X + a.Y * b.Y;
}

// 0 when v lies less than half a turn counterclockwise from the reference
// (the reference itself included), 1 from half a turn on.
int HalfTurn(ArcRay reference, ArcRay v)
{
    const std::int64_t cross = Cross(reference, v);
    return (cross > 0 || (cross == 0 && Dot(reference, v) >= 0)) ? 0 : 1;
}

} // namespace

ArcSweep::ArcSweep(ArcRay start, ArcRay end)
    : Start(start), End(end), WholeTurn(Cross(start, end) == 0 && Dot(start, end) >= 0)
{
}

bool ArcSweep::Contains(std::int64_t x2, std::int64_t y2) const
{
    if (WholeTurn)
        return true;
    const ArcRay v{x2, y2};
    const int half = HalfTurn(Start, v);
    const int endHalf = HalfTurn(Start, End);
    if (half != endHalf)
        return half < endHalf;
    return Cross(v, End) >= 0;
}
