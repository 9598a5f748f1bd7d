#pragma once

#include <cstdint>

// How much an erase blanks around the cursor; the values are the erase
// sequences' parameter numbers.
enum class EraseExtent { FromCursor = 0, ToCursor = 1, All = 2 };

// The operations on the text screen that escape sequences ask for, as the
// escape decoder calls them. Counts are 1 or more; positions and margins may
// be any value, and the screen keeps the cursor and the scroll band on the
// grid.
class ScreenTarget {
public:
    virtual ~ScreenTarget() = default;

    // Moves count cells, stopping at the edge of the grid; the other
    // coordinate stays as it is.
    virtual void CursorUp(std::int32_t count) = 0;
    virtual void CursorDown(std::int32_t count) = 0;
    virtual void CursorForward(std::int32_t count) = 0;
    virtual void CursorBack(std::int32_t count) = 0;
    // Puts the cursor at (col, row), clamped to the grid.
    virtual void CursorPosition(std::int32_t col, std::int32_t row) = 0;

    // Blanks, in the background colour, the display or the cursor's row from
    // the cursor, up to it, or whole. Only erasing the whole display moves
    // the cursor: home.
    virtual void EraseInDisplay(EraseExtent extent) = 0;
    virtual void EraseInLine(EraseExtent extent) = 0;

    // The rendition of the characters drawn from now on. Only the reset turns
    // an attribute off.
    virtual void ResetRendition() = 0;
    virtual void SetBold() = 0;
    virtual void SetDim() = 0;
    virtual void SetUnderline() = 0;
    virtual void SetReverse() = 0;
    virtual void SetForeground(std::int32_t colour) = 0;  // 0..7
    virtual void SetBackground(std::int32_t colour) = 0;  // 0..7

    // The band that index, next line and reverse index scroll. Each margin
    // that does not fit the grid and the other margin is left unset.
    virtual void SetScrollMargins(std::int32_t top, std::int32_t bottom) = 0;
    virtual void UnsetScrollMargins() = 0;

    // A row down, or up for the reverse index; a cursor on the band's edge or
    // beyond it scrolls the band instead and stays.
    virtual void Index() = 0;
    virtual void NextLine() = 0;  // an index, then column 1
    virtual void ReverseIndex() = 0;

    // The position only; restoring before any save does nothing.
    virtual void SaveCursor() = 0;
    virtual void RestoreCursor() = 0;
};
