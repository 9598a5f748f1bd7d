#include "graphics/stand_in_arc/ThickArc.h"

#include "graphics/raster/RealSpan.h"

#include <cmath>

namespace {

// Everything below is in half pixels (the doubled units of InscribedEllipse),
// relative to the ellipse's centre, where the pen's radius is its width.

// Where the ellipse with doubled semi-axes (a, b) crosses the line at height y.
RealSpan EllipseRow(double a, double b, double y)
{
    const double distance = std::fabs(y);
    if (a < 0 || b <= 0 || distance > b)
        return {};
    const double half = a * std::sqrt((b - distance) * (b + distance)) / b;
    return {-half, half};
}

struct RealPoint {
    double X;
    double Y;
};

// Where the ray from the centre meets the curve; the centre itself when the
// ellipse is flat and the ray runs off its line.
RealPoint CurvePoint(const InscribedEllipse& ellipse, HalfPixelDirection ray)
{
    const auto scaled = [](std::int64_t component, std::int64_t diameter) {
        if (component == 0)
            return 0.0;
        if (diameter == 0)
            return Unbounded;
        const double ratio = static_cast<double>(component) / static_cast<double>(diameter);
        return ratio * ratio;
    };
    const double sum = scaled(ray.X, ellipse.DiameterX) + scaled(ray.Y, ellipse.DiameterY);
    if (sum == 0 || std::isinf(sum))
        return {0, 0};
    const double k = 1 / std::sqrt(sum);
    return {k * static_cast<double>(ray.X), k * static_cast<double>(ray.Y)};
}

} // namespace

void DrawThickArc(PixelBitmap& bitmap, const InscribedEllipse& ellipse, const ArcSweep& sweep,
                  HalfPixelDirection start, HalfPixelDirection end, std::int32_t width, Pixel colour)
{
    const std::int64_t shift = width % 2 == 0 ? 1 : 0;
    const double radius = width;
    const double outerX = static_cast<double>(ellipse.DiameterX) + radius;
    const double outerY = static_cast<double>(ellipse.DiameterY) + radius;
    const double innerX = static_cast<double>(ellipse.DiameterX) - radius;
    const double innerY = static_cast<double>(ellipse.DiameterY) - radius;
    const bool hollow = innerX > 0 && innerY > 0;
    const RealPoint caps[2] = {CurvePoint(ellipse, start), CurvePoint(ellipse, end)};

    // Pixel coordinate of a doubled offset, for the bounds of the spans.
    const auto pixelX = [&](double offset) { return (offset + static_cast<double>(ellipse.CentreX2 - shift)) / 2; };
    const double centreY = static_cast<double>(ellipse.CentreY2 - shift);
    const PixelRange rows = RangeWithin((centreY - outerY) / 2, (centreY + outerY) / 2, bitmap.Height());
    for (int y = rows.First; y <= rows.Last; ++y) {
        const std::int64_t offsetY = ellipse.OffsetY2(y) + shift;
        const auto sampleY = static_cast<double>(offsetY);
        const RealSpan outer = EllipseRow(outerX, outerY, sampleY);
        const RealSpan hole = hollow ? EllipseRow(innerX, innerY, sampleY) : RealSpan{};
        const auto strokeBand = [&](PixelRange range) {
            Pixel* row = bitmap.Row(y);
            for (int x = range.First; x <= range.Last; ++x) {
                if (sweep.Contains({ellipse.OffsetX2(x) + shift, offsetY}))
                    row[x] = colour;
            }
        };
        if (hole.Empty()) {
            strokeBand(RangeWithin(pixelX(outer.Low), pixelX(outer.High), bitmap.Width()));
        } else {
            strokeBand(RangeWithin(pixelX(outer.Low), pixelX(hole.Low), bitmap.Width()));
            strokeBand(RangeWithin(pixelX(hole.High), pixelX(outer.High), bitmap.Width()));
        }
        if (sweep.Full())
            continue;
        for (const RealPoint& cap : caps) {
            const RealSpan disc = DiscSpan(cap.X, cap.Y, radius, sampleY);
            FillRowRange(bitmap, y, RangeWithin(pixelX(disc.Low), pixelX(disc.High), bitmap.Width()), colour);
        }
    }
}
