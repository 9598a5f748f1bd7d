/*
 * Covers the overlay's state and its simplest calls: the starting values, the change flag, ink,
 * plotting, the pen position and clearing. Tests set up a fresh overlay, make a few calls and read
 * the result through Canvas() for the pen or Pixels() for the layer. Ink and clear run over tables
 * of cases, whose PrintTo functions show a failing case as the call it stands for.
 */
#include "OverlayArt.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(GraphicsOverlay, StartsClearWithRedPenOnePixelWideAtOrigin)
{
    GraphicsOverlay overlay;
    EXPECT_EQ(overlay.GraphicsWidth(), 640);
    EXPECT_EQ(overlay.GraphicsHeight(), 288);
    EXPECT_TRUE(AllPixelsAre(overlay.Pixels(), 0));
    EXPECT_EQ(overlay.Canvas().PenColour, (RgbColour{255, 0, 0}));
    EXPECT_EQ(overlay.Canvas().PenWidth, 1);
    EXPECT_EQ(overlay.Canvas().PenPosition, (PenPoint{0, 0}));
}

TEST(GraphicsOverlay, ChangeFlagIsTakenOnceAndSetOnlyByDrawing)
{
    GraphicsOverlay overlay;
    // A new overlay reports a change before anything is drawn; taking the flag resets it, so the
    // second call returns false.
    EXPECT_TRUE(overlay.TakeChanged());
    EXPECT_FALSE(overlay.TakeChanged());
    overlay.GfxInk(1, 2, 3, 4);
    overlay.GfxMoveTo(5, 5);
    // Setting ink and moving the pen alter state but no pixels, so the flag stays down until
    // GfxPlot.
    EXPECT_FALSE(overlay.TakeChanged());
    overlay.GfxPlot(5, 5);
    EXPECT_TRUE(overlay.TakeChanged());
    EXPECT_FALSE(overlay.TakeChanged());
}

// The inputs come first, then the expected pen and the pixel value a plot leaves. Colour parts are
// ints so that PrintTo writes them as numbers; streamed as std::uint8_t they would appear as
// characters.
struct InkCase {
    int Red, Green, Blue, Width;
    RgbColour Colour;
    int PenWidth;
    Pixel Stored;

    friend void PrintTo(const InkCase& c, std::ostream* os)
    {
        *os << "GfxInk(" << c.Red << ", " << c.Green << ", " << c.Blue << ", " << c.Width << ")";
    }
};

class GfxInk : public ::testing::TestWithParam<InkCase> {};

TEST_P(GfxInk, SetsColourAndWidthUnlessNegative)
{
    const InkCase& c = GetParam();
    GraphicsOverlay overlay;
    // Starts from a colour and width that differ from the defaults, so a kept width shows as 7 and
    // cannot be confused with the initial 1.
    overlay.GfxInk(0, 0, 255, 7);
    overlay.GfxInk(static_cast<std::uint8_t>(c.Red), static_cast<std::uint8_t>(c.Green),
                   static_cast<std::uint8_t>(c.Blue), c.Width);
    EXPECT_EQ(overlay.Canvas().PenColour, c.Colour);
    EXPECT_EQ(overlay.Canvas().PenWidth, c.PenWidth);
    overlay.GfxPlot(3, 4);
    EXPECT_EQ(overlay.Pixels().At(3, 4), c.Stored);
}

// Any negative width, down to INT_MIN, keeps the 7 set before, while the colour still changes.
// Zero is not negative and is stored as 0, and INT_MAX is stored unaltered. Black is the case
// whose stored pixel is 0, the same as transparent.
INSTANTIATE_TEST_SUITE_P(Cases, GfxInk,
                         ::testing::Values(InkCase{255, 0, 0, 3, {255, 0, 0}, 3, Red},
                                           InkCase{255, 0, 0, -1, {255, 0, 0}, 7, Red},
                                           InkCase{10, 20, 30, 0, {10, 20, 30}, 0, OpaquePixel(10, 20, 30)},
                                           InkCase{0, 0, 0, 1, {0, 0, 0}, 1, 0},
                                           InkCase{0, 0, 1, INT_MIN, {0, 0, 1}, 7, OpaquePixel(0, 0, 1)},
                                           InkCase{255, 255, 255, INT_MAX, {255, 255, 255}, INT_MAX, White}));

TEST(GraphicsOverlay, BlackInkErasesToTransparent)
{
    GraphicsOverlay overlay;
    overlay.GfxInk(255, 255, 255, 1);
    overlay.GfxLine(0, 5, 20, 5);
    overlay.GfxPlot(30, 5);
    overlay.GfxInk(0, 0, 0, 1);
    overlay.GfxLine(0, 5, 10, 5);
    overlay.GfxPlot(30, 5);
    // White covered x = 0 to 19 and 30. Black then erased 0 to 9 and 30, which leaves 10 to 19.
    EXPECT_EQ(Art(overlay.Pixels(), 0, 5, 32, 1), "..........##########............\n");
}

TEST(GraphicsOverlay, PlotSetsOnePixelWhateverThePenWidth)
{
    GraphicsOverlay overlay;
    overlay.GfxInk(255, 0, 0, 9);
    overlay.GfxPlot(20, 20);
    // A line with this pen would be 9 pixels thick, but a plot ignores the width.
    EXPECT_EQ(OpaquePixels(overlay.Pixels()), (PixelList{{20, 20}}));
}

TEST(GraphicsOverlay, PlotOutsideTheLayerDrawsNothing)
{
    GraphicsOverlay overlay;
    // The first four points are one step past each edge: 640 and 288 are the sizes, so the last
    // valid column is 639 and the last row 287.
    for (const auto& [x, y] : PixelList{{-1, 0}, {0, -1}, {640, 0}, {0, 288}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}})
        overlay.GfxPlot(x, y);
    EXPECT_TRUE(AllPixelsAre(overlay.Pixels(), 0));
}

TEST(GraphicsOverlay, LineMovesPenAndDrawToContinuesFromIt)
{
    GraphicsOverlay overlay;
    overlay.GfxLine(1, 1, 4, 1);
    // The pen rests on the end point although the line did not paint it. GfxDrawTo(4, 3) then
    // starts by painting (4, 1), so joined lines have no gap.
    EXPECT_EQ(overlay.Canvas().PenPosition, (PenPoint{4, 1}));
    overlay.GfxDrawTo(4, 3);
    overlay.GfxMoveTo(0, 3);
    overlay.GfxDrawTo(2, 3);
    EXPECT_EQ(overlay.Canvas().PenPosition, (PenPoint{2, 3}));
    // (4, 3) and (2, 3) stay blank because they are end points from which no further line was
    // drawn.
    EXPECT_EQ(Art(overlay.Pixels(), 0, 0, 6, 4), "......\n"
                                                 ".####.\n"
                                                 "....#.\n"
                                                 "##....\n");
}

TEST(GraphicsOverlay, ArcLeavesThePenWhereItWas)
{
    GraphicsOverlay overlay;
    overlay.GfxMoveTo(7, 8);
    overlay.GfxArc(0, 0, 100, 100, 0, 90);
    EXPECT_EQ(overlay.Canvas().PenPosition, (PenPoint{7, 8}));
}

struct ClearCase {
    int X1, Y1, X2, Y2;
    int Cleared;  // pixels cleared of a fully drawn layer

    friend void PrintTo(const ClearCase& c, std::ostream* os)
    {
        *os << "GfxClear(" << c.X1 << ", " << c.Y1 << ", " << c.X2 << ", " << c.Y2 << ")";
    }
};

class GfxClear : public ::testing::TestWithParam<ClearCase> {};

TEST_P(GfxClear, ClearsRightAndBottomExclusiveRectangleWithinLayer)
{
    const ClearCase& c = GetParam();
    GraphicsOverlay overlay;
    // Paints the whole layer red, since clearing an empty layer would show nothing.
    overlay.GfxFill(0, 0);
    overlay.GfxClear(c.X1, c.Y1, c.X2, c.Y2);
    int cleared = 0;
    for (int y = 0; y < 288; ++y) {
        for (int x = 0; x < 640; ++x) {
            // The left and top edges belong to the rectangle, the right and bottom ones do not.
            // Plain comparisons keep this correct for INT_MIN and INT_MAX, where computing a width
            // would overflow.
            const bool inside = x >= c.X1 && x < c.X2 && y >= c.Y1 && y < c.Y2;
            ASSERT_EQ(overlay.Pixels().At(x, y), inside ? 0u : Red) << x << "," << y;
            cleared += inside;
        }
    }
    // The count in the table was worked out apart from the test above, so it also checks that the
    // case covers what it was meant to.
    EXPECT_EQ(cleared, c.Cleared);
}

// Equal or inverted corners clear nothing; they are not swapped. Parts off the layer are cut away:
// -5 to 3 by -5 to 2 leaves 3 * 2 = 6 pixels, and 630 to 700 by 280 to 300 leaves 10 * 8 = 80.
INSTANTIATE_TEST_SUITE_P(Cases, GfxClear,
                         ::testing::Values(ClearCase{0, 0, 640, 288, 640 * 288}, ClearCase{10, 10, 11, 11, 1},
                                           ClearCase{5, 5, 5, 9, 0}, ClearCase{20, 20, 10, 30, 0},
                                           ClearCase{-5, -5, 3, 2, 6}, ClearCase{630, 280, 700, 300, 80},
                                           ClearCase{INT_MIN, INT_MIN, INT_MAX, INT_MAX, 640 * 288},
                                           ClearCase{INT_MAX, INT_MAX, INT_MIN, INT_MIN, 0},
                                           ClearCase{INT_MIN, 0, -1, 288, 0}));

} // namespace
