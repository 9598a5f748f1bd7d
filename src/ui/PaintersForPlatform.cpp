#include "ui/QtCursorPainter.h"
#include "ui/QtRowPainter.h"
#include "ui/XcbCursorPainter.h"
#include "ui/XcbRowPainter.h"

// On Linux the X11 painters where Qt shows its windows on an X server that
// allows them, Qt's own elsewhere.

std::unique_ptr<RowPainter> MakeRowPainter(StatusLabels& row)
{
    if (std::unique_ptr<RowPainter> painter = XcbRowPainter::Make(row))
        return painter;
    return std::make_unique<QtRowPainter>(row);
}

std::unique_ptr<CursorPainter> MakeCursorPainter(CursorBlock& block)
{
    if (std::unique_ptr<CursorPainter> painter = XcbCursorPainter::Make(block))
        return painter;
    return std::make_unique<QtCursorPainter>(block);
}
