#include "ui/QtRowPainter.h"

#include "ui/StatusLabels.h"

#include <QPainter>
#include <QRegion>

void PaintLabels(QPainter& painter, const StatusLabels& row, const QRegion& area)
{
    const QColor own = row.palette().color(QPalette::Window);
    const QColor text = row.palette().color(QPalette::WindowText);
    painter.fillRect(area.boundingRect(), own);
    for (int label = 0; label < StatusLabels::LabelCount; ++label) {
        const auto name = static_cast<StatusLabels::Label>(label);
        const QRect place = row.Place(name);
        if (row.Shows(name) && area.intersects(place))
            row.Glyphs().Draw(painter, place, row.GlyphRun(name), row.Background(name), text);
    }
}

void QtRowPainter::Changed(const QRect& area)
{
    Row.update(area);
}

void QtRowPainter::Paint(const QRegion& area)
{
    QPainter painter(&Row);
    PaintLabels(painter, Row, area);
}
