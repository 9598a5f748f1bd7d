/*
 * Paints the cursor's cell from a cached picture of a hidden label, and leaves it to the
 * platform's painter how that picture reaches the screen. SetShown passes on only real changes.
 */
#include "ui/CursorBlock.h"

#include "screen/ScreenGeometry.h"
#include "ui/FormControls.h"

#include <QLabel>
#include <QPaintEvent>

#include <utility>

CursorBlock::CursorBlock(QWidget* parent, Ground beneath)
    : QWidget(parent), Look(new QLabel(QStringLiteral("_"), this)), Underneath(std::move(beneath))
{
    setFixedSize(CellWidth, CellHeight);
    Look->setAlignment(Qt::AlignCenter);
    Look->setGeometry(rect());
    FormControls::SetBackground(Look, QColor(255, 0, 0));
    Look->hide();
    // Made last, as the painter is given this block while it is still being built.
    Painter = MakeCursorPainter(*this);
}

CursorBlock::~CursorBlock() = default;

void CursorBlock::SetShown(bool shown)
{
    if (Shown == shown)
        return;
    Shown = shown;
    Painter->Changed();
}

const QImage& CursorBlock::Picture(qreal ratio)
{
    // Redrawn only for a new ratio: at 2, the image has twice the cell's pixels each way.
    if (Drawn.isNull() || Drawn.devicePixelRatio() != ratio) {
        Drawn = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        Drawn.setDevicePixelRatio(ratio);
        Drawn.fill(Qt::transparent);
        Look->render(&Drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
    return Drawn;
}

void CursorBlock::paintEvent(QPaintEvent* event)
{
    Painter->Paint(event->region());
}
