#include "graphics/raster/PixelFill.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every length around the hand-filled seed and the doubling copies, in a
// colour of equal bytes (the byte fill) and one of mixed bytes (the copies),
// with guards on both sides that must stay untouched.
TEST(PixelFill, FillsExactlyTheRunWhateverItsLengthAndColour)
{
    constexpr Pixel Guard = 0x12345678;
    for (const Pixel colour : {Pixel{0}, Pixel{0xFFFFFFFF}, OpaquePixel(255, 128, 0), OpaquePixel(0, 0, 1)}) {
        for (const std::size_t count : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 100u, 640u, 640u * 288u}) {
            std::vector<Pixel> pixels(count + 2, Guard);
            FillPixels(pixels.data() + 1, count, colour);
            EXPECT_EQ(pixels.front(), Guard) << count;
            EXPECT_EQ(pixels.back(), Guard) << count;
            for (std::size_t i = 1; i <= count; ++i)
                ASSERT_EQ(pixels[i], colour) << "pixel " << i << " of " << count << ", colour " << colour;
        }
    }
}

} // namespace
