#include "OverlayArt.h"

#include "graphics/ArcBearing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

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

struct QuarterCase {
    float Start, End;
    int Left, Top, Right, Bottom;  // the quarter of the 100 x 100 box, inclusive

    friend void PrintTo(const QuarterCase& c, std::ostream* os)
    {
        *os << "GfxArc(0, 0, 100, 100, " << c.Start << ", " << c.End << ")";
    }
};

class ArcQuarter : public ::testing::TestWithParam<QuarterCase> {};

// Bearings run clockwise from straight up; the circle is symmetric about
// 49.5, so each quarter is exactly one quadrant of its pixels.
TEST_P(ArcQuarter, IsOneQuadrantOfTheCircle)
{
    const QuarterCase& c = GetParam();
    const PixelSet quarter = ArcPixels(0, 0, 100, 100, c.Start, c.End);
    const PixelSet circle = ArcPixels(0, 0, 100, 100, 45, 45);
    PixelSet expected;
    std::copy_if(circle.begin(), circle.end(), std::inserter(expected, expected.end()), [&](auto p) {
        return p.first >= c.Left && p.first <= c.Right && p.second >= c.Top && p.second <= c.Bottom;
    });
    EXPECT_EQ(quarter, expected);
    EXPECT_EQ(quarter.size(), circle.size() / 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArcQuarter,
                         ::testing::Values(QuarterCase{0, 90, 50, 0, 99, 49}, QuarterCase{90, 180, 50, 50, 99, 99},
                                           QuarterCase{180, 270, 0, 50, 49, 99}, QuarterCase{270, 360, 0, 0, 49, 49},
                                           QuarterCase{-90, 0, 0, 0, 49, 49}, QuarterCase{450, 540, 50, 50, 99, 99}));

TEST(Arc, ReversedBearingsDrawTheOtherThreeQuarters)
{
    const PixelSet upperRight = ArcPixels(0, 0, 100, 100, 0, 90);
    const PixelSet rest = ArcPixels(0, 0, 100, 100, 90, 0);
    const PixelSet circle = ArcPixels(0, 0, 100, 100, 45, 45);
    PixelSet both = rest;
    both.insert(upperRight.begin(), upperRight.end());
    EXPECT_EQ(both, circle);
    EXPECT_EQ(rest.size() + upperRight.size(), circle.size());
}

TEST(Arc, EqualBearingsDrawTheWholeEllipse)
{
    const PixelSet circle = ArcPixels(0, 0, 100, 100, 45, 45);
    EXPECT_EQ(circle.size(), 280u);
    EXPECT_EQ(ArcPixels(0, 0, 100, 100, 0, 0), circle);
    EXPECT_EQ(ArcPixels(0, 0, 100, 100, 0, 360), circle);
    EXPECT_EQ(ArcPixels(0, 0, 100, 100, 200, 200), circle);
}

TEST(Arc, CornersMayComeInAnyOrder)
{
    EXPECT_EQ(ArcPixels(100, 100, 0, 0, 0, 90), ArcPixels(0, 0, 100, 100, 0, 90));
    EXPECT_EQ(ArcPixels(100, 0, 0, 100, 30, 250), ArcPixels(0, 0, 100, 100, 30, 250));
}

// The ellipse fits the box with its right and bottom edges excluded, touches
// all four sides, and closes up whatever its proportions.
TEST(Arc, EllipsesOfManyShapes)
{
    GraphicsOverlay overlay;
    const int boxes[][4] = {{1, 1, 16, 10},  {18, 1, 27, 16},  {29, 1, 37, 9},   {39, 1, 40, 6},   {42, 1, 47, 2},
                            {42, 4, 44, 6},  {46, 4, 49, 7},   {29, 11, 32, 15}, {34, 11, 36, 17}, {38, 10, 49, 13}};
    for (const auto& box : boxes)
        overlay.GfxArc(box[0], box[1], box[2], box[3], 0, 0);
    EXPECT_EQ(Art(overlay.Pixels(), 0, 0, 50, 18), Golden("ellipse_outlines"));
}

TEST(Arc, OutlineHoldsAFillForEveryBoxSize)
{
    for (int width = 3; width <= 60; ++width) {
        for (int height = 3; height <= 60; ++height) {
            GraphicsOverlay overlay;
            overlay.GfxArc(2, 2, 2 + width, 2 + height, 0, 0);
            const PixelList outline = OpaquePixels(overlay.Pixels());
            const auto [minX, maxX] = std::minmax_element(outline.begin(), outline.end());
            ASSERT_EQ(minX->first, 2) << width << " x " << height;
            ASSERT_EQ(maxX->first, 1 + width) << width << " x " << height;
            ASSERT_EQ(outline.front().second, 2) << width << " x " << height;
            ASSERT_EQ(outline.back().second, 1 + height) << width << " x " << height;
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

TEST(Arc, IsClippedAtTheEdges)
{
    // The circle around (0, 0): only its lower right quarter is inside.
    const PixelSet clipped = ArcPixels(-50, -50, 51, 51, 0, 0);
    const PixelSet lowerRight = ArcPixels(-50, -50, 51, 51, 90, 180);
    EXPECT_EQ(clipped, lowerRight);
    EXPECT_TRUE(clipped.count({50, 0}));
    EXPECT_TRUE(clipped.count({0, 50}));
    // The circle around the bottom right corner: only its upper left quarter.
    EXPECT_EQ(ArcPixels(589, 237, 690, 338, 0, 0), ArcPixels(589, 237, 690, 338, 270, 360));
    EXPECT_TRUE(ArcPixels(589, 237, 690, 338, 0, 0).count({639, 237}));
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
