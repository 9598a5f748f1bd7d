#pragma once

#include "graphics/raster/RasterGeometry.h"

#include <cstdint>
#include <vector>

// GDI's border flood fill where the border and the fill are the same colour:
// paints every pixel that can be reached from the seed through left, right,
// upper and lower neighbours without crossing a pixel of `colour`. A seed of
// that colour, or outside the bitmap, paints nothing. Painted pixels become
// border themselves, so each pixel is painted at most once and at most two
// seeds per pixel are ever stacked: time and memory are bounded by the
// bitmap's size. The seed stack is kept between fills for reuse.
class FloodFill {
public:
    void FillBoundedBy(PixelBitmap& bitmap, std::int64_t x, std::int64_t y, Pixel colour);

private:
    struct Seed {
        int X;
        int Y;
    };
    std::vector<Seed> Pending;

    void SeedRunsOfRow(const PixelBitmap& bitmap, int y, int left, int right, Pixel colour);
};
