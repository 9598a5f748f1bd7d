#include "OverlayArt.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct ScrollCase {
    int X1, Y1, X2, Y2, Dx, Dy;

    friend void PrintTo(const ScrollCase& c, std::ostream* os)
    {
        *os << "GfxScroll(" << c.X1 << ", " << c.Y1 << ", " << c.X2 << ", " << c.Y2 << ", " << c.Dx << ", " << c.Dy
            << ")";
    }
};

// What the layer should hold after the scroll, worked out pixel by pixel from
// the rectangle: inside it, a pixel whose source (p - shift) is inside both
// the rectangle and the layer takes that source's value, any other pixel
// inside it is cleared, and nothing outside it changes.
Pixel ExpectedAfterScroll(const ScrollCase& c, int x, int y)
{
    const auto inside = [&](std::int64_t px, std::int64_t py) {
        return px >= c.X1 && px <= c.X2 && py >= c.Y1 && py <= c.Y2;
    };
    if (!inside(x, y) || (c.Dx == 0 && c.Dy == 0))
        return PatternAt(x, y);
    const std::int64_t sx = std::int64_t{x} - c.Dx, sy = std::int64_t{y} - c.Dy;
    if (!inside(sx, sy))
        return 0;
    if (sx < 0 || sy < 0 || sx >= 640 || sy >= 288)
        return PatternAt(x, y);
    return PatternAt(static_cast<int>(sx), static_cast<int>(sy));
}

class GfxScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(GfxScroll, MovesTheRectangleAndClearsWhatItUncovers)
{
    const ScrollCase& c = GetParam();
    GraphicsOverlay overlay;
    FillWithPattern(overlay);
    overlay.GfxScroll(c.X1, c.Y1, c.X2, c.Y2, c.Dx, c.Dy);
    for (int y = 0; y < 288; ++y) {
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(overlay.Pixels().At(x, y), ExpectedAfterScroll(c, x, y)) << x << ", " << y;
    }
}

// Overlapping moves in every direction, the whole-layer scrolls, the
// inclusive corners, and no shift.
INSTANTIATE_TEST_SUITE_P(Directions, GfxScroll,
                         ::testing::Values(ScrollCase{10, 20, 109, 119, 7, 0}, ScrollCase{10, 20, 109, 119, -7, 0},
                                           ScrollCase{10, 20, 109, 119, 0, 5}, ScrollCase{10, 20, 109, 119, 0, -5},
                                           ScrollCase{10, 20, 109, 119, 3, -4}, ScrollCase{10, 20, 109, 119, -3, 4},
                                           ScrollCase{10, 20, 109, 119, 99, 99}, ScrollCase{0, 0, 639, 287, 0, -10},
                                           ScrollCase{0, 0, 639, 287, 8, 0}, ScrollCase{0, 0, 639, 287, -639, 287},
                                           ScrollCase{5, 5, 5, 5, 1, 0}, ScrollCase{10, 20, 109, 119, 0, 0}));

// Rectangles partly or wholly outside the layer, inverted rectangles, and
// shifts as large as the rectangle or larger: only pixels of the layer inside
// the rectangle change, those whose source is off the layer keep their value.
INSTANTIATE_TEST_SUITE_P(
    Mends, GfxScroll,
    ::testing::Values(ScrollCase{-20, -20, 49, 39, 10, 10}, ScrollCase{600, 250, 700, 300, -15, -15},
                      ScrollCase{600, 250, 700, 300, 15, 15}, ScrollCase{10, 20, 109, 119, 100, 0},
                      ScrollCase{10, 20, 109, 119, 0, -100}, ScrollCase{10, 20, 109, 119, 5000, 0},
                      ScrollCase{10, 20, 109, 119, INT_MIN, INT_MAX}, ScrollCase{109, 20, 10, 119, 5, 5},
                      ScrollCase{10, 119, 109, 20, 5, 5}, ScrollCase{INT_MIN, INT_MIN, INT_MAX, INT_MAX, 3, -2},
                      ScrollCase{INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MIN},
                      ScrollCase{INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                      ScrollCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX, -1, -1},
                      ScrollCase{INT_MAX, INT_MAX, INT_MIN, INT_MIN, 1, 1}));

TEST(GfxScrollCorners, InclusiveCornersCoverWhatClearCovers)
{
    GraphicsOverlay scrolled;
    GraphicsOverlay cleared;
    scrolled.GfxFill(0, 0);
    cleared.GfxFill(0, 0);
    scrolled.GfxScroll(0, 0, 99, 99, 100, 0);
    cleared.GfxClear(0, 0, 100, 100);
    EXPECT_EQ(OpaquePixels(scrolled.Pixels()), OpaquePixels(cleared.Pixels()));
}

} // namespace
