/*
 * Counts the pixels that differ between two pictures of equal size and finds the rectangle that
 * holds them.
 */
#include "gdi-compare/PictureDiff.h"

#include <algorithm>

PictureDiff ComparePictures(const RgbPicture& a, const RgbPicture& b)
{
    PictureDiff diff;
    for (int y = 0; y < a.Height; ++y) {
        for (int x = 0; x < a.Width; ++x) {
            if (a.SamePixel(b, static_cast<std::size_t>(y) * a.Width + x))
                continue;
            // Rows run downwards, so the first difference settles Top, and Bottom is the latest
            // row.
            if (diff.Identical()) {
                diff.Left = diff.Right = x;
                diff.Top = diff.Bottom = y;
            }
            ++diff.Count;
            diff.Left = std::min(diff.Left, x);
            diff.Right = std::max(diff.Right, x);
            diff.Bottom = y;
        }
    }
    return diff;
}
