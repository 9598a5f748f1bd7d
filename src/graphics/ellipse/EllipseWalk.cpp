/*
 * Walks a quarter of the ellipse's outline from the right end of the horizontal axis toward the
 * vertical one, in half-pixel offsets, taking at each step the neighbour with the smallest integer
 * error. For a = b = 5 it yields (5, 1), (3, 3), (1, 5).
 */
#include "graphics/ellipse/EllipseWalk.h"

#include <cassert>
#include <cstdlib>

void WalkEllipseQuarter(std::int64_t a, std::int64_t b, std::vector<QuarterPoint>& points)
{
    assert(a >= 0 && b >= 0 && a <= MaxWalkDiameter && b <= MaxWalkDiameter);
    points.clear();
    const std::int64_t aa = a * a;
    const std::int64_t bb = b * b;
    // Zero on the curve, negative inside and positive outside. The terms grow with the fourth
    // power of the diameters, so raising their limit brings 64-bit overflow nearer.
    const auto error = [&](std::int64_t x, std::int64_t y) { return bb * x * x + aa * y * y - aa * bb; };
    std::int64_t x = a;
    std::int64_t y = b % 2;
    points.push_back({x, y});
    while (x > 0) {
        if (x == 1) {
            // Another step inward would cross the axis, so only upward steps that stay within the
            // curve remain.
            if (error(1, y + 2) > 0)
                break;
            y += 2;
        } else {
            const QuarterPoint moves[] = {{x - 2, y + 2}, {x, y + 2}, {x - 2, y}};
            const QuarterPoint* best = &moves[0];
            for (const QuarterPoint& move : moves) {
                // A tie keeps the earlier move, the diagonal before the straight ones.
                if (std::llabs(error(move.X, move.Y)) < std::llabs(error(best->X, best->Y)))
                    best = &move;
            }
            x = best->X;
            y = best->Y;
        }
        points.push_back({x, y});
    }
}
