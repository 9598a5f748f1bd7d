/*
 * Chooses by Qt's platform plugin: under xcb the painter Make yields, and Qt's own whenever it
 * yields none.
 */
#include "ui/QtRowPainter.h"
#include "ui/XcbRowPainter.h"

#include <QGuiApplication>

std::unique_ptr<RowPainter> MakeRowPainter(StatusLabels& row)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (std::unique_ptr<RowPainter> painter = XcbRowPainter::Make(row))
            return painter;
    }
    return std::make_unique<QtRowPainter>(row);
}
