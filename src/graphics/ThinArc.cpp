#include "graphics/ThinArc.h"

#include <cmath>

namespace {

// One half of the outline seen from one axis: the columns (flat parts) or the
// rows (steep parts), in doubled units. "Across" is the axis the pixel steps
// along, "Out" the one it is rounded on.
struct OutlineAxis {
    std::int64_t AcrossDiameter;
    std::int64_t OutDiameter;
    std::int64_t OutCentre2;
};

// Twice the distance from the centre to the curve on the out axis, at doubled
// offset `across` (0 <= across <= AcrossDiameter).
double OutOffset2(const OutlineAxis& axis, std::int64_t across)
{
    if (axis.AcrossDiameter == 0)
        return static_cast<double>(axis.OutDiameter);
    const double a = static_cast<double>(axis.AcrossDiameter);
    const double rest = static_cast<double>(axis.AcrossDiameter - across) * static_cast<double>(axis.AcrossDiameter + across);
    return static_cast<double>(axis.OutDiameter) * std::sqrt(rest) / a;
}

// Whether the curve is at most 45 degrees steep, seen from the across axis.
bool StepsAlongAcross(const OutlineAxis& axis, std::int64_t across, double out)
{
    const double a = static_cast<double>(axis.AcrossDiameter);
    const double b = static_cast<double>(axis.OutDiameter);
    return b * b * static_cast<double>(across) <= a * a * out;
}

// The pixel coordinate on the far side (offset >= 0) nearest centre + out / 2,
// a tie going toward the centre; the near side is its mirror image.
std::int64_t FarPixel(const OutlineAxis& axis, double out)
{
    const double tieShift = (axis.OutCentre2 % 2 == 0) ? 1.0 : 0.0;
    return FloorHalf(axis.OutCentre2) + static_cast<std::int64_t>(std::ceil((out - tieShift) / 2));
}

// Visits the pixels of the outline that step along one axis, for the
// positions `range` of that axis.
template <typename Plot>
void TraceAxis(const OutlineAxis& axis, std::int64_t acrossCentre2, PixelRange range, Plot plot)
{
    for (int position = range.First; position <= range.Last; ++position) {
        const std::int64_t offset = 2 * std::int64_t{position} - acrossCentre2;
        const std::int64_t across = offset < 0 ? -offset : offset;
        const double out = OutOffset2(axis, across);
        if (!StepsAlongAcross(axis, across, out))
            continue;
        const std::int64_t far = FarPixel(axis, out);
        plot(position, far);
        plot(position, axis.OutCentre2 - far);
    }
}

} // namespace

void DrawThinArc(PixelBitmap& bitmap, const InscribedEllipse& ellipse, const ArcSweep& sweep, Pixel colour)
{
    const auto plot = [&](std::int64_t x, std::int64_t y) {
        if (y >= 0 && y < bitmap.Height() && x >= 0 && x < bitmap.Width() &&
            sweep.Contains(ellipse.OffsetX2(x), ellipse.OffsetY2(y)))
            bitmap.Row(static_cast<int>(y))[x] = colour;
    };
    const PixelRect& box = ellipse.Box;
    TraceAxis({ellipse.DiameterX, ellipse.DiameterY, ellipse.CentreY2}, ellipse.CentreX2,
              RangeWithin(box.Left, box.Right - 1, bitmap.Width()),
              [&](int x, std::int64_t y) { plot(x, y); });
    TraceAxis({ellipse.DiameterY, ellipse.DiameterX, ellipse.CentreX2}, ellipse.CentreY2,
              RangeWithin(box.Top, box.Bottom - 1, bitmap.Height()),
              [&](int y, std::int64_t x) { plot(x, y); });
}
