#include "graphics/raster/FloodFill.h"

#include "graphics/raster/PixelFill.h"


void FloodFill::FillBoundedBy(PixelBitmap& bitmap, std::int64_t x, std::int64_t y, Pixel colour)
{
    if (x < 0 || y < 0 || x >= bitmap.Width() || y >= bitmap.Height())
        return;
    Pending.clear();
    Pending.push_back({static_cast<int>(x), static_cast<int>(y)});
    while (!Pending.empty()) {
        const Seed seed = Pending.back();
        Pending.pop_back();
        Pixel* row = bitmap.Row(seed.Y);
        if (row[seed.X] == colour)
            continue;
        int left = seed.X;
        while (left > 0 && row[left - 1] != colour)
            --left;
        int right = seed.X;
        while (right + 1 < bitmap.Width() && row[right + 1] != colour)
            ++right;
        FillPixels(row + left, static_cast<std::size_t>(right - left) + 1, colour);
        if (seed.Y > 0)
            SeedRunsOfRow(bitmap, seed.Y - 1, left, right, colour);
        if (seed.Y + 1 < bitmap.Height())
            SeedRunsOfRow(bitmap, seed.Y + 1, left, right, colour);
    }
}

// One seed for each run of unpainted pixels of row y within left..right.
void FloodFill::SeedRunsOfRow(const PixelBitmap& bitmap, int y, int left, int right, Pixel colour)
{
    const Pixel* row = bitmap.Row(y);
    for (int x = left; x <= right; ++x) {
        if (row[x] != colour && (x == left || row[x - 1] == colour))
            Pending.push_back({x, y});
    }
}
