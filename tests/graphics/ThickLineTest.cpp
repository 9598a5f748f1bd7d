#include "OverlayArt.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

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

// The pen's footprint is the GDI's filled ellipse of its width, from width
// div 2 above and left of the point: not quite a disc.
struct DotCase {
    int Width;
    std::vector<int> RowLengths;  // from the top row, y - width div 2
};

TEST(ThickLine, DotsAreTheFilledEllipseOfThePen)
{
    const DotCase cases[] = {
        {2, {2, 2}},
        {3, {1, 3, 1}},
        {4, {2, 4, 4, 2}},
        {6, {2, 4, 6, 6, 4, 2}},
        {12, {4, 8, 10, 10, 12, 12, 12, 12, 10, 10, 8, 4}},
        {19, {5, 9, 13, 15, 15, 17, 17, 19, 19, 19, 19, 19, 17, 17, 15, 15, 13, 9, 5}},
    };
    for (const DotCase& c : cases) {
        GraphicsOverlay overlay = WithPen(c.Width);
        overlay.GfxLine(50, 50, 50, 50);
        std::vector<int> lengths;
        for (int y = 0; y < overlay.GraphicsHeight(); ++y) {
            const int length = CrossingAt(overlay.Pixels(), 0, y, false).Count;
            if (length > 0)
                lengths.push_back(length);
        }
        EXPECT_EQ(lengths, c.RowLengths) << "width " << c.Width;
        EXPECT_EQ(CrossingAt(overlay.Pixels(), 50, 0, true).First, 50 - c.Width / 2) << "width " << c.Width;
    }
}

// The band's sides pass through the end points moved across by the normal of
// half the width, rounded half away from zero on the side it points left to
// and to the next whole pixel beyond on the other: at exact halves the band
// shows beside the round ends.
struct BandCase {
    PenLine Line;
    PixelList Drawn;

    friend void PrintTo(const BandCase& c, std::ostream* os) { PrintTo(c.Line, os); }
};

class ThickBand : public ::testing::TestWithParam<BandCase> {};

TEST_P(ThickBand, HasTheRoundedSides)
{
    const GraphicsOverlay overlay = GetParam().Line.Drawn();
    for (const auto& [x, y] : GetParam().Drawn)
        EXPECT_NE(overlay.Pixels().At(x, y), 0u) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThickBand,
    ::testing::Values(BandCase{{5, 195, 171, 199, 174}, {{193, 173}, {195, 174}, {196, 175}, {197, 169}, {199, 170}}},
                      BandCase{{5, 538, 103, 535, 107}, {{533, 105}, {534, 104}, {535, 103}}},
                      BandCase{{15, 276, 94, 279, 90}, {{270, 89}, {271, 88}, {272, 87}}}));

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
                                                  "###########..\n");
    EXPECT_EQ(Art(overlay.Pixels(), 636, 285, 4, 3), "....\n"
                                                     "...#\n"
                                                     "..##\n");
}

struct HugePenCase {
    PenLine Line;
    bool CoversLayer;

    friend void PrintTo(const HugePenCase& c, std::ostream* os) { PrintTo(c.Line, os); }
};

class HugePen : public ::testing::TestWithParam<HugePenCase> {};

TEST_P(HugePen, CoversTheLayerOrNothing)
{
    EXPECT_TRUE(AllPixelsAre(GetParam().Line.Drawn().Pixels(), GetParam().CoversLayer ? Red : 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, HugePen,
                         ::testing::Values(HugePenCase{{INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MAX}, true},
                                           HugePenCase{{2000000000, INT_MAX, INT_MIN, INT_MIN, INT_MAX}, true},
                                           HugePenCase{{INT_MAX, 0, 0, 0, 0}, true},
                                           HugePenCase{{2000000000, INT_MIN, 0, INT_MIN, 0}, false},
                                           HugePenCase{{INT_MAX, INT_MIN, INT_MIN, INT_MIN, INT_MIN}, false},
                                           HugePenCase{{3999, -2000, -2000, 3000, -2000}, false},
                                           HugePenCase{{4600, -2000, -2000, 3000, -2000}, true}));

} // namespace
