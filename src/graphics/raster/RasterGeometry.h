#pragma once

#include "graphics/raster/PixelFill.h"
#include "screen/PixelBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Coordinates arrive as 32-bit values; their sums and differences need 64 bits.
struct RasterPoint {
    std::int64_t X = 0;
    std::int64_t Y = 0;

    bool operator==(const RasterPoint&) const = default;
};

// Left <= x < Right, Top <= y < Bottom; empty when either side is inverted.
struct PixelRect {
    std::int64_t Left = 0;
    std::int64_t Top = 0;
    std::int64_t Right = 0;
    std::int64_t Bottom = 0;

    bool Empty() const { return Right <= Left || Bottom <= Top; }
};

inline PixelRect Intersect(const PixelRect& a, const PixelRect& b)
{
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

inline PixelRect BitmapRect(const PixelBitmap& bitmap)
{
    return {0, 0, bitmap.Width(), bitmap.Height()};
}

// Whole pixels first..last (inclusive) of a row or column; empty when first > last.
struct PixelRange {
    int First = 0;
    int Last = -1;
};

// The whole numbers in [low, high] that are also in [0, limit). The clamping
// happens before any conversion, so huge or non-finite bounds are safe.
inline PixelRange RangeWithin(double low, double high, int limit)
{
    if (!(low <= high) || high < 0 || low > limit - 1)
        return {};
    const double first = std::max(std::ceil(low), 0.0);
    const double last = std::min(std::floor(high), static_cast<double>(limit - 1));
    return {static_cast<int>(first), static_cast<int>(last)};
}

// The same for whole-number bounds.
inline PixelRange RangeWithin(std::int64_t first, std::int64_t last, int limit)
{
    if (first > last || last < 0 || first > limit - 1)
        return {};
    return {static_cast<int>(std::max<std::int64_t>(first, 0)),
            static_cast<int>(std::min<std::int64_t>(last, limit - 1))};
}

inline void PlotClipped(PixelBitmap& bitmap, std::int64_t x, std::int64_t y, Pixel colour)
{
    if (x >= 0 && y >= 0 && x < bitmap.Width() && y < bitmap.Height())
        bitmap.Row(static_cast<int>(y))[x] = colour;
}

inline void FillRowRange(PixelBitmap& bitmap, int y, PixelRange range, Pixel colour)
{
    if (range.First <= range.Last)
        FillPixels(bitmap.Row(y) + range.First, static_cast<std::size_t>(range.Last - range.First) + 1, colour);
}
