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
        Slots[(Next + Capacity - Count + index) % Capacity] = row;
    }
}
