// What the escape sequences do to the text screen, in terms of its cursor,
// its cell operations, its rendition and its margins.
#include "screen/TextScreen.h"

#include <algorithm>

namespace {

// 64 bits, so that a count near 2^31 cannot overflow.
std::int32_t ClampToGrid(std::int64_t value, std::int32_t last)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 1, last));
}

} // namespace

// The pending-wrap column 81 stays while moving up or down; moving sideways
// goes through SetCursor and so lands on the grid.
void TextScreen::CursorUp(std::int32_t count)
{
    SetCursor(-1, ClampToGrid(std::int64_t{CursorRow} - count, ScreenRows));
}

void TextScreen::CursorDown(std::int32_t count)
{
    SetCursor(-1, ClampToGrid(std::int64_t{CursorRow} + count, ScreenRows));
}

void TextScreen::CursorForward(std::int32_t count)
{
    SetCursor(ClampToGrid(std::int64_t{CursorCol} + count, ScreenColumns), -1);
}

void TextScreen::CursorBack(std::int32_t count)
{
    SetCursor(ClampToGrid(std::int64_t{CursorCol} - count, ScreenColumns), -1);
}

// The pending-wrap column 81 may reach ClearCells, which stops at column 80.
void TextScreen::EraseInLine(EraseExtent extent)
{
    const std::int32_t row = CursorRow;
    switch (extent) {
    case EraseExtent::FromCursor:
        ClearCells(CursorCol, row, ScreenColumns, row);
        break;
    case EraseExtent::ToCursor:
        ClearCells(1, row, CursorCol, row);
        break;
    case EraseExtent::All:
        ClearCells(1, row, ScreenColumns, row);
        break;
    }
}

// The rows below the last (or above the first) lie off the grid, so ClearCells
// leaves them alone.
void TextScreen::EraseInDisplay(EraseExtent extent)
{
    const std::int32_t row = CursorRow;
    switch (extent) {
    case EraseExtent::FromCursor:
        EraseInLine(extent);
        ClearCells(1, row + 1, ScreenColumns, ScreenRows);
        break;
    case EraseExtent::ToCursor:
        ClearCells(1, 1, ScreenColumns, row - 1);
        EraseInLine(extent);
        break;
    case EraseExtent::All:
        ClearCells(1, 1, ScreenColumns, ScreenRows);
        SetCursor(1, 1);
        break;
    }
}

// A top below the last row is taken as unset, so the scroll band always lies
// on the grid.
void TextScreen::SetScrollMargins(std::int32_t top, std::int32_t bottom)
{
    ScrollTop = top >= 1 && top < bottom && top <= ScreenRows ? top : ScrollTopUnset;
    ScrollBottom = bottom > top && bottom <= ScreenRows ? bottom : ScrollBottomUnset;
}

void TextScreen::UnsetScrollMargins()
{
    ScrollTop = ScrollTopUnset;
    ScrollBottom = ScrollBottomUnset;
}

std::int32_t TextScreen::BandTop() const { return std::max(1, ScrollTop); }
std::int32_t TextScreen::BandBottom() const { return std::min(ScreenRows, ScrollBottom); }

// Index and reverse index move the row directly, not through SetCursor, so
// they leave CursorMoved alone.
void TextScreen::Index()
{
    if (CursorRow < BandBottom())
        ++CursorRow;
    else
        ScrollRows(1, BandTop(), ScreenColumns, BandBottom(), ScrollDirection::Up);
}

void TextScreen::NextLine()
{
    Index();
    CursorCol = 1;
}

void TextScreen::ReverseIndex()
{
    if (CursorRow > BandTop())
        --CursorRow;
    else
        ScrollRows(1, BandTop(), ScreenColumns, BandBottom(), ScrollDirection::Down);
}

// The column may be the pending-wrap 81; restoring goes through SetCursor,
// which gives 80.
void TextScreen::SaveCursor()
{
    SavedCol = CursorCol;
    SavedRow = CursorRow;
}

void TextScreen::RestoreCursor()
{
    if (SavedCol > 0 && SavedRow > 0)
        SetCursor(SavedCol, SavedRow);
}
