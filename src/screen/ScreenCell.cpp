/*
 * Answers questions about a row that depend on which cells are marked StyleArrived.
 */
#include "screen/ScreenCell.h"

#include <algorithm>

bool CellRow::KeepsAny(std::size_t col, std::size_t count) const
{
    return std::any_of(Cells.begin() + static_cast<std::ptrdiff_t>(col),
                       Cells.begin() + static_cast<std::ptrdiff_t>(col + count),
                       [](const Cell& cell) { return (cell.Style & StyleArrived) != 0; });
}

bool CellRow::operator==(const CellRow& other) const
{
    if (Cells != other.Cells)
        return false;
    for (std::size_t col = 0; col < Cells.size(); ++col) {
        // The cells, styles included, are already known to be equal, so a mark here is in both
        // rows.
        if ((Cells[col].Style & StyleArrived) != 0 && (*Kept)[col] != (*other.Kept)[col])
            return false;
    }
    return true;
}
