#include "OverlayArt.h"

#include "graphics/arcs/ArcBearing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <utility>

namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet ArcPixels(int x1, int y1, int x2, int y2, float start, float end, int width = 1)
{
    GraphicsOverlay overlay;
    overlay.GfxInk(255, 0, 0, width);
    overlay.GfxArc(x1, y1, x2, y2, start, end);
    const PixelList pixels = OpaquePixels(overlay.Pixels());
    return {pixels.begin(), pixels.end()};
}

// A circle whose centre is a pixel, 101 pixels across.
constexpr int Box = 101;

// Where an arc of it begins and ends, pixel by pixel. The GDI runs
// counterclockwise from the end bearing to the start bearing and leaves out
// the last pixel before its end; a pixel right on a ray is where the ray meets
// the outline in the upper quarters and is passed over in the lower ones.
struct ArcEndCase {
    float Start, End;
    PixelList Drawn, Left;

    friend void PrintTo(const ArcEndCase& c, std::ostream* os)
    {
        *os << "GfxArc(0, 0, 101, 101, " << c.Start << ", " << c.End << ")";
    }
};

class ArcEnds : public ::testing::TestWithParam<ArcEndCase> {};

TEST_P(ArcEnds, FollowTheRays)
{
    const ArcEndCase& c = GetParam();
    const PixelSet arc = ArcPixels(0, 0, Box, Box, c.Start, c.End);
    for (const auto& pixel : c.Drawn)
        EXPECT_TRUE(arc.count(pixel)) << pixel.first << ", " << pixel.second;
    for (const auto& pixel : c.Left)
        EXPECT_FALSE(arc.count(pixel)) << pixel.first << ", " << pixel.second;
}

INSTANTIATE_TEST_SUITE_P(Cases, ArcEnds,
                         ::testing::Values(ArcEndCase{0, 100, {{52, 0}}, {{51, 0}, {50, 0}}},
                                           ArcEndCase{260, 360, {{50, 0}}, {}},
                                           ArcEndCase{90, 190, {{100, 51}}, {{100, 50}}},
                                           ArcEndCase{350, 450, {{100, 50}}, {}},
                                           ArcEndCase{180, 280, {{49, 100}}, {{50, 100}}},
                                           ArcEndCase{80, 180, {{51, 100}}, {{50, 100}}},
                                           ArcEndCase{270, 370, {{0, 48}}, {{0, 49}, {0, 50}}},
                                           ArcEndCase{170, 270, {{0, 50}}, {}}));

TEST(Arc, ReversedBearingsDrawTheRestButTheirLastPixels)
{
    const PixelSet upperRight = ArcPixels(0, 0, 100, 100, 0, 90);
    const PixelSet rest = ArcPixels(0, 0, 100, 100, 90, 0);
    const PixelSet circle = ArcPixels(0, 0, 100, 100, 45, 45);
    PixelSet both = rest;
    both.insert(upperRight.begin(), upperRight.end());
    EXPECT_EQ(rest.size() + upperRight.size(), both.size());
    EXPECT_EQ(both.size() + 2, circle.size());
    EXPECT_TRUE(std::includes(circle.begin(), circle.end(), both.begin(), both.end()));
}

// The GDI itself can leave a pixel out where the ray of equal bearings meets
// the ellipse; the whole ellipse is drawn closed here.
TEST(Arc, EqualBearingsDrawTheWholeEllipseClosed)
{
    const PixelSet circle = ArcPixels(0, 0, 100, 100, 45, 45);
    EXPECT_EQ(circle.size(), 280u);
    EXPECT_EQ(ArcPixels(0, 0, 100, 100, 0, 0), circle);
    EXPECT_EQ(ArcPixels(0, 0, 100, 100, 0, 360), circle);
    EXPECT_EQ(ArcPixels(0, 0, 100, 100, 200, 200), circle);
    EXPECT_TRUE(ArcPixels(10, 10, 30, 30, 45, 45).count({27, 14}));
}

// A sweep too narrow to hold a pixel runs the other way round, all but the
// pixel just short of the start.
TEST(Arc, SweepWithoutPixelsDrawsTheRest)
{
    const PixelSet circle = ArcPixels(491, 166, 514, 189, 0, 0);
    const PixelSet arc = ArcPixels(491, 166, 514, 189, -315, -312);
    EXPECT_EQ(arc.size() + 1, circle.size());
    EXPECT_TRUE(std::includes(circle.begin(), circle.end(), arc.begin(), arc.end()));
}

// A box one or two pixels across has all its pixels in the centre's
// direction: where a ray meets the outline depends only on the quarter it lies
// in, so the arc is some run of the pixels in loop order, the last left out.
struct SlimArcCase {
    int X1, Y1, X2, Y2;
    float Start, End;
    PixelList Drawn;

    friend void PrintTo(const SlimArcCase& c, std::ostream* os)
    {
        *os << "GfxArc(" << c.X1 << ", " << c.Y1 << ", " << c.X2 << ", " << c.Y2 << ", " << c.Start << ", " << c.End
            << ")";
    }
};

class SlimArc : public ::testing::TestWithParam<SlimArcCase> {};

TEST_P(SlimArc, GoesByTheQuartersOfItsRays)
{
    const SlimArcCase& c = GetParam();
    EXPECT_EQ(ArcPixels(c.X1, c.Y1, c.X2, c.Y2, c.Start, c.End), PixelSet(c.Drawn.begin(), c.Drawn.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlimArc,
    ::testing::Values(SlimArcCase{0, 0, 2, 8, 0, 90, {{0, 3}, {1, 3}, {0, 4}}}, SlimArcCase{0, 0, 2, 8, 0, 180, {}},
                      SlimArcCase{0, 0, 2, 8, 0, 270, {{0, 3}, {0, 4}}},
                      SlimArcCase{0, 0, 2, 8, 210, 0, {{0, 3}, {1, 3}}},
                      SlimArcCase{0, 0, 2, 8, 210, 240, {{0, 3}, {1, 3}, {1, 4}}},
                      SlimArcCase{0, 0, 2, 8, 210, 270, {{0, 3}}}, SlimArcCase{0, 0, 2, 8, 270, 210, {{1, 4}}},
                      SlimArcCase{0, 0, 2, 8, 270, 300, {{0, 3}, {0, 4}, {1, 4}}},
                      SlimArcCase{0, 0, 1, 8, 45, 300, {{0, 3}}}, SlimArcCase{0, 0, 1, 8, 300, 45, {}},
                      SlimArcCase{1, 0, 0, 9, 10, 200, {}},
                      SlimArcCase{8, 0, 0, 2, 45, 100, {{6, 0}, {7, 0}, {5, 1}, {6, 1}, {7, 1}}},
                      SlimArcCase{0, 0, 8, 2, 350, 340,
                                  {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 0}, {6, 0}, {7, 0}, {0, 1}, {1, 1}, {2, 1},
                                   {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}},
                      SlimArcCase{0, 0, 9, 1, 200, 100,
                                  {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}},
                      SlimArcCase{0, 0, 9, 1, 100, 200, {}}));

// The middle row of a box three high lies on the axis, so its pixels come up
// in two quarters. An arc round nearly all of the loop ends on the second
// (436, 237), which is left out there but drawn where it came up first.
TEST(Arc, PixelMetTwiceIsDrawnWhereItFirstCameUp)
{
    const PixelSet arc = ArcPixels(435, 239, 443, 236, 267, -94);
    EXPECT_TRUE(arc.count({436, 237}));
    EXPECT_EQ(arc.size(), 12u);
}

TEST(Arc, CornersMayComeInAnyOrder)
{
    EXPECT_EQ(ArcPixels(100, 100, 0, 0, 0, 90), ArcPixels(0, 0, 100, 100, 0, 90));
    EXPECT_EQ(ArcPixels(100, 0, 0, 100, 30, 250), ArcPixels(0, 0, 100, 100, 30, 250));
}

// The outline the GDI walks, step by step from the horizontal axis to the
// vertical one, mirrored into all four quarters.
TEST(Arc, EllipsesOfManyShapes)
{
    GraphicsOverlay overlay;
    const int boxes[][4] = {{1, 1, 16, 10},  {18, 1, 27, 16},  {29, 1, 37, 9},   {39, 1, 40, 6},   {42, 1, 47, 2},
                            {42, 4, 44, 6},  {46, 4, 49, 7},   {29, 11, 32, 15}, {34, 11, 36, 17}, {38, 10, 49, 13}};
    for (const auto& box : boxes)
        overlay.GfxArc(box[0], box[1], box[2], box[3], 0, 0);
    EXPECT_EQ(Art(overlay.Pixels(), 0, 0, 50, 18), Golden("ellipse_outlines"));
}

struct NarrowCase {
    int Width, Height;
    int Top, Bottom;  // rows of the box the outline reaches; Top > Bottom for none

    friend void PrintTo(const NarrowCase& c, std::ostream* os) { *os << c.Width << " x " << c.Height; }
};

class NarrowEllipse : public ::testing::TestWithParam<NarrowCase> {};

// The walk reaches the vertical axis in a column before it climbs to the top.
TEST_P(NarrowEllipse, StopsShortOfTheBoxEnds)
{
    const NarrowCase& c = GetParam();
    const PixelSet outline = ArcPixels(0, 0, c.Width, c.Height, 0, 0);
    if (c.Top > c.Bottom) {
        EXPECT_TRUE(outline.empty());
        return;
    }
    const auto [top, bottom] = std::minmax_element(outline.begin(), outline.end(),
                                                   [](auto a, auto b) { return a.second < b.second; });
    EXPECT_EQ(top->second, c.Top);
    EXPECT_EQ(bottom->second, c.Bottom);
}

INSTANTIATE_TEST_SUITE_P(Cases, NarrowEllipse,
                         ::testing::Values(NarrowCase{3, 7, 0, 6}, NarrowCase{3, 8, 1, 6}, NarrowCase{3, 15, 2, 12},
                                           NarrowCase{4, 7, 1, 5}, NarrowCase{6, 20, 1, 18}, NarrowCase{2, 5, 2, 2},
                                           NarrowCase{1, 4, 1, 2}, NarrowCase{1, 5, 1, 0}));

TEST(Arc, OutlineHoldsAFillForEveryBoxSize)
{
    for (int width = 3; width <= 40; ++width) {
        for (int height = 3; height <= 40; ++height) {
            GraphicsOverlay overlay;
            overlay.GfxArc(2, 2, 2 + width, 2 + height, 0, 0);
            overlay.GfxFill(0, 0);
            ASSERT_EQ(overlay.Pixels().At(2 + (width - 1) / 2, 2 + (height - 1) / 2), 0u) << width << " x " << height;
        }
    }
}

TEST(Arc, BoxWithoutWidthOrHeightDrawsNothing)
{
    EXPECT_TRUE(ArcPixels(10, 10, 10, 50, 0, 0).empty());
    EXPECT_TRUE(ArcPixels(10, 10, 50, 10, 0, 0).empty());
}

// Clipping cuts the same pixels out of an arc wherever it lies.
TEST(Arc, IsClippedAtTheEdges)
{
    for (const auto& [start, end] : {std::pair{0.0f, 0.0f}, {30.0f, 300.0f}, {200.0f, 100.0f}}) {
        const PixelSet clipped = ArcPixels(-50, -60, 51, 41, start, end);
        const PixelSet whole = ArcPixels(100, 100, 201, 201, start, end);
        PixelSet expected;
        for (const auto& [x, y] : whole) {
            if (x - 150 >= 0 && y - 160 >= 0)
                expected.insert({x - 150, y - 160});
        }
        EXPECT_EQ(clipped, expected) << start << " to " << end;
    }
}

TEST(Arc, HugeCircleThroughTheLayerIsOnePixelPerColumn)
{
    // The top of a circle two million pixels across runs along row 100.
    const PixelSet top = ArcPixels(-1000000, 100, 1000000, 2000100, 0, 0);
    PixelSet row;
    for (int x = 0; x < 640; ++x)
        row.insert({x, 100});
    EXPECT_EQ(top, row);
}

struct ExtremeArcCase {
    int X1, Y1, X2, Y2, Width;
    bool CoversLayer;

    friend void PrintTo(const ExtremeArcCase& c, std::ostream* os)
    {
        *os << "width " << c.Width << " box (" << c.X1 << ", " << c.Y1 << ", " << c.X2 << ", " << c.Y2 << ")";
    }
};

class ExtremeArc : public ::testing::TestWithParam<ExtremeArcCase> {};

TEST_P(ExtremeArc, FinishesAndCoversTheLayerOrNothing)
{
    const ExtremeArcCase& c = GetParam();
    for (const float end : {0.0f, 90.0f, 300.0f}) {
        GraphicsOverlay overlay;
        overlay.GfxInk(255, 0, 0, c.Width);
        overlay.GfxArc(c.X1, c.Y1, c.X2, c.Y2, 0, end);
        EXPECT_TRUE(AllPixelsAre(overlay.Pixels(), c.CoversLayer ? Red : 0)) << "end bearing " << end;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtremeArc,
                         ::testing::Values(ExtremeArcCase{INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, false},
                                           ExtremeArcCase{INT_MAX, INT_MAX, INT_MIN, INT_MIN, 1, false},
                                           ExtremeArcCase{INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, false},
                                           ExtremeArcCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, false},
                                           ExtremeArcCase{INT_MIN, INT_MIN, INT_MIN + 1, INT_MIN + 1, INT_MAX, false},
                                           ExtremeArcCase{0, 0, 640, 288, INT_MAX, true},
                                           ExtremeArcCase{INT_MIN, -1000, INT_MAX, 1000, 2000000000, true}));

TEST(Arc, HugeBoxEdgeCrossesTheLayer)
{
    // The left side of an ellipse centred far to the right runs down column 5.
    const PixelSet side = ArcPixels(5, INT_MIN, INT_MAX, INT_MAX, 0, 0);
    PixelSet column;
    for (int y = 0; y < 288; ++y)
        column.insert({5, y});
    EXPECT_EQ(side, column);
}

TEST(ThickArc, CircleBandIsThePenWidthOnTheAxes)
{
    GraphicsOverlay overlay;
    overlay.GfxInk(255, 0, 0, 3);
    overlay.GfxArc(2, 2, 30, 30, 0, 0);
    EXPECT_EQ(Art(overlay.Pixels(), 0, 0, 32, 32), Golden("thick_circle"));
}

TEST(ThickArc, EndsAreRound)
{
    GraphicsOverlay overlay;
    overlay.GfxInk(255, 0, 0, 4);
    overlay.GfxArc(4, 4, 36, 24, 270, 90);
    EXPECT_EQ(Art(overlay.Pixels(), 0, 0, 40, 16), Golden("thick_arc_round_ends"));
}

// An arc of one pixel is a path of one point: no pen is put down.
TEST(ThickArc, OfOnePixelDrawsNothing)
{
    EXPECT_TRUE(ArcPixels(186, 221, 171, 236, 75, 83).empty());
    EXPECT_TRUE(ArcPixels(186, 221, 171, 236, 75, 83, 10).empty());
    // The right end of the axis belongs to two quarters: met twice, it is a
    // path of two points, and the pen is put down.
    EXPECT_TRUE(ArcPixels(612, 257, 631, 276, -276, -268).empty());
    EXPECT_EQ(ArcPixels(612, 257, 631, 276, -276, -268, 10).size(), 76u);
}

// A start ray straight to the left meets the outline at the first pixel of
// the axis row in the upper left quarter, so the pen runs along that row to
// the end of the axis and back.
TEST(ThickArc, StartRayOnTheAxisMeetsItsFirstPixel)
{
    const PixelSet arc = ArcPixels(120, 164, 669, 174, -641, -90, 5);
    for (int x = 119; x <= 129; ++x)
        EXPECT_TRUE(arc.count({x, 166})) << x;
    EXPECT_FALSE(arc.count({118, 166}));
}

// Boxes one or two pixels across: the pen runs through the same run of
// pixels; the centre, all that a box one wide and an odd number high holds,
// is a path of two points and gets the pen's dot.
TEST(ThickArc, OnBoxesOneOrTwoPixelsAcross)
{
    GraphicsOverlay overlay;
    const int arcs[][7] = {{3, 3, 2, 4, 17, 699, 708},    {4, 9, 2, 11, 20, 210, 240}, {5, 16, 4, 42, 6, 20, 340},
                           {3, 46, 12, 60, 13, 200, 100}, {6, 14, 16, 42, 17, 100, 300}};
    for (const auto& a : arcs) {
        overlay.GfxInk(255, 0, 0, a[0]);
        overlay.GfxArc(a[1], a[2], a[3], a[4], static_cast<float>(a[5]), static_cast<float>(a[6]));
    }
    EXPECT_EQ(Art(overlay.Pixels(), 0, 0, 64, 20), Golden("slim_thick_arcs"));
    EXPECT_TRUE(ArcPixels(3, 2, 4, 17, 699, 708).empty());
}

TEST(ThickArc, QuarterStaysNearItsQuadrant)
{
    const PixelSet quarter = ArcPixels(0, 0, 100, 100, 0, 90, 5);
    for (const auto& [x, y] : quarter) {
        EXPECT_GE(x, 47);
        EXPECT_LE(y, 52);
    }
    EXPECT_FALSE(quarter.empty());
}

struct BearingCase {
    int X1, Y1, X2, Y2;
    float Bearing;
    std::int64_t X, Y;

    friend void PrintTo(const BearingCase& c, std::ostream* os)
    {
        *os << "bearing " << c.Bearing << " in (" << c.X1 << ", " << c.Y1 << ", " << c.X2 << ", " << c.Y2 << ")";
    }
};

class BearingPoint : public ::testing::TestWithParam<BearingCase> {};

TEST_P(BearingPoint, FollowsSinglePrecisionAngleAndTruncation)
{
    const BearingCase& c = GetParam();
    const RasterPoint point = BearingRadialPoint(c.X1, c.Y1, c.X2, c.Y2, c.Bearing);
    EXPECT_EQ(point.X, c.X);
    EXPECT_EQ(point.Y, c.Y);
}

// The single-precision angle of a right angle is a little over pi / 2, so the
// sine of bearing 0 is a hair short of -1 and truncates to -999; 90 is exact.
INSTANTIATE_TEST_SUITE_P(
    Cases, BearingPoint,
    ::testing::Values(BearingCase{0, 0, 100, 100, 0, 50, 50 - 999}, BearingCase{0, 0, 100, 100, 90, 50 + 1000, 50},
                      BearingCase{0, 0, 100, 100, 180, 50, 50 + 999}, BearingCase{0, 0, 100, 100, 270, 50 - 999, 50},
                      BearingCase{0, 0, 100, 100, 45, 50 + 707, 50 - 707},
                      BearingCase{0, 0, 100, 100, 225, 50 - 707, 50 + 707},
                      BearingCase{-101, 0, 0, -1, 0, -50, -999},
                      BearingCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX, 90, std::int64_t{INT_MAX} + 1000, INT_MAX},
                      BearingCase{INT_MIN, INT_MIN, INT_MIN, INT_MIN, 270, std::int64_t{INT_MIN} - 999, INT_MIN}));

} // namespace
