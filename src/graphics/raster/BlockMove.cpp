/*
 * Clips a move to the pixels it can serve, then copies row by row in an order that reads each
 * source row before it is overwritten.
 */
#include "graphics/raster/BlockMove.h"

#include <cstring>

void MoveBlock(PixelBitmap& bitmap, const PixelRect& destination, std::int64_t dx, std::int64_t dy)
{
    const PixelRect whole = BitmapRect(bitmap);
    // The bitmap shifted by the move: a target pixel inside it has its source in the bitmap.
    const PixelRect sourceInBitmap{whole.Left + dx, whole.Top + dy, whole.Right + dx, whole.Bottom + dy};
    const PixelRect target = Intersect(Intersect(destination, whole), sourceInBitmap);
    if (target.Empty() || (dx == 0 && dy == 0))
        return;
    const auto width = static_cast<std::size_t>(target.Right - target.Left);
    const auto moveRow = [&](std::int64_t y) {
        Pixel* to = bitmap.Row(static_cast<int>(y)) + target.Left;
        const Pixel* from = bitmap.Row(static_cast<int>(y - dy)) + (target.Left - dx);
        // With dy = 0 both ranges share a row and may overlap, which memmove allows.
        std::memmove(to, from, width * sizeof(Pixel));
    };
    // Moving down reads rows that later steps overwrite, so go bottom-up then.
    if (dy > 0) {
        for (std::int64_t y = target.Bottom - 1; y >= target.Top; --y)
            moveRow(y);
    } else {
        for (std::int64_t y = target.Top; y < target.Bottom; ++y)
            moveRow(y);
    }
}
