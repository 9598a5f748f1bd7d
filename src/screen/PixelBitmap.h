#pragma once

#include <cstdint>
#include <vector>

// 0xAARRGGBB; alpha is 0 or 255, so the value also reads as premultiplied.
using Pixel = std::uint32_t;

constexpr Pixel OpaquePixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return 0xFF000000u | (Pixel{red} << 16) | (Pixel{green} << 8) | Pixel{blue};
}

// A fixed-size block of pixels, rows top to bottom, no padding.
class PixelBitmap {
public:
    PixelBitmap(int width, int height, Pixel fill = 0)
        : BitmapWidth(width), BitmapHeight(height), Pixels(static_cast<std::size_t>(width) * height, fill)
    {
    }

    int Width() const { return BitmapWidth; }
    int Height() const { return BitmapHeight; }

    Pixel* Row(int y) { return Pixels.data() + static_cast<std::size_t>(y) * BitmapWidth; }
    const Pixel* Row(int y) const { return Pixels.data() + static_cast<std::size_t>(y) * BitmapWidth; }
    Pixel At(int x, int y) const { return Row(y)[x]; }

    Pixel* Data() { return Pixels.data(); }
    const Pixel* Data() const { return Pixels.data(); }

    bool operator==(const PixelBitmap&) const = default;

private:
    int BitmapWidth;
    int BitmapHeight;
    std::vector<Pixel> Pixels;
};
