#pragma once

#include "graphics/GraphicsTarget.h"
#include "graphics/ellipse/EllipseWalk.h"
#include "graphics/pens/PenFootprint.h"
#include "graphics/raster/FloodFill.h"
#include "screen/PixelBitmap.h"

#include <cstdint>
#include <vector>

// A colour as the device gives it.
struct RgbColour {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;

    bool operator==(const RgbColour&) const = default;
};

// Black is stored as 0, fully transparent, so the text beneath shows through;
// every other colour is opaque. The window paints the pixels as premultiplied
// ARGB as they are.
constexpr Pixel OverlayPixel(RgbColour colour)
{
    return (colour.Red | colour.Green | colour.Blue) == 0 ? 0 : OpaquePixel(colour.Red, colour.Green, colour.Blue);
}

struct PenPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    bool operator==(const PenPoint&) const = default;
};

// The drawing state of the layer. The brush is black except during a fill,
// which uses the pen colour, so it needs no state of its own.
struct GraphicsCanvas {
    RgbColour PenColour{255, 0, 0};
    std::int32_t PenWidth = 1;
    PenPoint PenPosition;
};

// The transparent graphics layer over the text screen: a 640 x 288 bitmap and
// the pen. Every operation clips to the bitmap before it draws, so its cost is
// bounded by the bitmap's size whatever its arguments.
class GraphicsOverlay : public GraphicsTarget {
public:
    // Starts cleared, with a red pen one pixel wide at (0, 0).
    GraphicsOverlay();

    int GraphicsWidth() const override;
    int GraphicsHeight() const override;

    void GfxClear(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void GfxInk(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::int32_t width) override;
    void GfxLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void GfxPlot(std::int32_t x, std::int32_t y) override;
    void GfxArc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, float startBearing,
                float endBearing) override;
    void GfxFill(std::int32_t x, std::int32_t y) override;
    void GfxMoveTo(std::int32_t x, std::int32_t y) override;
    void GfxDrawTo(std::int32_t x, std::int32_t y) override;
    void GfxScroll(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t dx,
                   std::int32_t dy) override;

    const PixelBitmap& Pixels() const { return Bitmap; }
    const GraphicsCanvas& Canvas() const { return State; }

    // Whether any pixel may have changed since the last call; clears the flag.
    bool TakeChanged();

private:
    PixelBitmap Bitmap;
    GraphicsCanvas State;
    FloodFill Filler;
    // Storage the drawing reuses: the pen's footprint and an outline quarter.
    PenFootprint Pen;
    std::vector<QuarterPoint> OutlineQuarter;
    // The bitmap starts cleared, and counts as changed so that the first paint shows it.
    bool Changed = true;

    Pixel PenPixel() const { return OverlayPixel(State.PenColour); }
    const PenFootprint& WidePen();
};
