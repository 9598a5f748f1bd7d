#pragma once

#include "graphics/EllipseWalk.h"
#include "graphics/InscribedEllipse.h"

#include <cstddef>
#include <vector>

// A direction from the centre as the GDI compares it with an arc's rays: whole
// offsets plus an infinitesimal nudge (Nudge times epsilon) that decides the
// pixels lying exactly on a ray.
struct NudgedDirection {
    std::int64_t X = 0;  // y upward
    std::int64_t Y = 0;
    int NudgeX = 0;
    int NudgeY = 0;
};

// The whole outline as the GDI runs through it: the quarter walk four times,
// counterclockwise on the screen from the right end of the horizontal axis
// (upper right forward, upper left backward, lower left forward, lower right
// backward), pixels on the axes coming up in both quarters that hold them.
class OutlineLoop {
public:
    struct Element {
        RasterPoint Pixel;
        NudgedDirection Direction;
        int Quarter;  // 0 upper right, 1 upper left, 2 lower left, 3 lower right
    };

    OutlineLoop(const InscribedEllipse& ellipse, const std::vector<QuarterPoint>& quarter)
        : Ellipse(ellipse), Quarter(quarter)
    {
    }

    std::size_t Size() const { return 4 * Quarter.size(); }
    Element At(std::size_t index) const;

private:
    const InscribedEllipse& Ellipse;
    const std::vector<QuarterPoint>& Quarter;
};
