#pragma once

#include "graphics/OutlineLoop.h"

#include <cstddef>
#include <optional>

// Which elements of the outline loop the GDI's Arc draws: those whose
// direction lies counterclockwise from the start ray and short of the end ray
// (rays from the centre the GDI takes, through the radial points), except the
// last of them in that order, as a line leaves out its end point. When no
// element lies between the rays, every element counts, in the order from the
// start ray, so only the one just short of it is left out. Rays of the same
// direction draw the whole loop. Exact: offsets stay below 2^12 and the
// rays below 2^12 in magnitude; all directions have y upward.
class ArcSelection {
public:
    ArcSelection(const OutlineLoop& loop, NudgedDirection start, NudgedDirection end);

    bool Whole() const { return WholeTurn; }
    bool Inside(const NudgedDirection& direction) const;

    // The first and the last element inside, in the order from the start ray
    // (elements in the same direction in loop order); set unless Whole.
    std::optional<std::size_t> First() const { return FirstInside; }
    std::optional<std::size_t> Last() const { return LastInside; }

private:
    NudgedDirection Start;
    NudgedDirection End;
    bool WholeTurn;
    int EndHalf;
    bool Reversed = false;
    std::optional<std::size_t> FirstInside;
    std::optional<std::size_t> LastInside;

    bool Before(const NudgedDirection& a, const NudgedDirection& b) const;
    bool Earlier(const OutlineLoop::Element& a, const OutlineLoop::Element& b) const;
    int HalfTurn(const NudgedDirection& v) const;
};
