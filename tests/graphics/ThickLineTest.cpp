#include "OverlayArt.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

GraphicsOverlay WithPen(int width)
{
    GraphicsOverlay overlay;
    overlay.GfxInk(255, 0, 0, width);
    return overlay;
}

int OpaqueInColumn(const PixelBitmap& bitmap, int x, int* first)
{
    int count = 0;
    for (int y = 287; y >= 0; --y) {
        if (bitmap.At(x, y) != 0) {
            ++count;
            *first = y;
        }
    }
    return count;
}

int OpaqueInRow(const PixelBitmap& bitmap, int y, int* first)
{
    int count = 0;
    for (int x = 639; x >= 0; --x) {
        if (bitmap.At(x, y) != 0) {
            ++count;
            *first = x;
        }
    }
    return count;
}

// Odd widths centre the band on the line; even widths have the extra pixel
// above or to the left, as GDI's fill rule puts it.
TEST(ThickLine, HorizontalAndVerticalLinesAreExactlyThePenWidth)
{
    for (int width = 2; width <= 9; ++width) {
        GraphicsOverlay overlay = WithPen(width);
        overlay.GfxLine(20, 100, 60, 100);
        overlay.GfxLine(200, 20, 200, 60);
        int top = -1, left = -1;
        EXPECT_EQ(OpaqueInColumn(overlay.Pixels(), 40, &top), width) << width;
        EXPECT_EQ(top, 100 - width / 2) << width;
        EXPECT_EQ(OpaqueInRow(overlay.Pixels(), 40, &left), width) << width;
        EXPECT_EQ(left, 200 - width / 2) << width;
    }
}

TEST(ThickLine, EndsAreRoundAndIncludeTheEndPoint)
{
    GraphicsOverlay overlay = WithPen(5);
    overlay.GfxLine(3, 3, 9, 3);
    EXPECT_EQ(Art(overlay.Pixels(), 0, 0, 13, 7), ".............\n"
                                                  "..#########..\n"
                                                  ".###########.\n"
                                                  ".###########.\n"
                                                  ".###########.\n"
                                                  "..#########..\n"
                                                  ".............\n");
}

TEST(ThickLine, ZeroLengthLineIsADotOfThePen)
{
    GraphicsOverlay overlay = WithPen(7);
    overlay.GfxLine(6, 6, 6, 6);
    EXPECT_EQ(Art(overlay.Pixels(), 0, 2, 13, 9), ".............\n"
                                                  ".....###.....\n"
                                                  "....#####....\n"
                                                  "...#######...\n"
                                                  "...#######...\n"
                                                  "...#######...\n"
                                                  "....#####....\n"
                                                  ".....###.....\n"
                                                  ".............\n");
}

TEST(ThickLine, ConnectedSegmentsJoinRound)
{
    GraphicsOverlay overlay = WithPen(6);
    overlay.GfxMoveTo(3, 4);
    overlay.GfxDrawTo(14, 20);
    overlay.GfxDrawTo(25, 4);
    EXPECT_EQ(Art(overlay.Pixels(), 0, 0, 29, 25), Golden("thick_polyline"));
}

TEST(ThickLine, IsTheSameDrawnEitherWay)
{
    GraphicsOverlay forward = WithPen(4);
    GraphicsOverlay backward = WithPen(4);
    forward.GfxLine(-30, 17, 500, 211);
    backward.GfxLine(500, 211, -30, 17);
    EXPECT_EQ(OpaquePixels(forward.Pixels()), OpaquePixels(backward.Pixels()));
}

TEST(ThickLine, IsClippedAtTheEdges)
{
    GraphicsOverlay overlay = WithPen(3);
    overlay.GfxLine(-10, 0, 10, 0);
    overlay.GfxLine(639, 300, 639, 287);
    EXPECT_EQ(Art(overlay.Pixels(), 0, 0, 13, 2), "############.\n"
                                                  "############.\n");
    EXPECT_EQ(Art(overlay.Pixels(), 636, 285, 4, 3), "....\n"
                                                     "..##\n"
                                                     "..##\n");
}

struct HugePenCase {
    int X1, Y1, X2, Y2, Width;
    bool CoversLayer;

    friend void PrintTo(const HugePenCase& c, std::ostream* os)
    {
        *os << "width " << c.Width << " from (" << c.X1 << ", " << c.Y1 << ") to (" << c.X2 << ", " << c.Y2 << ")";
    }
};

class HugePen : public ::testing::TestWithParam<HugePenCase> {};

TEST_P(HugePen, CoversTheLayerOrNothing)
{
    const HugePenCase& c = GetParam();
    GraphicsOverlay overlay = WithPen(c.Width);
    overlay.GfxLine(c.X1, c.Y1, c.X2, c.Y2);
    EXPECT_TRUE(AllPixelsAre(overlay.Pixels(), c.CoversLayer ? Red : 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, HugePen,
                         ::testing::Values(HugePenCase{INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, true},
                                           HugePenCase{INT_MAX, INT_MIN, INT_MIN, INT_MAX, 2000000000, true},
                                           HugePenCase{0, 0, 0, 0, INT_MAX, true},
                                           HugePenCase{INT_MIN, 0, INT_MIN, 0, 2000000000, false},
                                           HugePenCase{INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MAX, false},
                                           HugePenCase{-2000, -2000, 3000, -2000, 3999, false},
                                           HugePenCase{-2000, -2000, 3000, -2000, 4600, true}));

} // namespace
