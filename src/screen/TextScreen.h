#pragma once

#include "screen/ScreenCell.h"
#include "screen/ScreenGeometry.h"
#include "screen/ScreenTarget.h"
#include "screen/ScrollHistory.h"

#include <algorithm>
#include <array>
#include <cstdint>

// Margin values that mean "no margin set".
constexpr std::int32_t ScrollTopUnset = -2147483647;
constexpr std::int32_t ScrollBottomUnset = 2147483647;

enum class ScrollDirection { Up, Down };

// The 80 x 24 character screen: cursor, current rendition, margins and the
// cells. The escape decoder changes it through its ScreenTarget operations,
// the interpreter through the cell operations and the cursor fields.
class TextScreen final : public ScreenTarget {
public:
    TextScreen();
    TextScreen(const TextScreen& other);
    TextScreen& operator=(const TextScreen&) = delete;

    std::int32_t CursorCol = 1;  // 1..80, or PendingWrapColumn
    std::int32_t CursorRow = 1;  // 1..24
    std::int32_t ForeIndex = 7;  // 0..7
    std::int32_t BackIndex = 0;  // 0..7
    bool DimAttr = false;
    bool ReverseAttr = false;
    bool FontBold = false;
    bool FontUnderline = false;
    std::int32_t ScrollTop = ScrollTopUnset;
    std::int32_t ScrollBottom = ScrollBottomUnset;
    std::int32_t SavedCol = -1;
    std::int32_t SavedRow = -1;
    std::uint8_t LastChar = 0;
    bool CursorMoved = false;

    // Draws ch in the current rendition; arrived, unless 0, is the character
    // that came for it where ch's glyph stands for another (CellRow). Cells
    // off the grid are not drawn.
    void PutCell(std::int32_t col, std::int32_t row, std::uint8_t ch, char32_t arrived = 0)
    {
        LastChar = ch;
        if (col < 1 || col > ScreenColumns || row < 1 || row > ScreenRows)
            return;
        Cell cell = Pen();
        cell.Char = ch;
        if (arrived != 0) {
            cell.Style |= StyleArrived;
            Rows[row - 1]->KeptCharacters()[col - 1] = arrived;
        }
        CellRef(col, row) = cell;
        DirtyRows |= RowBit(row);
    }

    // A cell as the current rendition draws it, without its character.
    Cell Pen() const
    {
        const int offset = DimAttr ? 0 : 8;
        const int fore = ForeIndex & 7;
        const int back = BackIndex & 7;
        Cell cell;
        cell.TextColour = static_cast<std::uint8_t>(offset + (ReverseAttr ? back : fore));
        cell.CellColour = static_cast<std::uint8_t>(ReverseAttr ? fore : back);
        cell.Style = static_cast<std::uint8_t>((FontBold ? StyleBold : 0) | (FontUnderline ? StyleUnderline : 0));
        return cell;
    }

    // Draws characters of text from (col, row) rightwards, as PutCell would
    // one by one, while drawn(character) says so and at most count of them,
    // which must end on the grid; returns how many it drew. Looking and
    // drawing are one pass, written here so that the interpreter has it inline.
    template <typename Drawn>
    std::size_t PutCellsWhile(std::int32_t col, std::int32_t row, const std::uint8_t* text, std::size_t count,
                              Drawn drawn)
    {
        Cell pen = Pen();
        Cell* const cells = &CellRef(col, row);
        std::size_t put = 0;
        for (; put < count && drawn(text[put]); ++put) {
            pen.Char = text[put];
            cells[put] = pen;
        }
        if (put > 0) {
            LastChar = text[put - 1];
            DirtyRows |= RowBit(row);
        }
        return put;
    }

    // Moves the cursor; -1 keeps a coordinate, anything else is clamped to the grid.
    void SetCursor(std::int32_t col, std::int32_t row)
    {
        if (col != -1)
            CursorCol = std::clamp(col, 1, ScreenColumns);
        if (row != -1)
            CursorRow = std::clamp(row, 1, ScreenRows);
        CursorMoved = true;
    }

    // Blanks the cells from (col1, row1) to (col2, row2), corners included, in
    // the current background colour. The part off the grid is ignored.
    void ClearCells(std::int32_t col1, std::int32_t row1, std::int32_t col2, std::int32_t row2);

    // Moves the band's rows by one and blanks the row that comes free. The
    // band is cut to the grid. The top row of a scroll of the whole screen up
    // goes into the history.
    void ScrollRows(std::int32_t col1, std::int32_t row1, std::int32_t col2, std::int32_t row2, ScrollDirection dir);

    // The escape sequences' operations. The short ones are written here, so
    // that the decoder, which knows this screen as a TextScreen, inlines them.
    void CursorUp(std::int32_t count) override;
    void CursorDown(std::int32_t count) override;
    void CursorForward(std::int32_t count) override;
    void CursorBack(std::int32_t count) override;
    void CursorPosition(std::int32_t col, std::int32_t row) override
    {
        SetCursor(std::max(col, 1), std::max(row, 1));  // -1 would keep the coordinate
    }
    void EraseInDisplay(EraseExtent extent) override;
    void EraseInLine(EraseExtent extent) override;
    void ResetRendition() override
    {
        DimAttr = false;
        ReverseAttr = false;
        ForeIndex = 7;
        BackIndex = 0;
        FontBold = false;
        FontUnderline = false;
    }
    void SetBold() override { FontBold = true; }
    void SetDim() override { DimAttr = true; }
    void SetUnderline() override { FontUnderline = true; }
    void SetReverse() override { ReverseAttr = true; }
    void SetForeground(std::int32_t colour) override { ForeIndex = colour; }
    void SetBackground(std::int32_t colour) override { BackIndex = colour; }
    void SetScrollMargins(std::int32_t top, std::int32_t bottom) override;
    void UnsetScrollMargins() override;
    void Index() override;
    void NextLine() override;
    void ReverseIndex() override;
    void SaveCursor() override;
    void RestoreCursor() override;

    const Cell& CellAt(std::int32_t col, std::int32_t row) const { return (*Rows[row - 1])[col - 1]; }
    // The character a cell shows, as a copy of the screen gives it.
    char32_t CharacterAt(std::int32_t col, std::int32_t row) const { return Rows[row - 1]->CharacterAt(col - 1); }
    const CellRow& RowAt(std::int32_t row) const { return *Rows[row - 1]; }

    // What scrolled off the top. Erasing the screen leaves it alone.
    const ScrollHistory& History() const { return Scrolled; }

    // Rows (bit r - 1 for row r) whose cells changed since the last take.
    std::uint32_t TakeDirtyRows()
    {
        const std::uint32_t rows = DirtyRows;
        DirtyRows = 0;
        return rows;
    }
    std::uint32_t PeekDirtyRows() const { return DirtyRows; }
    static constexpr std::uint32_t AllRows = (1u << ScreenRows) - 1;   // the bits of every row
    // For a new bitmap, which needs every row.
    void MarkAllRowsDirty() { DirtyRows = AllRows; }

private:
    explicit TextScreen(const ScrollHistory& history);
    Cell& CellRef(std::int32_t col, std::int32_t row) { return (*Rows[row - 1])[col - 1]; }
    static constexpr std::uint32_t RowBit(std::int32_t row) { return 1u << (row - 1); }
    Cell BlankCell() const;
    void MarkRowsDirty(std::int32_t firstRow, std::int32_t lastRow);
    // Copies width cells from col on, with what they keep, between two rows.
    void MoveCells(std::int32_t fromRow, std::int32_t toRow, std::int32_t col, std::size_t width);
    std::int32_t BandTop() const;
    std::int32_t BandBottom() const;

    // Screen rows point into the storage, so a full-width scroll rotates
    // pointers instead of moving cells.
    std::array<CellRow, ScreenRows> Storage;
    std::array<CellRow*, ScreenRows> Rows;
    std::uint32_t DirtyRows;
    ScrollHistory Scrolled;
};
