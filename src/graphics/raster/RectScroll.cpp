/*
 * Scrolls a rectangle in place by moving the content that stays inside it, then filling the strips
 * left behind with 0. The move must come first, because those strips still hold source pixels.
 */
#include "graphics/raster/RectScroll.h"

#include "graphics/raster/BlockMove.h"
#include "graphics/raster/RectFill.h"

#include <algorithm>

namespace {

struct Interval {
    std::int64_t Begin;
    std::int64_t End;
};

// Where the shifted content lands along one axis of [begin, end).
Interval Destination(std::int64_t begin, std::int64_t end, std::int64_t shift)
{
    // For 0..10 a shift of 3 gives 3..10 and -3 gives 0..7; 10 or more either way gives an empty
    // interval, which MoveBlock ignores.
    return {begin + std::max<std::int64_t>(shift, 0), end + std::min<std::int64_t>(shift, 0)};
}

// What the shift leaves behind, kept inside [begin, end) however large it is.
Interval Uncovered(std::int64_t begin, std::int64_t end, std::int64_t shift)
{
    if (shift < 0)
        return {std::max(end + shift, begin), end};
    return {begin, std::min(begin + shift, end)};
}

} // namespace

void ScrollRect(PixelBitmap& bitmap, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                std::int32_t dx, std::int32_t dy)
{
    // Widened before adding 1, which would overflow 32 bits at the largest x2 or y2.
    const std::int64_t left = x1, top = y1, right = std::int64_t{x2} + 1, bottom = std::int64_t{y2} + 1;
    if ((dx == 0 && dy == 0) || right <= left || bottom <= top)
        return;
    const Interval columns = Destination(left, right, dx);
    const Interval rows = Destination(top, bottom, dy);
    MoveBlock(bitmap, {columns.Begin, rows.Begin, columns.End, rows.End}, dx, dy);
    if (dx != 0) {
        const Interval strip = Uncovered(left, right, dx);
        FillRect(bitmap, {strip.Begin, top, strip.End, bottom}, 0);
    }
    // After a diagonal shift the two strips share a corner, which is simply cleared twice.
    if (dy != 0) {
        const Interval strip = Uncovered(top, bottom, dy);
        FillRect(bitmap, {left, strip.Begin, right, strip.End}, 0);
    }
}
