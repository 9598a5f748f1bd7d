#include "graphics/raster/ThinLine.h"

namespace {

std::uint64_t Magnitude(std::int64_t value)
{
    return static_cast<std::uint64_t>(value < 0 ? -value : value);
}

// The line in terms of its major axis (one pixel per step) and minor axis.
struct AxisLine {
    std::int64_t MajorStart;
    std::int64_t MinorStart;
    std::int64_t MajorDelta;
    std::int64_t MinorDelta;
};

// The minor coordinate of the pixel at major coordinate m. Offsets are below
// 2^32 in magnitude, so their product fits 64 bits unsigned.
std::int64_t MinorAt(const AxisLine& line, std::int64_t m)
{
    const std::uint64_t run = Magnitude(line.MajorDelta);
    const std::uint64_t product = Magnitude(m - line.MajorStart) * Magnitude(line.MinorDelta);
    std::uint64_t steps = product / run;
    const std::uint64_t twiceRest = 2 * (product % run);
    // A tie goes to the smaller coordinate: down in magnitude when the line
    // climbs in that coordinate, up when it falls.
    if (twiceRest > run || (twiceRest == run && line.MinorDelta < 0))
        ++steps;
    const auto offset = static_cast<std::int64_t>(steps);
    return line.MinorDelta < 0 ? line.MinorStart - offset : line.MinorStart + offset;
}

template <typename Plot>
void DrawAlongMajor(const AxisLine& line, int majorLimit, Plot plot)
{
    // Major coordinates from the start (included) to the end (excluded).
    const std::int64_t end = line.MajorStart + line.MajorDelta;
    const PixelRange range = line.MajorDelta > 0 ? RangeWithin(line.MajorStart, end - 1, majorLimit)
                                                 : RangeWithin(end + 1, line.MajorStart, majorLimit);
    for (int m = range.First; m <= range.Last; ++m)
        plot(m, MinorAt(line, m));
}

} // namespace

void DrawThinLine(PixelBitmap& bitmap, RasterPoint from, RasterPoint to, Pixel colour)
{
    const std::int64_t dx = to.X - from.X;
    const std::int64_t dy = to.Y - from.Y;
    if (dx == 0 && dy == 0)
        return;
    if (Magnitude(dx) >= Magnitude(dy)) {
        DrawAlongMajor({from.X, from.Y, dx, dy}, bitmap.Width(),
                       [&](int x, std::int64_t y) { PlotClipped(bitmap, x, y, colour); });
    } else {
        DrawAlongMajor({from.Y, from.X, dy, dx}, bitmap.Height(),
                       [&](int y, std::int64_t x) { PlotClipped(bitmap, x, y, colour); });
    }
}
