#pragma once

#include <cstdint>

// A direction from an ellipse's centre, in half pixels (the doubled units of
// InscribedEllipse, where a centre between two pixels is whole), y growing
// downward as on the screen. Each caller says which centre it is measured
// from.
struct HalfPixelDirection {
    std::int64_t X = 0;
    std::int64_t Y = 0;
};

// Positive when b lies less than half a turn counterclockwise of a on the
// screen, negative when clockwise, 0 when they are parallel. Exact while the
// products of components fit 63 bits.
inline std::int64_t CounterclockwiseCross(HalfPixelDirection a, HalfPixelDirection b)
{
    return a.Y * b.X - a.X * b.Y;
}

inline std::int64_t Dot(HalfPixelDirection a, HalfPixelDirection b)
{
    return a.X * b.X + a.Y * b.Y;
}
