/*
 * Shared helpers that turn a layer into something a test can compare, and that prepare layers with
 * a known pen, line or pattern. The readers scan row by row from the top left, so their results
 * have a fixed order and can be compared directly.
 */
#include "OverlayArt.h"

#include <fstream>
#include <sstream>

std::string Art(const PixelBitmap& bitmap, int left, int top, int width, int height)
{
    // Each row ends in a newline, the last one too, so expected text needs it as well.
    std::string art;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x)
            art += bitmap.At(x, y) == 0 ? '.' : '#';
        art += '\n';
    }
    return art;
}

PixelList OpaquePixels(const PixelBitmap& bitmap)
{
    PixelList pixels;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (bitmap.At(x, y) != 0)
                pixels.emplace_back(x, y);
        }
    }
    return pixels;
}

std::string Golden(const std::string& name)
{
    std::ifstream file(std::string(QUILL_GRAPHICS_GOLDEN_DIR) + "/" + name + ".txt");
    std::stringstream text;
    // A file that cannot be opened yields an empty string, so the comparison in the calling test
    // fails, not this function.
    text << file.rdbuf();
    return text.str();
}

::testing::AssertionResult AllPixelsAre(const PixelBitmap& bitmap, Pixel colour)
{
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            // Stops at the first mismatch; std::hex comes after the coordinates, so they stay
            // decimal and only the pixel value is in hexadecimal.
            if (bitmap.At(x, y) != colour)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                     << bitmap.At(x, y);
        }
    }
    return ::testing::AssertionSuccess();
}

GraphicsOverlay WithPen(int width)
{
    GraphicsOverlay overlay;
    overlay.GfxInk(255, 0, 0, width);
    return overlay;
}

GraphicsOverlay PenLine::Drawn() const
{
    GraphicsOverlay overlay = WithPen(Width);
    overlay.GfxLine(X1, Y1, X2, Y2);
    return overlay;
}

namespace {

RgbColour PatternColour(int x, int y)
{
    // A column number can exceed one byte, so it is split over red and green: x = 300 gives red 44
    // and green 1.
    return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x >> 8), static_cast<std::uint8_t>(y + 1)};
}

} // namespace

Pixel PatternAt(int x, int y)
{
    // Uses the same colour function as FillWithPattern, so expected values need no second layer.
    return OverlayPixel(PatternColour(x, y));
}

void FillWithPattern(GraphicsOverlay& overlay)
{
    // Copied before the loop, which changes the pen colour at each pixel.
    const RgbColour pen = overlay.Canvas().PenColour;
    for (int y = 0; y < overlay.GraphicsHeight(); ++y) {
        for (int x = 0; x < overlay.GraphicsWidth(); ++x) {
            const RgbColour colour = PatternColour(x, y);
            // A width of -1 leaves the pen width as it was.
            overlay.GfxInk(colour.Red, colour.Green, colour.Blue, -1);
            overlay.GfxPlot(x, y);
        }
    }
    overlay.GfxInk(pen.Red, pen.Green, pen.Blue, -1);
}
