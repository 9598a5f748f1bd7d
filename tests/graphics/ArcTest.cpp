#include "OverlayArt.h"

#include "graphics/ArcBearing.h"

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
// the last pixel before its end; a pixel right on a ray counts as past the
// ray in the upper right quarter and short of it elsewhere.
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
