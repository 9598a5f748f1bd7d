#pragma once

#include "graphics/ellipse/HalfPixelDirection.h"
#include "graphics/raster/RasterGeometry.h"

#include <cstdint>
#include <optional>

// The ellipse inscribed in a box, as GDI draws it: the box's right and bottom
// edges are excluded, so the curve runs through the pixel centres from Left to
// Right - 1 and from Top to Bottom - 1. All values are doubled, so that the
// centre, which may fall between pixels, has whole coordinates: pixel x lies
// at 2x - CentreX2 from the centre in these units.
struct InscribedEllipse {
    std::int64_t CentreX2 = 0;   // Left + Right - 1
    std::int64_t CentreY2 = 0;   // Top + Bottom - 1
    std::int64_t DiameterX = 0;  // Right - Left - 1, twice the horizontal semi-axis (>= 0)
    std::int64_t DiameterY = 0;  // Bottom - Top - 1
    PixelRect Box;               // ordered, right and bottom excluded

    // Pixel coordinates relative to the centre, doubled.
    std::int64_t OffsetX2(std::int64_t x) const { return 2 * x - CentreX2; }
    std::int64_t OffsetY2(std::int64_t y) const { return 2 * y - CentreY2; }
    HalfPixelDirection DirectionOf(std::int64_t x, std::int64_t y) const { return {OffsetX2(x), OffsetY2(y)}; }
};

// The corners may come in any order; a box with no width or no height holds
// no ellipse.
std::optional<InscribedEllipse> EllipseInBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

// Half of a doubled coordinate, rounded down.
inline std::int64_t FloorHalf(std::int64_t value)
{
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}
