/*
 * Builds, copies, erases and scrolls the grid of cells. Full-width scrolls permute the pointers in
 * Rows and a whole-screen scroll up trades one with the history, so after construction cells are
 * reached through Rows, not Storage. Erasing and scrolling first cut their rectangle to the grid,
 * then change cells and mark the touched rows in DirtyRows for the renderer to take.
 */
#include "screen/TextScreen.h"

#include <algorithm>
#include <cstring>

TextScreen::TextScreen() : TextScreen(ScrollHistory{}) {}

TextScreen::TextScreen(const ScrollHistory& history) : DirtyRows(AllRows), Scrolled(history)
{
    for (int row = 0; row < ScreenRows; ++row) {
        Storage[row].Cells.fill(BlankCell());
        Rows[row] = &Storage[row];
    }
}

// Delegating copies the history and points Rows at this object's own Storage, so no row pointer of
// other is carried over.
TextScreen::TextScreen(const TextScreen& other) : TextScreen(other.Scrolled)
{
    // The public fields, then the cells in screen order.
    CursorCol = other.CursorCol;
    CursorRow = other.CursorRow;
    ForeIndex = other.ForeIndex;
    BackIndex = other.BackIndex;
    DimAttr = other.DimAttr;
    ReverseAttr = other.ReverseAttr;
    FontBold = other.FontBold;
    FontUnderline = other.FontUnderline;
    ScrollTop = other.ScrollTop;
    ScrollBottom = other.ScrollBottom;
    SavedCol = other.SavedCol;
    SavedRow = other.SavedRow;
    LastChar = other.LastChar;
    CursorMoved = other.CursorMoved;
    // Reading through other.Rows gives the rows in screen order, wherever other's scrolls have
    // left their buffers.
    for (int row = 0; row < ScreenRows; ++row)
        Storage[row] = *other.Rows[row];
    // Replaces the AllRows that the delegated constructor set.
    DirtyRows = other.DirtyRows;
}

Cell TextScreen::BlankCell() const
{
    const auto back = static_cast<std::uint8_t>(BackIndex & 7);
    return Cell{' ', back, back, 0};
}

namespace {

// Cuts a rectangle of cells to the grid; false when nothing of it is left.
bool ClipToGrid(std::int32_t& col1, std::int32_t& row1, std::int32_t& col2, std::int32_t& row2)
{
    // Columns 81 to 80, as an erase from the pending-wrap column asks for, stay as they are and
    // give false.
    col1 = std::max(col1, 1);
    row1 = std::max(row1, 1);
    col2 = std::min(col2, ScreenColumns);
    row2 = std::min(row2, ScreenRows);
    return col1 <= col2 && row1 <= row2;
}

} // namespace

void TextScreen::MarkRowsDirty(std::int32_t firstRow, std::int32_t lastRow)
{
    for (std::int32_t row = firstRow; row <= lastRow; ++row)
        DirtyRows |= RowBit(row);
}

void TextScreen::ClearCells(std::int32_t col1, std::int32_t row1, std::int32_t col2, std::int32_t row2)
{
    if (!ClipToGrid(col1, row1, col2, row2))
        return;
    const Cell blank = BlankCell();
    for (std::int32_t row = row1; row <= row2; ++row)
        std::fill_n(&CellRef(col1, row), col2 - col1 + 1, blank);
    MarkRowsDirty(row1, row2);
}

void TextScreen::MoveCells(std::int32_t fromRow, std::int32_t toRow, std::int32_t col, std::size_t width)
{
    CellRow& from = *Rows[fromRow - 1];
    CellRow& to = *Rows[toRow - 1];
    const auto first = static_cast<std::size_t>(col - 1);
    std::memcpy(&to[first], &from[first], width * sizeof(Cell));
    if (from.KeepsAny(first, width))
        std::copy_n(from.KeptCharacters().begin() + first, width, to.KeptCharacters().begin() + first);
}

void TextScreen::ScrollRows(std::int32_t col1, std::int32_t row1, std::int32_t col2, std::int32_t row2,
                            ScrollDirection dir)
{
    if (!ClipToGrid(col1, row1, col2, row2))
        return;
    const std::size_t width = static_cast<std::size_t>(col2 - col1 + 1);
    const auto first = Rows.begin() + (row1 - 1);
    const auto last = Rows.begin() + row2;
    if (width == ScreenColumns) {
        // Whole rows: rotate the band's row pointers.
        if (dir == ScrollDirection::Up && row1 == 1 && row2 == ScreenRows)
            Scrolled.Push(Rows[0]);
        // The push has to come first: it leaves a spare buffer in Rows[0], which the rotation
        // takes to the bottom, where ClearCells overwrites its old cells.
        if (dir == ScrollDirection::Up)
            std::rotate(first, first + 1, last);
        else
            std::rotate(first, last - 1, last);
    } else if (dir == ScrollDirection::Up) {
        // Top down, so that each row is read before it is overwritten: for rows 3 to 5, 4 goes to
        // 3, then 5 to 4.
        for (std::int32_t row = row1; row < row2; ++row)
            MoveCells(row + 1, row, col1, width);
    } else {
        // Bottom up for the same reason.
        for (std::int32_t row = row2; row > row1; --row)
            MoveCells(row - 1, row, col1, width);
    }
    // In a band of one row nothing moves, and that row is just blanked.
    const std::int32_t freedRow = dir == ScrollDirection::Up ? row2 : row1;
    ClearCells(col1, freedRow, col2, freedRow);
    // ClearCells marked only the freed row, but the moved ones changed too.
    MarkRowsDirty(row1, row2);
}
