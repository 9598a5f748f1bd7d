#include "decoders/EscapeActions.h"

#include "decoders/NumberParsing.h"

#include <algorithm>

namespace {

std::int32_t ClampToGrid(std::int64_t value, std::int32_t last)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 1, last));
}

// Cursor up, down, forward, back: the count (0 or none means 1) stops at the
// edge. 64-bit sums, so that a count near 2^31 cannot overflow.
bool MoveCursor(TextScreen& screen, const ControlParameters& params, int colStep, int rowStep)
{
    std::int32_t count = 0;
    if (!params.ParseIntParam(count))
        return false;
    const std::int64_t distance = std::max(count, 1);
    if (rowStep != 0)
        screen.SetCursor(-1, ClampToGrid(screen.CursorRow + rowStep * distance, ScreenRows));
    else
        screen.SetCursor(ClampToGrid(screen.CursorCol + colStep * distance, ScreenColumns), -1);
    return true;
}

// Row first, then column; no fields means home, a 0 or empty field means 1.
bool PositionCursor(TextScreen& screen, const ControlParameters& params)
{
    const int fields = params.CountParams();
    if (fields == 0) {
        screen.SetCursor(1, 1);
        return true;
    }
    std::int32_t row = 0;
    std::int32_t col = 0;
    if (fields != 2 || !params.GetParam(1, row) || !params.GetParam(2, col))
        return false;
    screen.SetCursor(std::max(col, 1), std::max(row, 1));
    return true;
}

enum class EraseExtent { FromCursor = 0, ToCursor = 1, All = 2 };

bool ReadEraseExtent(const ControlParameters& params, EraseExtent& extent)
{
    std::int32_t number = 0;
    if (!params.ParseIntParam(number) || number < 0 || number > 2)
        return false;
    extent = static_cast<EraseExtent>(number);
    return true;
}

// The pending-wrap column 81 may reach ClearCells, which stops at column 80.
void EraseInLine(TextScreen& screen, EraseExtent extent)
{
    const std::int32_t row = screen.CursorRow;
    switch (extent) {
    case EraseExtent::FromCursor:
        screen.ClearCells(screen.CursorCol, row, ScreenColumns, row);
        break;
    case EraseExtent::ToCursor:
        screen.ClearCells(1, row, screen.CursorCol, row);
        break;
    case EraseExtent::All:
        screen.ClearCells(1, row, ScreenColumns, row);
        break;
    }
}

// The rows below the last (or above the first) lie off the grid, so ClearCells
// leaves them alone.
void EraseInDisplay(TextScreen& screen, EraseExtent extent)
{
    const std::int32_t row = screen.CursorRow;
    switch (extent) {
    case EraseExtent::FromCursor:
        EraseInLine(screen, extent);
        screen.ClearCells(1, row + 1, ScreenColumns, ScreenRows);
        break;
    case EraseExtent::ToCursor:
        screen.ClearCells(1, 1, ScreenColumns, row - 1);
        EraseInLine(screen, extent);
        break;
    case EraseExtent::All:
        screen.ClearCells(1, 1, ScreenColumns, ScreenRows);
        screen.SetCursor(1, 1);
        break;
    }
}

bool Erase(TextScreen& screen, const ControlParameters& params, void (*erase)(TextScreen&, EraseExtent))
{
    EraseExtent extent = EraseExtent::All;
    if (!ReadEraseExtent(params, extent))
        return false;
    erase(screen, extent);
    return true;
}

// Numbers not listed have no effect; only 0 turns attributes off.
void ApplyRendition(TextScreen& screen, std::int32_t number)
{
    if (number >= 30 && number <= 37) {
        screen.ForeIndex = number - 30;
    } else if (number >= 40 && number <= 47) {
        screen.BackIndex = number - 40;
    } else if (number == 0) {
        screen.DimAttr = false;
        screen.ReverseAttr = false;
        screen.ForeIndex = 7;
        screen.BackIndex = 0;
        screen.FontBold = false;
        screen.FontUnderline = false;
    } else if (number == 1) {
        screen.FontBold = true;
    } else if (number == 2) {
        screen.DimAttr = true;
    } else if (number == 4) {
        screen.FontUnderline = true;
    } else if (number == 7) {
        screen.ReverseAttr = true;
    }
}

// Fields take effect left to right; no fields at all is one 0.
bool SelectRendition(TextScreen& screen, const ControlParameters& params)
{
    const int fields = std::max(params.CountParams(), 1);
    for (int field = 1; field <= fields; ++field) {
        std::int32_t number = 0;
        if (!params.GetParam(field, number))
            return false;
        ApplyRendition(screen, number);
    }
    return true;
}

// Top and bottom are judged apart. A top below the last row is taken as
// unset, so the scroll band always lies on the grid.
bool SetScrollMargins(TextScreen& screen, const ControlParameters& params)
{
    const int fields = params.CountParams();
    if (fields == 0) {
        screen.ScrollTop = ScrollTopUnset;
        screen.ScrollBottom = ScrollBottomUnset;
        return true;
    }
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    if (fields != 2 || !params.GetParam(1, top) || !params.GetParam(2, bottom))
        return false;
    screen.ScrollTop = top >= 1 && top < bottom && top <= ScreenRows ? top : ScrollTopUnset;
    screen.ScrollBottom = bottom > top && bottom <= ScreenRows ? bottom : ScrollBottomUnset;
    return true;
}

std::int32_t BandTop(const TextScreen& screen) { return std::max(1, screen.ScrollTop); }
std::int32_t BandBottom(const TextScreen& screen) { return std::min(ScreenRows, screen.ScrollBottom); }

// Index and reverse index move the row directly, not through SetCursor, so
// they leave CursorMoved alone. A cursor outside the band scrolls it and stays.
void Index(TextScreen& screen)
{
    if (screen.CursorRow < BandBottom(screen))
        ++screen.CursorRow;
    else
        screen.ScrollRows(1, BandTop(screen), ScreenColumns, BandBottom(screen), +1);
}

void ReverseIndex(TextScreen& screen)
{
    if (screen.CursorRow > BandTop(screen))
        --screen.CursorRow;
    else
        screen.ScrollRows(1, BandTop(screen), ScreenColumns, BandBottom(screen), -1);
}

} // namespace

bool ApplyControlSequence(TextScreen& screen, std::uint8_t final, std::string_view params)
{
    return ApplyControlSequence(screen, final, ControlParameters(params));
}

bool ApplyControlSequence(TextScreen& screen, std::uint8_t final, const ControlParameters& params)
{
    switch (final) {
    case 'A': // CUU
        return MoveCursor(screen, params, 0, -1);
    case 'B': // CUD
        return MoveCursor(screen, params, 0, +1);
    case 'C': // CUF
        return MoveCursor(screen, params, +1, 0);
    case 'D': // CUB
        return MoveCursor(screen, params, -1, 0);
    case 'H': // CUP
    case 'f': // HVP
        return PositionCursor(screen, params);
    case 'J': // ED
        return Erase(screen, params, EraseInDisplay);
    case 'K': // EL
        return Erase(screen, params, EraseInLine);
    case 'm': // SGR
        return SelectRendition(screen, params);
    case 'r': // DECSTBM
        return SetScrollMargins(screen, params);
    default:
        return false;
    }
}

bool ApplyTwoCharacterSequence(TextScreen& screen, std::uint8_t ch)
{
    switch (ch) {
    case '7': // DECSC
        // The column may be the pending-wrap 81; restoring goes through
        // SetCursor, which gives 80.
        screen.SavedCol = screen.CursorCol;
        screen.SavedRow = screen.CursorRow;
        return true;
    case '8': // DECRC
        if (screen.SavedCol > 0 && screen.SavedRow > 0)
            screen.SetCursor(screen.SavedCol, screen.SavedRow);
        return true;
    case 'D': // IND
        Index(screen);
        return true;
    case 'E': // NEL
        Index(screen);
        screen.CursorCol = 1;
        return true;
    case 'M': // RI
        ReverseIndex(screen);
        return true;
    default:
        return false;
    }
}
