#pragma once

#include <memory>

class QRect;
class QRegion;
class StatusLabels;

// How the status row reaches the screen. The row tells which of its parts
// show something else and when the changes of one showing are all told; the
// painter puts the labels there. Qt's own painting serves every platform;
// where the window system allows, a painter of its own draws the row with
// less work per change.
class RowPainter {
public:
    virtual ~RowPainter() = default;

    // A part of the row, in its own coordinates, shows something else now.
    virtual void Changed(const QRect& area) = 0;
    // The changes of one showing have all been told.
    virtual void Done() = 0;
    // The window system asks for a part of the row: a paint event.
    virtual void Paint(const QRegion& area) = 0;
};

// The painter for the platform the application shows its windows on.
std::unique_ptr<RowPainter> MakeRowPainter(StatusLabels& row);
