#pragma once

#include <cmath>
#include <limits>

constexpr double Unbounded = std::numeric_limits<double>::infinity();

// A closed interval of real coordinates along one row; empty when Low > High.
struct RealSpan {
    double Low = 1;
    double High = 0;

    bool Empty() const { return !(Low <= High); }
};

// Where the disc of `radius` around (centreX, centreY) crosses the line at
// height y.
inline RealSpan DiscSpan(double centreX, double centreY, double radius, double y)
{
    const double dy = y - centreY;
    if (std::fabs(dy) > radius)
        return {};
    const double half = std::sqrt((radius - dy) * (radius + dy));
    return {centreX - half, centreX + half};
}
