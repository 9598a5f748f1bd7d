#pragma once

#include "graphics/ellipse/HalfPixelDirection.h"

// The directions from an ellipse's own centre swept counterclockwise on the
// screen (the default direction of GDI's Arc) from the start ray to the end
// ray, both included. Rays of the same direction sweep the whole turn. Rays
// stay below 2^24 in magnitude and the directions tested below 2^36, so the
// test is exact integer arithmetic.
class ArcSweep {
public:
    ArcSweep(HalfPixelDirection start, HalfPixelDirection end);

    bool Full() const { return WholeTurn; }
    bool Contains(HalfPixelDirection direction) const;

private:
    HalfPixelDirection Start;
    HalfPixelDirection End;
    bool WholeTurn;
};
