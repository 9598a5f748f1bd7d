#include "graphics/raster/FloodFill.h"

#include "graphics/raster/PixelFill.h"

#include <algorithm>
#include <iterator>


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
        // The run reaches to the nearest pixels of the colour either side.
        // The library's search is unrolled: a plain loop here ran a quarter
        // slower in some builds than in others, by where the linker put it.
        const auto before = std::find(std::make_reverse_iterator(row + seed.X), std::make_reverse_iterator(row), colour);
        const int left = static_cast<int>(before.base() - row);
        const int right = static_cast<int>(std::find(row + seed.X + 1, row + bitmap.Width(), colour) - row) - 1;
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
        // Testing x == left first keeps row[x - 1] from being read before the row's start when
        // left is 0.
        if (row[x] != colour && (x == left || row[x - 1] == colour))
            Pending.push_back({x, y});
    }
}
