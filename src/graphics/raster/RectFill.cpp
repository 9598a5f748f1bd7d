/*
 * Clips the rectangle to the bitmap first, then paints it as a single run when it spans the full
 * width, otherwise row by row.
 */
#include "graphics/raster/RectFill.h"

void FillRect(PixelBitmap& bitmap, const PixelRect& rect, Pixel colour)
{
    const PixelRect clipped = Intersect(rect, BitmapRect(bitmap));
    if (clipped.Empty())
        return;
    // Whole rows lie end to end: one run.
    if (clipped.Left == 0 && clipped.Right == bitmap.Width()) {
        FillPixels(bitmap.Row(static_cast<int>(clipped.Top)),
                   static_cast<std::size_t>(clipped.Bottom - clipped.Top) * static_cast<std::size_t>(bitmap.Width()), colour);
        return;
    }
    // Right is exclusive but a PixelRange includes its Last, so Left 2 and Right 5 give columns
    // 2..4.
    const PixelRange columns{static_cast<int>(clipped.Left), static_cast<int>(clipped.Right - 1)};
    for (auto y = static_cast<int>(clipped.Top); y < clipped.Bottom; ++y)
        FillRowRange(bitmap, y, columns, colour);
}
