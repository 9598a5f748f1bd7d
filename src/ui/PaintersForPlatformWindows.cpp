/*
 * Makes the painters for the status row and the cursor block, in both cases Qt's own, owned by the
 * caller.
 */
#include "ui/QtCursorPainter.h"
#include "ui/QtRowPainter.h"

// On Windows Qt paints everything itself.

std::unique_ptr<RowPainter> MakeRowPainter(StatusLabels& row)
{
    return std::make_unique<QtRowPainter>(row);
}

std::unique_ptr<CursorPainter> MakeCursorPainter(CursorBlock& block)
{
    return std::make_unique<QtCursorPainter>(block);
}
