#pragma once

#include "screen/PixelBitmap.h"

#include <array>

// The 16 screen colours in ANSI order: 0..7 the dark half, 8..15 the bright half.
// Index 12 is a light blue rather than pure blue, so blue text stays readable on black.
constexpr std::array<Pixel, 16> ScreenPalette = {
    OpaquePixel(0, 0, 0),       OpaquePixel(128, 0, 0),     OpaquePixel(0, 128, 0),   OpaquePixel(128, 128, 0),
    OpaquePixel(0, 0, 128),     OpaquePixel(128, 0, 128),   OpaquePixel(0, 128, 128), OpaquePixel(192, 192, 192),
    OpaquePixel(128, 128, 128), OpaquePixel(255, 0, 0),     OpaquePixel(0, 255, 0),   OpaquePixel(255, 255, 0),
    OpaquePixel(128, 128, 255), OpaquePixel(255, 0, 255),   OpaquePixel(0, 255, 255), OpaquePixel(255, 255, 255),
};
