#pragma once

#include "graphics/GraphicsOverlay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

constexpr Pixel Red = OpaquePixel(255, 0, 0);
constexpr Pixel White = OpaquePixel(255, 255, 255);

using PixelList = std::vector<std::pair<int, int>>;

// A block of the layer as text art, one line per row: '.' for transparent,
// '#' for any other pixel.
std::string Art(const PixelBitmap& bitmap, int left, int top, int width, int height);

// The opaque pixels, row by row.
PixelList OpaquePixels(const PixelBitmap& bitmap);

// Text art kept in golden/<name>.txt.
std::string Golden(const std::string& name);

// Every pixel of the bitmap is `colour`.
::testing::AssertionResult AllPixelsAre(const PixelBitmap& bitmap, Pixel colour);

// A fresh layer whose pen is red and `width` pixels wide.
GraphicsOverlay WithPen(int width);

// A line of a pen, for tables of cases.
struct PenLine {
    int Width, X1, Y1, X2, Y2;

    // A fresh layer with this line drawn in red.
    GraphicsOverlay Drawn() const;

    friend void PrintTo(const PenLine& line, std::ostream* os)
    {
        *os << "width " << line.Width << " from (" << line.X1 << ", " << line.Y1 << ") to (" << line.X2 << ", "
            << line.Y2 << ")";
    }
};

// Fills the layer with a different opaque value per pixel, so that moved
// pixels can be traced; the pen colour is kept.
void FillWithPattern(GraphicsOverlay& overlay);
Pixel PatternAt(int x, int y);
