#include "graphics/stand_in_arc/ThinArc.h"

#include <cmath>
#include <cstdlib>

namespace {

// One axis's view of the outline, in doubled units: positions step along the
// across axis, and for each the pixel is rounded on the out axis. Only the
// quarter with offsets >= 0 is worked out; the rest are its mirror images.
class OutlineAxis {
public:
    OutlineAxis(std::int64_t acrossDiameter, std::int64_t outDiameter, std::int64_t outCentre2)
        : AcrossDiameter(acrossDiameter), OutDiameter(outDiameter), OutCentre2(outCentre2)
    {
        const auto a = static_cast<double>(acrossDiameter);
        const auto b = static_cast<double>(outDiameter);
        FlatLimit = acrossDiameter == 0 ? 0.0 : a * a / std::sqrt(a * a + b * b);
        // Offsets have the parity of the diameter: the middle position is 0
        // when it is even and falls between two positions when it is odd.
        auto last = static_cast<std::int64_t>(FlatLimit);
        if ((last - acrossDiameter) % 2 != 0)
            --last;
        LastFlat = last;
    }

    // Twice the distance from the centre to the curve on the out axis at
    // doubled offset `across` (0 <= across <= AcrossDiameter).
    double OutOffset(std::int64_t across) const
    {
        if (AcrossDiameter == 0)
            return static_cast<double>(OutDiameter);
        const auto a = static_cast<double>(AcrossDiameter);
        const double rest = static_cast<double>(AcrossDiameter - across) * static_cast<double>(AcrossDiameter + across);
        return static_cast<double>(OutDiameter) * std::sqrt(rest) / a;
    }

    // The curve is at most 45 degrees steep, seen from this axis, up to the
    // offset FlatLimit.
    bool Flat(std::int64_t across) const { return static_cast<double>(across) <= FlatLimit; }
    bool HasFlatPart() const { return LastFlat >= 0; }
    std::int64_t LastFlatOffset() const { return LastFlat; }
    double FlatEnd() const { return FlatLimit; }

    // The pixel on the far side (offset >= 0) nearest the centre plus out / 2,
    // a tie going toward the centre; the near side is its mirror image.
    std::int64_t FarPixel(double out) const
    {
        const double tieShift = OutCentre2 % 2 == 0 ? 1.0 : 0.0;
        return FloorHalf(OutCentre2) + static_cast<std::int64_t>(std::ceil((out - tieShift) / 2));
    }
    std::int64_t NearPixel(std::int64_t far) const { return OutCentre2 - far; }

private:
    std::int64_t AcrossDiameter;
    std::int64_t OutDiameter;
    std::int64_t OutCentre2;
    double FlatLimit;
    std::int64_t LastFlat;
};

// Visits the outline's pixels that step along one axis, at the positions
// `range` of that axis: those in the flat part, or all of them when the other
// axis has no flat part to draw the rest.
template <typename Plot>
void TraceAxis(const OutlineAxis& axis, std::int64_t acrossCentre2, PixelRange range, bool everywhere, Plot plot)
{
    for (int position = range.First; position <= range.Last; ++position) {
        const std::int64_t across = std::abs(2 * std::int64_t{position} - acrossCentre2);
        if (!everywhere && !axis.Flat(across))
            continue;
        const std::int64_t far = axis.FarPixel(axis.OutOffset(across));
        plot(position, far);
        plot(position, axis.NearPixel(far));
    }
}

} // namespace

void DrawThinArc(PixelBitmap& bitmap, const InscribedEllipse& ellipse, const ArcSweep& sweep, Pixel colour)
{
    const auto plot = [&](std::int64_t x, std::int64_t y) {
        if (y >= 0 && y < bitmap.Height() && x >= 0 && x < bitmap.Width() &&
            sweep.Contains(ellipse.DirectionOf(x, y)))
            bitmap.Row(static_cast<int>(y))[x] = colour;
    };
    const PixelRect& box = ellipse.Box;
    const OutlineAxis columns(ellipse.DiameterX, ellipse.DiameterY, ellipse.CentreY2);
    const OutlineAxis rows(ellipse.DiameterY, ellipse.DiameterX, ellipse.CentreX2);
    TraceAxis(columns, ellipse.CentreX2, RangeWithin(box.Left, box.Right - 1, bitmap.Width()), !rows.HasFlatPart(),
              [&](int x, std::int64_t y) { plot(x, y); });
    TraceAxis(rows, ellipse.CentreY2, RangeWithin(box.Top, box.Bottom - 1, bitmap.Height()), !columns.HasFlatPart(),
              [&](int y, std::int64_t x) { plot(x, y); });
    if (!columns.HasFlatPart() || !rows.HasFlatPart())
        return;
    // Where the two parts meet, the last pixel of one and the first of the
    // other can be a pixel apart; the pixel nearest the 45-degree point joins
    // them in every quarter.
    const std::int64_t lastColumn = (ellipse.CentreX2 + columns.LastFlatOffset()) / 2;
    const std::int64_t lastColumnRow = columns.FarPixel(columns.OutOffset(columns.LastFlatOffset()));
    const std::int64_t lastRow = (ellipse.CentreY2 + rows.LastFlatOffset()) / 2;
    const std::int64_t lastRowColumn = rows.FarPixel(rows.OutOffset(rows.LastFlatOffset()));
    if (std::abs(lastColumn - lastRowColumn) <= 1 && std::abs(lastColumnRow - lastRow) <= 1)
        return;
    const std::int64_t joinX = rows.FarPixel(columns.FlatEnd());
    const std::int64_t joinY = columns.FarPixel(rows.FlatEnd());
    for (const std::int64_t x : {joinX, rows.NearPixel(joinX)}) {
        for (const std::int64_t y : {joinY, columns.NearPixel(joinY)})
            plot(x, y);
    }
}
