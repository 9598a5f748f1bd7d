#pragma once

#include <cstdint>

// The drawing operations of the graphics layer, as the command decoder calls
// them. Coordinates are pixels of the layer, (0, 0) at the top left; any
// value is allowed and whatever falls outside the layer is clipped.
class GraphicsTarget {
public:
    virtual ~GraphicsTarget() = default;

    virtual int GraphicsWidth() const = 0;
    virtual int GraphicsHeight() const = 0;

    // Fills x1 <= x < x2, y1 <= y < y2 with black (transparent).
    virtual void GfxClear(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
    // Pen colour; then the pen width unless width is negative.
    virtual void GfxInk(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::int32_t width) = 0;
    virtual void GfxLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
    virtual void GfxPlot(std::int32_t x, std::int32_t y) = 0;
    // Arc of the ellipse in the box, clockwise from the start bearing to the end
    // bearing, in compass degrees (0 up, 90 right).
    virtual void GfxArc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, float startBearing,
                        float endBearing) = 0;
    virtual void GfxFill(std::int32_t x, std::int32_t y) = 0;
    virtual void GfxMoveTo(std::int32_t x, std::int32_t y) = 0;
    virtual void GfxDrawTo(std::int32_t x, std::int32_t y) = 0;
    // Moves the rectangle x1..x2, y1..y2 (corners included) by (dx, dy) and
    // clears the strips it uncovers.
    virtual void GfxScroll(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t dx,
                           std::int32_t dy) = 0;
};
