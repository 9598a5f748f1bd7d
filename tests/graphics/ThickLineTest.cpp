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

// The run of opaque pixels crossing the line at (x, y), down a column or
// along a row: how many there are and where the first one is.
struct Crossing {
    int Count = 0;
    int First = -1;
};

Crossing CrossingAt(const PixelBitmap& bitmap, int x, int y, bool downColumn)
{
    Crossing crossing;
    const int length = downColumn ? bitmap.Height() : bitmap.Width();
    for (int i = 0; i < length; ++i) {
        if (bitmap.At(downColumn ? x : i, downColumn ? i : y) == 0)
            continue;
        if (crossing.Count++ == 0)
            crossing.First = i;
    }
    return crossing;
}

// Odd widths centre the band on the line; even widths have the extra pixel
// above or to the left, as GDI's fill rule puts it.
TEST(ThickLine, HorizontalAndVerticalLinesAreExactlyThePenWidth)
{
    for (int width = 2; width <= 9; ++width) {
        GraphicsOverlay overlay = WithPen(width);
        overlay.GfxLine(20, 100, 60, 100);
        overlay.GfxLine(200, 20, 200, 60);
        const Crossing horizontal = CrossingAt(overlay.Pixels(), 40, 0, true);
        const Crossing vertical = CrossingAt(overlay.Pixels(), 0, 40, false);
        EXPECT_EQ(horizontal.Count, width) << width;
        EXPECT_EQ(horizontal.First, 100 - width / 2) << width;
        EXPECT_EQ(vertical.Count, width) << width;
        EXPECT_EQ(vertical.First, 200 - width / 2) << width;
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
