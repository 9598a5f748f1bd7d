#pragma once

#include "screen/CodePage437.h"
#include "screen/ScreenGeometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

// Styles a cell was drawn with, and whether its row keeps the character
// that arrived for it.
enum CellStyle : std::uint8_t {
    StyleBold = 1,
    StyleUnderline = 2,
    StyleArrived = 4,   // its row keeps the character that arrived: the glyph stands for another
};

// One character cell as it shows: the byte, the palette indices of the glyph
// and of the cell around it, and the font style. Cells are the truth; pixels
// are rendered from them.
struct Cell {
    std::uint8_t Char = ' ';
    std::uint8_t TextColour = 0;  // 0..15
    std::uint8_t CellColour = 0;  // 0..7
    std::uint8_t Style = 0;       // CellStyle bits

    bool operator==(const Cell&) const = default;
};

// One row of the screen, left to right. Beside the cells it keeps, for a
// cell marked StyleArrived, the character that arrived for it where its
// glyph stands for another: UTF-8's β is shown with the glyph of ß, a
// character the font has none for as a box. The cells alone are what the
// inbound path writes and the renderer reads, so a row stays as small as its
// cells; the characters kept lie apart, made the first time the row keeps
// one and kept with it from then on. A cell drawn over loses its mark, and
// what its column kept is no longer looked at. Rows begin on a cache line,
// so that a row's cells take five: packed tight, rows of cells and pointer
// straddle one more each time a row is drawn, cleared or scrolled, which
// cost plain text 2.5 % of its speed.
class alignas(64) CellRow {
public:
    using Characters = std::array<char32_t, ScreenColumns>;

    std::array<Cell, ScreenColumns> Cells;

    CellRow() = default;
    CellRow(const CellRow& other) : Cells(other.Cells) { CopyKept(other); }
    CellRow& operator=(const CellRow& other)
    {
        Cells = other.Cells;
        CopyKept(other);
        return *this;
    }

    Cell& operator[](std::size_t col) { return Cells[col]; }
    const Cell& operator[](std::size_t col) const { return Cells[col]; }
    auto begin() const { return Cells.begin(); }
    auto end() const { return Cells.end(); }

    // The character the cell at 0-based col shows, as a copy of the screen gives it.
    char32_t CharacterAt(std::size_t col) const
    {
        const Cell& cell = Cells[col];
        return (cell.Style & StyleArrived) != 0 ? (*Kept)[col] : CodePage437ToUnicode(cell.Char);
    }

    // Where the characters for marked cells go; made when first needed.
    Characters& KeptCharacters()
    {
        if (Kept == nullptr)
            Kept = std::make_unique<Characters>();
        return *Kept;
    }

    // Whether any of the count cells from 0-based col on is marked.
    bool KeepsAny(std::size_t col, std::size_t count) const;

    // Equal cells showing equal characters; what unmarked columns kept does not count.
    bool operator==(const CellRow& other) const;

private:
    void CopyKept(const CellRow& other)
    {
        if (other.Kept != nullptr)
            KeptCharacters() = *other.Kept;
    }

    std::unique_ptr<Characters> Kept;
};
