/*
 * Finds a point some 1000 pixels from the box's centre in the direction of a bearing, for use as
 * an arc's radial point.
 */
#include "graphics/arcs/ArcBearing.h"

#include <cmath>

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

std::int64_t TruncatedThousandths(long double value)
{
    const long double scaled = 1000 * value;
    // Converting an infinity or NaN to an integer is undefined, hence the test before the cast.
    return std::isfinite(scaled) ? static_cast<std::int64_t>(scaled) : 0;
}

} // namespace

RasterPoint BearingRadialPoint(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, float bearing)
{
    const std::int64_t centreX = (std::int64_t{x1} + x2) / 2;
    const std::int64_t centreY = (std::int64_t{y1} + y2) / 2;
    // The rounding shows in the result: bearing 0 gives an angle just past -pi / 2, whose sine
    // scales to -999.999..., so y is truncated to -999.
    const auto angle = static_cast<float>(static_cast<long double>(bearing) * Pi / 180 - Pi / 2);
    const auto precise = static_cast<long double>(angle);
    return {centreX + TruncatedThousandths(std::cos(precise)), centreY + TruncatedThousandths(std::sin(precise))};
}
