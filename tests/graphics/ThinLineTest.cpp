/*
 * Checks which pixels a thin line paints, including lines that start or end far outside the layer.
 * Short lines and extreme ones are compared with pixel lists given in tables. Long slanted ones
 * are compared with SteppedWholeLine, which walks the line from end to end and keeps the visible
 * pixels. Both kinds of expected list go through Sorted, because OpaquePixels reports row by row
 * whatever the direction of drawing.
 */
#include "OverlayArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

struct LineCase {
    int X1, Y1, X2, Y2;
    // Listed in the order the line runs, which is easier to read against its end points; the test
    // sorts them.
    PixelList Pixels;

    friend void PrintTo(const LineCase& c, std::ostream* os)
    {
        *os << "GfxLine(" << c.X1 << ", " << c.Y1 << ", " << c.X2 << ", " << c.Y2 << ")";
    }
};

PixelList Sorted(PixelList pixels)
{
    // Compares y before x to match the scan order of OpaquePixels; the default order of pairs
    // would go column by column.
    std::sort(pixels.begin(), pixels.end(), [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    return pixels;
}

class ThinLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ThinLine, DrawsNearestPixelsWithoutTheEndPoint)
{
    const LineCase& c = GetParam();
    // Widths 0 and 1 must give the same thin line.
    for (int width : {0, 1}) {
        GraphicsOverlay overlay;
        overlay.GfxInk(255, 0, 0, width);
        overlay.GfxLine(c.X1, c.Y1, c.X2, c.Y2);
        EXPECT_EQ(OpaquePixels(overlay.Pixels()), Sorted(c.Pixels)) << "width " << width;
    }
}

// The eight octants around (10, 10), each with a tie halfway between two
// pixels (the upper one wins on flat lines, the left one on steep lines), then
// the axes and diagonals, then clipping at every edge.
INSTANTIATE_TEST_SUITE_P(
    Octants, ThinLine,
    ::testing::Values(LineCase{10, 10, 14, 11, {{10, 10}, {11, 10}, {12, 10}, {13, 11}}},
                      LineCase{10, 10, 11, 14, {{10, 10}, {10, 11}, {10, 12}, {11, 13}}},
                      LineCase{10, 10, 9, 14, {{10, 10}, {10, 11}, {9, 12}, {9, 13}}},
                      LineCase{10, 10, 6, 11, {{10, 10}, {9, 10}, {8, 10}, {7, 11}}},
                      LineCase{10, 10, 6, 9, {{10, 10}, {9, 10}, {8, 9}, {7, 9}}},
                      LineCase{10, 10, 9, 6, {{10, 10}, {10, 9}, {9, 8}, {9, 7}}},
                      LineCase{10, 10, 11, 6, {{10, 10}, {10, 9}, {10, 8}, {11, 7}}},
                      LineCase{10, 10, 14, 9, {{10, 10}, {11, 10}, {12, 9}, {13, 9}}},
                      LineCase{0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
                      LineCase{5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}}}));

// Leaving out the end point means a line of zero length paints nothing, and a line to the next
// pixel paints just its start.
INSTANTIATE_TEST_SUITE_P(
    AxesAndDiagonals, ThinLine,
    ::testing::Values(LineCase{10, 10, 13, 10, {{10, 10}, {11, 10}, {12, 10}}},
                      LineCase{10, 10, 10, 7, {{10, 10}, {10, 9}, {10, 8}}},
                      LineCase{10, 10, 13, 13, {{10, 10}, {11, 11}, {12, 12}}},
                      LineCase{10, 10, 7, 13, {{10, 10}, {9, 11}, {8, 12}}},
                      LineCase{10, 10, 7, 7, {{10, 10}, {9, 9}, {8, 8}}},
                      LineCase{10, 10, 13, 7, {{10, 10}, {11, 9}, {12, 8}}},
                      LineCase{20, 20, 20, 20, {}},
                      LineCase{10, 10, 11, 10, {{10, 10}}}));

// Pixels off the layer are dropped without shifting the rest. From (641, 285) to (637, 289) the
// line passes (640, 286), (639, 287) and (638, 288), and just the middle one is on the layer.
INSTANTIATE_TEST_SUITE_P(
    Edges, ThinLine,
    ::testing::Values(LineCase{-3, 3, 2, 3, {{0, 3}, {1, 3}}},
                      LineCase{637, 3, 642, 3, {{637, 3}, {638, 3}, {639, 3}}},
                      LineCase{3, -3, 3, 2, {{3, 0}, {3, 1}}},
                      LineCase{3, 286, 3, 300, {{3, 286}, {3, 287}}},
                      LineCase{-2, -2, 2, 2, {{0, 0}, {1, 1}}},
                      LineCase{641, 285, 637, 289, {{639, 287}}}));

// Both ends are included here, unlike in GfxLine: the line from -50 to 50 is expected as
// Diagonal(0, 49).
PixelList Diagonal(int first, int last)
{
    PixelList pixels;
    for (int i = first; i <= last; ++i)
        pixels.emplace_back(i, i);
    return pixels;
}

// The full width of the layer at one height, for lines that enter and leave through the sides.
PixelList Row(int y)
{
    PixelList pixels;
    for (int x = 0; x < 640; ++x)
        pixels.emplace_back(x, y);
    return pixels;
}

// The full height of the layer at one x, for lines that enter at the top and leave at the bottom,
// or the reverse.
PixelList Column(int x)
{
    PixelList pixels;
    for (int y = 0; y < 288; ++y)
        pixels.emplace_back(x, y);
    return pixels;
}

// The line runs far beyond the layer on both sides; only its pixels inside
// are drawn, exactly where the whole line puts them.
INSTANTIATE_TEST_SUITE_P(
    ExtremeEnds, ThinLine,
    ::testing::Values(LineCase{-50, -50, 50, 50, Diagonal(0, 49)},
                      LineCase{INT_MIN, INT_MIN, INT_MAX, INT_MAX, Diagonal(0, 287)},
                      LineCase{INT_MAX, INT_MAX, INT_MIN, INT_MIN, Diagonal(0, 287)},
                      LineCase{INT_MIN, 5, INT_MAX, 5, Row(5)},
                      LineCase{5, INT_MAX, 5, INT_MIN, Column(5)},
                      // x = (y + 2^31) / (2^32 - 1) is just over one half on every row.
                      LineCase{0, INT_MIN, 1, INT_MAX, Column(1)},
                      LineCase{1, INT_MAX, 0, INT_MIN, Column(1)},
                      LineCase{INT_MIN, INT_MIN, INT_MAX, INT_MIN + 1, {}},
                      LineCase{INT_MAX, INT_MIN, INT_MIN, INT_MAX, {}}));

// The whole line stepped pixel by pixel with an integer error term, keeping
// what falls inside the layer.
PixelList SteppedWholeLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    const std::int64_t dx = x2 - x1, dy = y2 - y1;
    // The axis with the longer distance is the major one and moves by one pixel per step; the
    // other moves by at most one. An exact diagonal counts as flat and moves both at each step.
    const bool flat = std::abs(dx) >= std::abs(dy);
    const std::int64_t run = flat ? std::abs(dx) : std::abs(dy);
    const std::int64_t rise = flat ? std::abs(dy) : std::abs(dx);
    const std::int64_t majorStep = (flat ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorDelta = flat ? dy : dx;
    std::int64_t major = flat ? x1 : y1, minor = flat ? y1 : x1;
    std::int64_t error = 0;  // twice the distance of the true line past `minor`, times run
    PixelList pixels;
    // Runs once per pixel and stops before the end point. With equal ends run is 0 and the list
    // stays empty.
    for (std::int64_t i = 0; i < run; ++i) {
        const std::int64_t x = flat ? major : minor, y = flat ? minor : major;
        // Pixels outside are skipped but still stepped through, so the error on entering the layer
        // is that of the whole line, not of one restarted at the edge.
        if (x >= 0 && x < 640 && y >= 0 && y < 288)
            pixels.emplace_back(static_cast<int>(x), static_cast<int>(y));
        major += majorStep;
        // As rise is at most run, one correction below is always enough to bring the error back
        // into range. From (10, 10) to (14, 11), run is 4 and rise 1, so the error goes 2, 4, 6:
        // the tie at 4 keeps row 10, and 6 moves to row 11 at x = 13. Towards (14, 9) the tie
        // itself moves, to row 9 at x = 12.
        error += 2 * rise;
        // Step the minor coordinate while the true line is past the halfway
        // point; at exactly halfway the smaller coordinate stays.
        while (error > run || (error == run && minorDelta < 0)) {
            minor += minorDelta < 0 ? -1 : 1;
            // One pixel of the minor axis is worth 2 * run in error units. The result may be
            // negative, meaning the true line lies short of the chosen pixel.
            error -= 2 * run;
        }
    }
    return Sorted(pixels);
}

// Coordinates are 64-bit for the stepping arithmetic but must fit in 32 bits, because the test
// narrows them for GfxLine.
struct LongLine {
    std::int64_t X1, Y1, X2, Y2;

    friend void PrintTo(const LongLine& c, std::ostream* os)
    {
        *os << "(" << c.X1 << ", " << c.Y1 << ") to (" << c.X2 << ", " << c.Y2 << ")";
    }
};

class ClippedLongLine : public ::testing::TestWithParam<LongLine> {};

TEST_P(ClippedLongLine, ShowsThePixelsOfTheWholeLine)
{
    const LongLine& c = GetParam();
    GraphicsOverlay overlay;
    overlay.GfxLine(static_cast<std::int32_t>(c.X1), static_cast<std::int32_t>(c.Y1), static_cast<std::int32_t>(c.X2),
                    static_cast<std::int32_t>(c.Y2));
    const PixelList expected = SteppedWholeLine(c.X1, c.Y1, c.X2, c.Y2);
    // Without this, a line that misses the layer would pass by comparing two empty lists.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(OpaquePixels(overlay.Pixels()), expected);
}

// Steep and flat slopes, some in both directions to show that swapping the ends keeps the right
// pixels. The longest takes 6,000,286 steps, which is still practical to walk. The line from
// (3000000, 100) to (-3000000, 199) is exactly halfway between rows 149 and 150 at x = 0, so it
// tests a tie far from either end; row 149 wins.
INSTANTIATE_TEST_SUITE_P(Cases, ClippedLongLine,
                         ::testing::Values(LongLine{-1000003, -449999, 1000639, 450287},
                                           LongLine{1000639, 450287, -1000003, -449999},
                                           LongLine{-2000000, 3000017, 2000640, -2999713},
                                           LongLine{-700001, -2999999, 700641, 3000287},
                                           LongLine{700641, 3000287, -700001, -2999999},
                                           LongLine{3000000, 100, -3000000, 199},
                                           LongLine{-5, -1999987, 13, 2000288},
                                           LongLine{639, -2000000, 0, 2000000}));

} // namespace
