#pragma once

#include <cstdint>
#include <vector>

// A picture as the reference writes it: rows top to bottom, three bytes per
// pixel (red, green, blue), no padding.
struct RgbPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Bytes;

    bool Lit(int x, int y) const
    {
        const std::size_t at = 3 * (static_cast<std::size_t>(y) * Width + x);
        return (Bytes[at] | Bytes[at + 1] | Bytes[at + 2]) != 0;
    }
    bool SamePixel(const RgbPicture& other, std::size_t pixel) const
    {
        return Bytes[3 * pixel] == other.Bytes[3 * pixel] && Bytes[3 * pixel + 1] == other.Bytes[3 * pixel + 1] &&
               Bytes[3 * pixel + 2] == other.Bytes[3 * pixel + 2];
    }
};
