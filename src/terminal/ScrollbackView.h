#pragma once

#include "screen/ScrollHistory.h"

#include <cstdint>

// Where the user looks: at the live screen, or some rows back into the
// history. A view in the history keeps its place while new rows scroll in
// beneath it, until the rows it shows are no longer kept.
class ScrollbackView {
public:
    static constexpr int RowsPerNotch = 3;
    // The wheel's unit: an eighth of a degree, 15 degrees a notch.
    static constexpr int WheelUnitsPerNotch = 120;

    explicit ScrollbackView(const ScrollHistory& history) : History(history) {}

    // A turn of the wheel: positive away from the user, back into the
    // history; three rows a notch, or a screen's rows with page. Fine wheels
    // add up to whole notches.
    void Wheel(int units, bool page);

    // Shift+Page Up and Page Down: a screen's rows back or forward, as a
    // paged notch of the wheel; Shift+Home: the oldest row kept.
    void MoveRows(int rows);
    void ToOldest();
    void ReturnToLive();

    // How many rows back the view is: 0 live, at most the history's size.
    int Offset() const;
    bool InHistory() const { return Offset() != 0; }

private:
    void MoveTo(std::int64_t offset);

    const ScrollHistory& History;
    bool Live = true;
    std::uint64_t Top = 0;         // while in the history: the top row's number in the whole output
    std::int64_t WheelUnits = 0;   // short of a notch
};
