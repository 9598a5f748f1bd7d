#pragma once

#include "graphics/ellipse/EllipseWalk.h"
#include "graphics/raster/RasterGeometry.h"

#include <cstdint>
#include <vector>

// The pixels a round pen `width` (>= 2) pixels wide covers when it touches
// one point: the GDI's filled ellipse in the box from (x - width div 2,
// y - width div 2), width pixels square, every row from the outline's left
// pixel to its right one. Pens up to MaxWalkDiameter wide keep their rows
// (built once per width, storage reused); wider ones take the disc of radius
// width / 2 row by row, a close stand-in.
class PenFootprint {
public:
    void SetWidth(std::int32_t width);
    std::int32_t Width() const { return PenWidth; }

    // The pixels of the pen at the point in bitmap row y, left to right;
    // empty when the row misses it.
    PixelRange RowAt(RasterPoint point, int y, int bitmapWidth) const;
    // Paints the pen at the point, clipped.
    void Stamp(PixelBitmap& bitmap, RasterPoint point, Pixel colour) const;

private:
    std::int32_t PenWidth = 0;
    // Per row from the top of the box, the left and right column offsets
    // from the point; Left > Right for a row without pixels.
    struct RowSpan {
        std::int64_t Left, Right;
    };
    std::vector<RowSpan> Rows;
    std::vector<QuarterPoint> Quarter;
};
