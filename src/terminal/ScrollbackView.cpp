/*
 * Holds the view by its top row's number in the whole output, not by its distance from the end, so
 * that the distance grows by itself as rows are pushed. Moves into the history go through MoveTo,
 * which clamps them to the rows kept.
 */
#include "terminal/ScrollbackView.h"

#include "screen/ScreenGeometry.h"

#include <algorithm>

void ScrollbackView::Wheel(int units, bool page)
{
    WheelUnits += units;
    const std::int64_t notches = WheelUnits / WheelUnitsPerNotch;
    // Turns of 50 and 90 units make one notch and leave 20; turning the other way leaves a
    // negative rest.
    WheelUnits -= notches * WheelUnitsPerNotch;
    if (notches != 0)
        MoveTo(Offset() + notches * (page ? ScreenRows : RowsPerNotch));
}

void ScrollbackView::MoveRows(int rows)
{
    WheelUnits = 0;
    MoveTo(Offset() + static_cast<std::int64_t>(rows));
}

void ScrollbackView::ToOldest()
{
    WheelUnits = 0;
    MoveTo(static_cast<std::int64_t>(History.Size()));
}

void ScrollbackView::ReturnToLive()
{
    Live = true;
    WheelUnits = 0;
}

int ScrollbackView::Offset() const
{
    const std::uint64_t pushed = History.TotalPushed();
    if (Live || Top >= pushed)
        return 0;
    // With 100 rows pushed and Top at 70 the view is 30 back, or 20 if only 20 rows are kept.
    return static_cast<int>(std::min<std::uint64_t>(pushed - Top, History.Size()));
}

void ScrollbackView::MoveTo(std::int64_t offset)
{
    offset = std::clamp<std::int64_t>(offset, 0, static_cast<std::int64_t>(History.Size()));
    if (offset == 0) {
        ReturnToLive();
        return;
    }
    Live = false;
    Top = History.TotalPushed() - static_cast<std::uint64_t>(offset);
}
