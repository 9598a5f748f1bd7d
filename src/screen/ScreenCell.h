#pragma once

#include "screen/ScreenGeometry.h"

#include <array>
#include <cstdint>

// Styles a cell was drawn with.
enum CellStyle : std::uint8_t {
    StyleBold = 1,
    StyleUnderline = 2,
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

// One row of the screen, left to right.
using CellRow = std::array<Cell, ScreenColumns>;
