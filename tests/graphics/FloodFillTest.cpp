/*
 * Draws borders with the pen calls, fills from a seed point with GfxFill and compares the layer
 * with text art, pixel counts or single pixels. A fill spreads until it meets pixels of the
 * current pen colour, so the ink set just before GfxFill decides what counts as a border. Overlays
 * start with a red pen one pixel wide, which is why several tests never call GfxInk.
 */
#include "OverlayArt.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(FloodFill, EmptyLayerFillsCompletely)
{
    GraphicsOverlay overlay;
    overlay.GfxFill(300, 100);
    EXPECT_TRUE(AllPixelsAre(overlay.Pixels(), Red));
}

TEST(FloodFill, BlackInkOnBlackLayerPaintsNothing)
{
    GraphicsOverlay overlay;
    // Black is stored as the transparent value 0, which an empty layer already holds, so the seed
    // itself has the border colour.
    overlay.GfxInk(0, 0, 0, 1);
    overlay.GfxFill(300, 100);
    EXPECT_TRUE(AllPixelsAre(overlay.Pixels(), 0));
}

// A diamond of one-pixel lines meets only at corners: 4-connected filling
// cannot step through its diagonal staircase.
TEST(FloodFill, DiagonalStepsOfAnOutlineHoldTheFill)
{
    GraphicsOverlay overlay;
    overlay.GfxMoveTo(5, 1);
    overlay.GfxDrawTo(9, 5);
    overlay.GfxDrawTo(5, 9);
    overlay.GfxDrawTo(1, 5);
    overlay.GfxDrawTo(5, 1);
    overlay.GfxFill(5, 5);
    EXPECT_EQ(Art(overlay.Pixels(), 0, 0, 11, 11), "...........\n"
                                                   ".....#.....\n"
                                                   "....###....\n"
                                                   "...#####...\n"
                                                   "..#######..\n"
                                                   ".#########.\n"
                                                   "..#######..\n"
                                                   "...#####...\n"
                                                   "....###....\n"
                                                   ".....#.....\n"
                                                   "...........\n");
    // Four lines of 4 pixels, each leaving its end point to the next, make 16; the rows inside add
    // 1 + 3 + 5 + 7 + 5 + 3 + 1 = 25.
    EXPECT_EQ(OpaquePixels(overlay.Pixels()).size(), 41u);
}

TEST(FloodFill, OnlyThePenColourIsABorder)
{
    GraphicsOverlay overlay;
    overlay.GfxInk(0, 0, 255, 1);
    overlay.GfxLine(0, 3, 20, 3);  // blue: not a border for a red fill
    overlay.GfxInk(255, 0, 0, 1);
    overlay.GfxLine(0, 6, 20, 6);
    // Closes the right side. A thin line leaves out its end point, so it must run to -1 to paint
    // (20, 0); ending at 0 would leave a gap for the fill to leak through.
    overlay.GfxDrawTo(20, -1);
    overlay.GfxFill(2, 1);
    EXPECT_EQ(Art(overlay.Pixels(), 0, 0, 22, 8), "#####################.\n"
                                                  "#####################.\n"
                                                  "#####################.\n"
                                                  "#####################.\n"
                                                  "#####################.\n"
                                                  "#####################.\n"
                                                  "#####################.\n"
                                                  "......................\n");
    // Art shows blue and red alike, so only this check proves that the fill painted over the blue
    // line.
    EXPECT_EQ(overlay.Pixels().At(5, 3), Red);
    EXPECT_EQ(overlay.Pixels().At(21, 0), 0u);
}

TEST(FloodFill, SeedOnTheBorderColourPaintsNothing)
{
    GraphicsOverlay overlay;
    overlay.GfxLine(0, 3, 20, 3);
    overlay.GfxFill(5, 3);
    // The line covers x = 0 to 19, and nothing is added to it.
    EXPECT_EQ(OpaquePixels(overlay.Pixels()).size(), 20u);
}

TEST(FloodFill, SeedOutsideTheLayerPaintsNothing)
{
    for (const auto& [x, y] : PixelList{{-1, 5}, {5, -1}, {640, 5}, {5, 288}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}}) {
        GraphicsOverlay overlay;
        overlay.GfxFill(x, y);
        EXPECT_TRUE(AllPixelsAre(overlay.Pixels(), 0)) << x << ", " << y;
    }
}

TEST(FloodFill, ReachesAroundCornersOfAComb)
{
    // Teeth hanging from the top and rising from the bottom, alternately, make
    // one long winding corridor that a fill from one end must follow.
    GraphicsOverlay overlay;
    for (int x = 1; x < 639; x += 2) {
        // The undrawn end point is the gap in each tooth: x = 1 is open at row 287, x = 3 at row
        // 0.
        if ((x / 2) % 2 == 0)
            overlay.GfxLine(x, 0, x, 287);
        else
            overlay.GfxLine(x, 287, x, 0);
    }
    overlay.GfxFill(0, 100);
    // Even columns are the corridor between teeth; checking them first names the column where a
    // fill stopped.
    for (int x = 0; x < 640; x += 2)
        ASSERT_EQ(overlay.Pixels().At(x, 100), Red) << x;
    EXPECT_TRUE(AllPixelsAre(overlay.Pixels(), Red));
}

TEST(FloodFill, StopsInsideACircle)
{
    GraphicsOverlay overlay;
    overlay.GfxArc(100, 100, 141, 151, 0, 0);
    overlay.GfxFill(120, 125);
    EXPECT_EQ(overlay.Pixels().At(99, 125), 0u);
    EXPECT_EQ(overlay.Pixels().At(120, 99), 0u);
    // This point is near the corner of the arc's box but outside the curve, so a fill of the whole
    // box would fail here.
    EXPECT_EQ(overlay.Pixels().At(102, 102), 0u);
    EXPECT_EQ(overlay.Pixels().At(120, 101), Red);
}

} // namespace
