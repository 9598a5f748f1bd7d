#pragma once

#include "graphics/ellipse/EllipseWalk.h"
#include "graphics/ellipse/HalfPixelDirection.h"
#include "graphics/ellipse/InscribedEllipse.h"

#include <cstddef>
#include <vector>

// The whole outline as the GDI runs through it: the quarter walk four times,
// counterclockwise on the screen from the right end of the horizontal axis
// (upper right forward, upper left backward, lower left forward, lower right
// backward), pixels on the axes coming up in both quarters that hold them.
class OutlineLoop {
public:
    // A pixel and its direction as the GDI compares it with an arc's rays:
    // from the pixel nearest the centre on its side, whole pixels doubled.
    struct Element {
        RasterPoint Pixel;
        HalfPixelDirection Direction;
    };

    OutlineLoop(const InscribedEllipse& ellipse, const std::vector<QuarterPoint>& quarter)
        : Ellipse(ellipse), Quarter(quarter)
    {
    }

    // Quarter k holds the elements k * QuarterSize() up to (k + 1) * QuarterSize().
    std::size_t QuarterSize() const { return Quarter.size(); }
    std::size_t Size() const { return 4 * Quarter.size(); }
    Element At(std::size_t index) const;

private:
    const InscribedEllipse& Ellipse;
    const std::vector<QuarterPoint>& Quarter;
};
