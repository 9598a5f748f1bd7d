/*
 * Paints the status row in two steps: Changed only marks an area for repainting, and Paint later
 * draws it through PaintLabels from the row's state at that time.
 */
#include "ui/QtRowPainter.h"

#include "ui/StatusLabels.h"

#include <QPainter>
#include <QRegion>

void PaintLabels(QPainter& painter, const StatusLabels& row, const QRegion& area)
{
    painter.fillRect(area.boundingRect(), row.OwnColour());
    // Later labels are drawn over earlier ones, and those outside the area are skipped.
    for (int label = 0; label < StatusLabels::LabelCount; ++label) {
        const auto name = static_cast<StatusLabels::Label>(label);
        const QRect place = row.Place(name);
        if (row.Shows(name) && area.intersects(place))
            row.Glyphs().Draw(painter, place, row.GlyphRun(name), row.Background(name), row.TextColour());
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
