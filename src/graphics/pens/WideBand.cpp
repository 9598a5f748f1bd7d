#include "graphics/pens/WideBand.h"

#include "graphics/raster/ExactArithmetic.h"
#include "graphics/raster/RectFill.h"

#include <algorithm>
#include <cmath>

namespace {

// The normal's component c * width / (2 |d|) for a direction of squared
// length d2, taken apart as floor and round-half-up of its magnitude. The
// estimate in long double is corrected by exact comparisons of squares:
// |c| width < 2^63 and 4 k^2 d2 < 2^127.
struct NormalPart {
    std::int64_t Floor;
    std::int64_t Nearest;
};

NormalPart Part(std::int64_t component, std::int32_t width, UInt128 d2)
{
    const auto c = static_cast<UInt128>(component < 0 ? -component : component);
    const UInt128 cw2 = (c * static_cast<UInt128>(width)) * (c * static_cast<UInt128>(width));
    // k <= |c| width / (2 |d|)  <=>  4 k^2 d2 <= (c width)^2
    const auto atMost = [&](std::int64_t k) { return 4 * static_cast<UInt128>(k) * static_cast<UInt128>(k) * d2 <= cw2; };
    // k - 1/2 <= |c| width / (2 |d|)  <=>  (2k - 1)^2 d2 <= (c width)^2
    const auto halfBelowAtMost = [&](std::int64_t k) {
        const auto odd = static_cast<UInt128>(2 * k - 1);
        return k <= 0 || odd * odd * d2 <= cw2;
    };
    const long double estimate = static_cast<long double>(c) * width / (2 * std::sqrt(static_cast<long double>(d2)));
    std::int64_t floor = static_cast<std::int64_t>(estimate);
    while (floor > 0 && !atMost(floor))
        --floor;
    while (atMost(floor + 1))
        ++floor;
    std::int64_t nearest = floor;
    if (halfBelowAtMost(floor + 1))
        ++nearest;
    return {floor, nearest};
}

std::int64_t Signed(std::int64_t magnitude, std::int64_t sign)
{
    return sign < 0 ? -magnitude : magnitude;
}

struct Vertex {
    std::int64_t X, Y;
};

// The quadrilateral's pixels in row y: from the leftmost crossing of a side
// (rounded up) to the rightmost one (rounded up, excluded); a side counts
// from its upper end, included, to its lower end, not.
PixelRange RowOf(const Vertex (&corners)[4], std::int64_t y, int bitmapWidth)
{
    Int128 first = 0;
    Int128 last = 0;
    int crossings = 0;
    for (int i = 0; i < 4; ++i) {
        const Vertex& a = corners[i];
        const Vertex& b = corners[(i + 1) % 4];
        if (a.Y == b.Y || y < std::min(a.Y, b.Y) || y >= std::max(a.Y, b.Y))
            continue;
        const Int128 x = CeilDiv(Int128{a.X} * (b.Y - a.Y) + Int128{y - a.Y} * (b.X - a.X), b.Y - a.Y);
        first = crossings == 0 ? x : std::min(first, x);
        last = crossings == 0 ? x : std::max(last, x);
        ++crossings;
    }
    if (crossings < 2 || last <= first || last <= 0 || first >= bitmapWidth)
        return {};
    return {static_cast<int>(std::max<Int128>(first, 0)), static_cast<int>(std::min<Int128>(last - 1, bitmapWidth - 1))};
}

} // namespace

void FillWideBand(PixelBitmap& bitmap, RasterPoint from, RasterPoint to, std::int32_t width, Pixel colour)
{
    const std::int64_t dx = to.X - from.X;
    const std::int64_t dy = to.Y - from.Y;
    if (dx == 0 && dy == 0)
        return;
    const std::int64_t before = width / 2;
    if (dy == 0) {
        FillRect(bitmap, {std::min(from.X, to.X), from.Y - before, std::max(from.X, to.X) + 1, from.Y - before + width},
                 colour);
        return;
    }
    if (dx == 0) {
        FillRect(bitmap, {from.X - before, std::min(from.Y, to.Y), from.X - before + width, std::max(from.Y, to.Y) + 1},
                 colour);
        return;
    }
    // The normal (-dy, dx) or its opposite, whichever points left.
    const std::int64_t normalX = dy > 0 ? -dy : dy;
    const std::int64_t normalY = dy > 0 ? dx : -dx;
    const UInt128 d2 = static_cast<UInt128>(Int128{dx} * dx) + static_cast<UInt128>(Int128{dy} * dy);
    const NormalPart partX = Part(normalX, width, d2);
    const NormalPart partY = Part(normalY, width, d2);
    const Vertex left{Signed(partX.Nearest, normalX), Signed(partY.Nearest, normalY)};
    const Vertex right{Signed(partX.Floor + 1, -normalX), Signed(partY.Floor + 1, -normalY)};
    const Vertex corners[4] = {{from.X + left.X, from.Y + left.Y},
                               {to.X + left.X, to.Y + left.Y},
                               {to.X + right.X, to.Y + right.Y},
                               {from.X + right.X, from.Y + right.Y}};
    const std::int64_t top = std::min({corners[0].Y, corners[1].Y, corners[2].Y, corners[3].Y});
    const std::int64_t bottom = std::max({corners[0].Y, corners[1].Y, corners[2].Y, corners[3].Y});
    const PixelRange rows = RangeWithin(top, bottom - 1, bitmap.Height());
    for (int y = rows.First; y <= rows.Last; ++y)
        FillRowRange(bitmap, y, RowOf(corners, y, bitmap.Width()), colour);
}
