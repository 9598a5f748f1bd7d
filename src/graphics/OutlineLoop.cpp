#include "graphics/OutlineLoop.h"

namespace {

struct QuarterSide {
    int SignX, SignY;  // y upward
    bool Backward;
    int NudgeX, NudgeY;
};

// Where a pixel lies exactly on a ray, the GDI counts it past the ray in the
// upper right quarter and short of it everywhere else.
constexpr QuarterSide Sides[4] = {
    {1, 1, false, -1, 1},
    {-1, 1, true, -2, -1},
    {-1, -1, false, -2, -1},
    {1, -1, true, -2, -1},
};

} // namespace

OutlineLoop::Element OutlineLoop::At(std::size_t index) const
{
    const std::size_t count = Quarter.size();
    const auto quarter = static_cast<int>(index / count);
    const QuarterSide& side = Sides[quarter];
    const std::size_t step = index % count;
    const QuarterPoint& point = Quarter[side.Backward ? count - 1 - step : step];
    // Directions are measured from the pixel nearest the centre on each side,
    // so that an ellipse of even size is one of odd size split in the middle.
    const std::int64_t innerX = point.X - Ellipse.DiameterX % 2;
    const std::int64_t innerY = point.Y - Ellipse.DiameterY % 2;
    Element element;
    element.Pixel = {(Ellipse.CentreX2 + side.SignX * point.X) / 2, (Ellipse.CentreY2 - side.SignY * point.Y) / 2};
    element.Direction = {side.SignX * innerX / 2, side.SignY * innerY / 2, side.NudgeX, side.NudgeY};
    element.Quarter = quarter;
    return element;
}
