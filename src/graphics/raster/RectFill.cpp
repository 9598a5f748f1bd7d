/*
 * Clips first, so the casts to int fit and the loop visits bitmap rows only, however large the
 * rectangle is.
 */
#include "graphics/raster/RectFill.h"

void FillRect(PixelBitmap& bitmap, const PixelRect& rect, Pixel colour)
{
    const PixelRect clipped = Intersect(rect, BitmapRect(bitmap));
    if (clipped.Empty())
        return;
    const PixelRange columns{static_cast<int>(clipped.Left), static_cast<int>(clipped.Right - 1)};
    for (auto y = static_cast<int>(clipped.Top); y < clipped.Bottom; ++y)
        FillRowRange(bitmap, y, columns, colour);
}
