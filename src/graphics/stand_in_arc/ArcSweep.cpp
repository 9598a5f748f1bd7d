#include "graphics/stand_in_arc/ArcSweep.h"

namespace {

// 0 when v lies less than half a turn counterclockwise from the reference
// (the reference itself included), 1 from half a turn on.
int HalfTurn(HalfPixelDirection reference, HalfPixelDirection v)
{
    const std::int64_t cross = CounterclockwiseCross(reference, v);
    return (cross > 0 || (cross == 0 && Dot(reference, v) >= 0)) ? 0 : 1;
}

} // namespace

ArcSweep::ArcSweep(HalfPixelDirection start, HalfPixelDirection end)
    : Start(start), End(end), WholeTurn(CounterclockwiseCross(start, end) == 0 && Dot(start, end) >= 0)
{
}

bool ArcSweep::Contains(HalfPixelDirection direction) const
{
    if (WholeTurn)
        return true;
    const int half = HalfTurn(Start, direction);
    const int endHalf = HalfTurn(Start, End);
    if (half != endHalf)
        return half < endHalf;
    return CounterclockwiseCross(direction, End) >= 0;
}
