/*
 * Copies a ring of rows, allocating their storage block by block on first use.
 */
#include "screen/ScrollHistory.h"

ScrollHistory::ScrollHistory(const ScrollHistory& other) : Next(other.Next), Count(other.Count), Pushed(other.Pushed)
{
    // The copy's rows lie in its own buffers, 0 .. Count - 1.
    if (Count == 0)
        return;
    Slots = std::make_unique<CellRow*[]>(Capacity);
    for (std::size_t index = 0; index < Count; ++index) {
        CellRow* row = BufferAt(index);
        *row = other.Row(index);
        // Row 0 goes Count slots before Next; adding Capacity keeps the unsigned sum from
        // wrapping: Next 2 and Count 5 give slot Capacity - 3.
        Slots[(Next + Capacity - Count + index) % Capacity] = row;
    }
}

CellRow* ScrollHistory::BufferAt(std::size_t index)
{
    std::unique_ptr<CellRow[]>& block = Blocks[index / BlockRows];
    if (block == nullptr)
        block = std::make_unique<CellRow[]>(BlockRows);
    return &block[index % BlockRows];
}
