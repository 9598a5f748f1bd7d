/*
 * Exercises the screen's grid directly: placing the cursor, clearing, scrolling and drawing cells,
 * with no received text involved. Columns and rows count from 1 and rectangles include both
 * corners. Most tests give each row its own letter first, so a row that moved, went blank or was
 * wrongly touched shows at once. Row gives a row's text without its trailing blanks, so a blank
 * row reads as "".
 */
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

namespace {

struct CursorCase {
    int Col, Row;
    int ExpectCol, ExpectRow;
};

TEST(SetCursor, ClampsKeepsAndAlwaysMarksMoved)
{
    // -1 keeps the coordinate, 10 or 7 here, while 0 and anything below -1 go to 1, and values too
    // large go to the last column or row. The last case tries both ends of int; the smallest is
    // written as a difference because 2147483648 does not fit one.
    const CursorCase cases[] = {
        {0, 30, 1, 24}, {-1, 5, 10, 5}, {-1, -1, 10, 7}, {200, 3, 80, 3}, {-2147483647 - 1, 2147483647, 1, 24},
    };
    for (const CursorCase& c : cases) {
        ScreenHarness h;
        h.Screen.CursorCol = 10;
        h.Screen.CursorRow = 7;
        h.Screen.SetCursor(c.Col, c.Row);
        EXPECT_EQ(h.Screen.CursorCol, c.ExpectCol) << c.Col << "," << c.Row;
        EXPECT_EQ(h.Screen.CursorRow, c.ExpectRow) << c.Col << "," << c.Row;
        // Holds for -1, -1 as well, where the cursor ends up where it was.
        EXPECT_TRUE(h.Screen.CursorMoved);
    }
}

// Fills every row with its own letter: row 1 'A', row 2 'B', ...
void FillRows(ScreenHarness& h)
{
    // Row 24 gets 'X'. Cells are put one by one, so filling the last row cannot scroll the screen.
    for (int row = 1; row <= ScreenRows; ++row)
        for (int col = 1; col <= ScreenColumns; ++col)
            h.Screen.PutCell(col, row, static_cast<std::uint8_t>('A' + row - 1));
}

std::string Letters(char ch, int count = ScreenColumns) { return std::string(static_cast<std::size_t>(count), ch); }

TEST(ClearCells, BlanksInBackgroundWhateverTheRendition)
{
    ScreenHarness h;
    FillRows(h);
    h.Screen.BackIndex = 4;
    h.Screen.ReverseAttr = true;
    h.Screen.DimAttr = true;
    h.Screen.ClearCells(1, 1, 80, 24);
    EXPECT_EQ(ScreenCharacters(h.Screen), std::string(CellCount, ' '));
    // The blank takes BackIndex as its colour and no style, although reverse and dim were both on.
    EXPECT_EQ(h.Screen.CellAt(40, 12).CellColour, 4);
    EXPECT_EQ(h.Screen.CellAt(40, 12).Style, 0);
}

TEST(ClearCells, PendingWrapColumnBoundsTheRectangle)
{
    ScreenHarness h;
    FillRows(h);
    // The right edge is cut to 80: columns 70 to 80 go blank, 69 letters stay, and nothing runs
    // over into row 4.
    h.Screen.ClearCells(70, 3, 81, 3);   // erase from column 70 with the cursor at 81
    EXPECT_EQ(h.Row(3), Letters('C', 69));
    EXPECT_EQ(h.Row(4), Letters('D'));
    // Left is beyond right, so there is nothing to clear. Pulling 81 back to 80 on the left side
    // would wrongly blank the last cell.
    h.Screen.ClearCells(81, 5, 80, 5);   // erase from the pending-wrap column: empty
    EXPECT_EQ(h.Row(5), Letters('E'));
}

TEST(ClearCells, IgnoresCellsOffTheGrid)
{
    ScreenHarness h;
    FillRows(h);
    // What remains on the grid is columns 1 and 2 of row 1; of the next rectangle, columns 79 and
    // 80 of row 24.
    h.Screen.ClearCells(-5, -5, 2, 1);
    h.Screen.ClearCells(79, 24, 500, 500);
    EXPECT_EQ(h.Row(1), "  " + Letters('A', 78));
    EXPECT_EQ(h.Row(24), Letters('X', 78));
    EXPECT_EQ(h.Row(2), Letters('B'));
}

TEST(ScrollRows, UpWholeScreen)
{
    ScreenHarness h;
    FillRows(h);
    h.Screen.BackIndex = 2;
    h.Screen.CursorCol = 9;
    h.Screen.CursorRow = 9;
    // Row 1's letters are lost, each other row moves up one, and the row set free is blanked in
    // the current background. The cursor belongs to the caller and does not move along.
    h.Screen.ScrollRows(1, 1, 80, 24, ScrollDirection::Up);
    EXPECT_EQ(h.Row(1), Letters('B'));
    EXPECT_EQ(h.Row(23), Letters('X'));
    EXPECT_EQ(h.Row(24), "");
    EXPECT_EQ(h.Screen.CellAt(1, 24).CellColour, 2);
    EXPECT_EQ(h.Screen.CursorCol, 9);
    EXPECT_EQ(h.Screen.CursorRow, 9);
}

TEST(ScrollRows, DownInsideBandLeavesTheRestAlone)
{
    ScreenHarness h;
    FillRows(h);
    // Rows 5 to 19 move to 6 to 20, so the 'T' of row 20 is the one that drops out and 'U' stays
    // on row 21.
    h.Screen.ScrollRows(1, 5, 80, 20, ScrollDirection::Down);
    EXPECT_EQ(h.Row(4), Letters('D'));
    EXPECT_EQ(h.Row(5), "");
    EXPECT_EQ(h.Row(6), Letters('E'));
    EXPECT_EQ(h.Row(20), Letters('S'));
    EXPECT_EQ(h.Row(21), Letters('U'));
}

TEST(ScrollRows, PartialColumnsAndSingleRowBand)
{
    ScreenHarness h;
    FillRows(h);
    // Ten columns, 11 to 20, move; the cells to either side keep their letters. The gap in row 3
    // lies inside the row, so its blanks do show in the text.
    h.Screen.ScrollRows(11, 1, 20, 3, ScrollDirection::Up);
    EXPECT_EQ(h.Row(1), Letters('A', 10) + Letters('B', 10) + Letters('A', 60));
    EXPECT_EQ(h.Row(3), Letters('C', 10) + Letters(' ', 10) + Letters('C', 60));
    // With one row in the band there is nothing to move, only the row to blank.
    h.Screen.ScrollRows(1, 7, 80, 7, ScrollDirection::Up);
    EXPECT_EQ(h.Row(6), Letters('F'));
    EXPECT_EQ(h.Row(7), "");
    EXPECT_EQ(h.Row(8), Letters('H'));
}

// What a cell keeps of the character that arrived for it moves with the
// cell, also in a band narrower than the screen, and goes when it is drawn over.
TEST(ScrollRows, CharactersKeptMoveWithTheirCells)
{
    ScreenHarness h;
    // Both cells get the same glyph. The first also keeps the character that arrived, so it reads
    // as β; the second has none and reads as the glyph's own ß.
    h.Screen.PutCell(12, 2, 0xe1, U'\u03b2');
    h.Screen.PutCell(13, 2, 0xe1);
    h.Screen.ScrollRows(11, 1, 20, 3, ScrollDirection::Up);
    EXPECT_EQ(h.Screen.CharacterAt(12, 1), U'\u03b2');
    EXPECT_EQ(h.Screen.CharacterAt(13, 1), U'\u00df');
    // Row 3 was blank and has moved up here; a β left behind would mean that only the glyph had
    // moved.
    EXPECT_EQ(h.Screen.CharacterAt(12, 2), U' ');
    h.Screen.ScrollRows(11, 1, 20, 3, ScrollDirection::Down);
    EXPECT_EQ(h.Screen.CharacterAt(12, 2), U'\u03b2');
    const TextScreen copy(h.Screen);
    EXPECT_EQ(copy.CharacterAt(12, 2), U'\u03b2');
    // Drawn again without a character, the cell forgets its β. The copy was made earlier and keeps
    // its own.
    h.Screen.PutCell(12, 2, 0xe1);
    EXPECT_EQ(h.Screen.CharacterAt(12, 2), U'\u00df');
    EXPECT_EQ(copy.CharacterAt(12, 2), U'\u03b2');
}

TEST(ScrollRows, BandOffTheGridTouchesNothingOutside)
{
    ScreenHarness h;
    FillRows(h);
    h.Screen.ScrollRows(1, 30, 80, 24, ScrollDirection::Up);   // first row below the last: empty band
    h.Screen.ScrollRows(-3, -3, 200, 2, ScrollDirection::Up);  // cut to rows 1..2
    EXPECT_EQ(h.Row(1), Letters('B'));
    EXPECT_EQ(h.Row(2), "");
    EXPECT_EQ(h.Row(3), Letters('C'));
}

TEST(PutCell, OffTheGridDrawsNothing)
{
    ScreenHarness h;
    // One step past each of the four edges. The whole screen is compared, so a cell that landed
    // elsewhere would be seen too.
    for (auto [col, row] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 25}})
        h.Screen.PutCell(col, row, 'x');
    EXPECT_EQ(ScreenCharacters(h.Screen), std::string(CellCount, ' '));
}

} // namespace
