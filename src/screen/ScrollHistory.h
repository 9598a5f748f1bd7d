#pragma once

#include "screen/ScreenCell.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

// The rows that scrolled off the top of the whole screen, with their cells,
// newest last; it keeps the newest Capacity rows.
//
// A row is not copied in: the screen hands over its row buffer and gets a
// spare one back, the buffer of the oldest row once the history is full. Row
// buffers come in blocks of BlockRows, allocated the first time the history
// grows into them and kept from then on, so a screen that never scrolls costs
// nothing and a scroll never allocates after the history has filled.
class ScrollHistory {
public:
    static constexpr std::size_t Capacity = 10000;
    static constexpr std::size_t BlockRows = 1000;
    static_assert(Capacity % BlockRows == 0);

    ScrollHistory() = default;
    ScrollHistory(const ScrollHistory& other);
    // The screen's rows may lie in this history's buffers.
    ScrollHistory& operator=(const ScrollHistory&) = delete;

    // Takes row as the newest and gives back in it a buffer whose cells the
    // caller overwrites.
    void Push(CellRow*& row)
    {
        CellRow*& slot = SlotAt(Next);
        if (Count < Capacity) {
            slot = row;
            row = SpareRow();
            ++Count;
        } else {
            std::swap(slot, row);
        }
        Next = Next + 1 == Capacity ? 0 : Next + 1;
        ++Pushed;
    }

    // How many rows it holds, at most Capacity.
    std::size_t Size() const { return Count; }

    // Every row ever pushed, also those it no longer holds: the newest kept
    // row is number TotalPushed() - 1 of the whole output, the oldest
    // TotalPushed() - Size().
    std::uint64_t TotalPushed() const { return Pushed; }

    // A kept row, 0 the oldest and Size() - 1 the newest.
    const CellRow& Row(std::size_t index) const { return *Slots[(Next + Capacity - Count + index) % Capacity]; }

private:
    static constexpr std::size_t BlockCount = Capacity / BlockRows;

    CellRow*& SlotAt(std::size_t slot)
    {
        if (Slots == nullptr)
            Slots = std::make_unique<CellRow*[]>(Capacity);
        return Slots[slot];
    }
    // The first buffer no row has used yet; there are Count of them in use.
    CellRow* SpareRow() { return BufferAt(Count); }
    // Out of line, so that a scroll's push, which makes a block once in a
    // thousand rows, stays small enough to be inlined where the screen scrolls.
    CellRow* BufferAt(std::size_t index);

    std::unique_ptr<CellRow*[]> Slots;   // the rows, oldest at Next - Count
    std::array<std::unique_ptr<CellRow[]>, BlockCount> Blocks;
    std::size_t Next = 0;    // the slot the next row goes to
    std::size_t Count = 0;
    std::uint64_t Pushed = 0;
};
