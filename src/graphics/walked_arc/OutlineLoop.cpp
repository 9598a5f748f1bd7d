#include "graphics/walked_arc/OutlineLoop.h"

namespace {

struct QuarterSide {
    int SignX, SignY;
    bool Backward;
};

// Upper right, upper left, lower left, lower right (y downward).
constexpr QuarterSide Sides[4] = {
    {1, -1, false},
    {-1, -1, true},
    {-1, 1, false},
    {1, 1, true},
};

} // namespace

OutlineLoop::Element OutlineLoop::At(std::size_t index) const
{
    const std::size_t count = Quarter.size();
    const QuarterSide& side = Sides[index / count];
    const std::size_t step = index % count;
    const QuarterPoint& point = Quarter[side.Backward ? count - 1 - step : step];
    // Directions are measured from the pixel nearest the centre on each side,
    // so that an ellipse of even size is one of odd size split in the middle:
    // a box one or two pixels across has all its pixels in the centre's
    // direction, and its arcs go by the quarters alone.
    const std::int64_t innerX = point.X - Ellipse.DiameterX % 2;
    const std::int64_t innerY = point.Y - Ellipse.DiameterY % 2;
    return {{(Ellipse.CentreX2 + side.SignX * point.X) / 2, (Ellipse.CentreY2 + side.SignY * point.Y) / 2},
            {side.SignX * innerX, side.SignY * innerY}};
}
