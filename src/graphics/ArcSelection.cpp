#include "graphics/ArcSelection.h"

namespace {

// The sign of a + b epsilon + c epsilon^2 for an infinitesimal epsilon.
int LeadingSign(std::int64_t a, std::int64_t b, std::int64_t c)
{
    const std::int64_t first = a != 0 ? a : b != 0 ? b : c;
    return (first > 0) - (first < 0);
}

int CrossSign(const NudgedDirection& a, const NudgedDirection& b)
{
    return LeadingSign(a.X * b.Y - a.Y * b.X, a.X * b.NudgeY + a.NudgeX * b.Y - a.Y * b.NudgeX - a.NudgeY * b.X,
                       std::int64_t{a.NudgeX} * b.NudgeY - std::int64_t{a.NudgeY} * b.NudgeX);
}

int DotSign(const NudgedDirection& a, const NudgedDirection& b)
{
    return LeadingSign(a.X * b.X + a.Y * b.Y, a.X * b.NudgeX + a.NudgeX * b.X + a.Y * b.NudgeY + a.NudgeY * b.Y,
                       std::int64_t{a.NudgeX} * b.NudgeX + std::int64_t{a.NudgeY} * b.NudgeY);
}

bool IsZero(const NudgedDirection& v)
{
    return v.X == 0 && v.Y == 0 && v.NudgeX == 0 && v.NudgeY == 0;
}

} // namespace

ArcSelection::ArcSelection(const OutlineLoop& loop, NudgedDirection start, NudgedDirection end)
    : Start(start), End(end),
      WholeTurn(IsZero(start) || IsZero(end) || (CrossSign(start, end) == 0 && DotSign(start, end) > 0)),
      EndHalf(HalfTurn(end))
{
    if (WholeTurn)
        return;
    const std::size_t count = loop.Size();
    std::optional<OutlineLoop::Element> first;
    for (std::size_t i = 0; i < count; ++i) {
        const OutlineLoop::Element element = loop.At(i);
        if (Inside(element.Direction) && (!first || Earlier(element, *first))) {
            FirstInside = i;
            first = element;
        }
    }
    // A sweep that holds no element runs the other way round: from the first
    // element after the start ray through all the others, the last one before
    // the start ray left out.
    if (!FirstInside) {
        Reversed = true;
        for (std::size_t i = 0; i < count; ++i) {
            const OutlineLoop::Element element = loop.At(i);
            if (!first || Earlier(element, *first)) {
                FirstInside = i;
                first = element;
            }
        }
    }
    // Loop order from the first element breaks ties of direction.
    std::optional<OutlineLoop::Element> last;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = (*FirstInside + k) % count;
        const OutlineLoop::Element element = loop.At(i);
        if (Inside(element.Direction) && (!last || !Earlier(element, *last))) {
            LastInside = i;
            last = element;
        }
    }
}

// 0 from the start ray (included) to half a turn on, 1 from there on.
int ArcSelection::HalfTurn(const NudgedDirection& v) const
{
    const int cross = CrossSign(Start, v);
    if (cross != 0)
        return cross > 0 ? 0 : 1;
    return DotSign(Start, v) > 0 ? 0 : 1;
}

// Whether a comes strictly earlier than b counterclockwise from the start ray.
bool ArcSelection::Before(const NudgedDirection& a, const NudgedDirection& b) const
{
    const int halfA = HalfTurn(a);
    const int halfB = HalfTurn(b);
    if (halfA != halfB)
        return halfA < halfB;
    return CrossSign(a, b) > 0;
}

// Within a quarter, elements of exactly one direction come in loop order: the
// nudge only puts them on one side of a ray. Everything else goes by the
// nudged directions.
bool ArcSelection::Earlier(const OutlineLoop::Element& a, const OutlineLoop::Element& b) const
{
    const NudgedDirection wholeA{a.Direction.X, a.Direction.Y, 0, 0};
    const NudgedDirection wholeB{b.Direction.X, b.Direction.Y, 0, 0};
    if (a.Quarter == b.Quarter && !IsZero(wholeA) && !IsZero(wholeB) && CrossSign(wholeA, wholeB) == 0 &&
        DotSign(wholeA, wholeB) > 0)
        return false;
    return Before(a.Direction, b.Direction);
}

bool ArcSelection::Inside(const NudgedDirection& direction) const
{
    if (WholeTurn || Reversed)
        return true;
    const int half = HalfTurn(direction);
    return half != EndHalf ? half < EndHalf : CrossSign(direction, End) > 0;
}
