/*
 * Computes a round pen's pixels row by row. SetWidth mirrors a walked quarter outline into a table
 * of column offsets; RowAt shifts a table row to the point and clips it, and Stamp fills what
 * RowAt returns. An empty table tells RowAt to compute a disc chord instead, so SetWidth clears it
 * at each change of width.
 */
#include "graphics/pens/PenFootprint.h"

#include "graphics/raster/RealSpan.h"

void PenFootprint::SetWidth(std::int32_t width)
{
    if (width == PenWidth)
        return;
    PenWidth = width;
    Rows.clear();
    if (width > MaxWalkDiameter)
        return;
    // The box's centre, doubled, from the point: width - 1 - 2 (width div 2).
    const std::int64_t centre2 = width - 1 - 2 * (width / 2);
    // The empty span 1..0 also suits min and max: a point's left offset is never above 0, its
    // right one never below.
    Rows.assign(static_cast<std::size_t>(width), RowSpan{1, 0});
    WalkEllipseQuarter(width - 1, width - 1, Quarter);
    for (const QuarterPoint& point : Quarter) {
        for (const std::int64_t y2 : {centre2 - point.Y, centre2 + point.Y}) {
            // Width 4 has centre2 -1, so a point with Y = 3 gives y2 -4 and 2, rows 0 and 3.
            RowSpan& row = Rows[static_cast<std::size_t>((y2 + 2 * (width / 2)) / 2)];
            row.Left = std::min(row.Left, (centre2 - point.X) / 2);
            row.Right = std::max(row.Right, (centre2 + point.X) / 2);
        }
    }
}

PixelRange PenFootprint::RowAt(RasterPoint point, int y, int bitmapWidth) const
{
    const std::int64_t top = point.Y - PenWidth / 2;
    const std::int64_t row = y - top;
    if (row < 0 || row >= PenWidth)
        return {};
    if (Rows.empty()) {
        // Pens too wide to walk: the disc of the box's circle, in pixel
        // centres relative to the point.
        const double centre = (PenWidth - 1) / 2.0 - PenWidth / 2;
        const RealSpan span = DiscSpan(centre, centre, (PenWidth - 1) / 2.0, static_cast<double>(row - PenWidth / 2));
        return RangeWithin(static_cast<double>(point.X) + span.Low, static_cast<double>(point.X) + span.High,
                           bitmapWidth);
    }
    const RowSpan& span = Rows[static_cast<std::size_t>(row)];
    return RangeWithin(point.X + span.Left, point.X + span.Right, bitmapWidth);
}

void PenFootprint::Stamp(PixelBitmap& bitmap, RasterPoint point, Pixel colour) const
{
    // Clipped before the loop, so a huge pen costs no more than the bitmap's height in rows.
    const PixelRange rows = RangeWithin(point.Y - PenWidth / 2, point.Y - PenWidth / 2 + PenWidth - 1, bitmap.Height());
    for (int y = rows.First; y <= rows.Last; ++y)
        FillRowRange(bitmap, y, RowAt(point, y, bitmap.Width()), colour);
}
