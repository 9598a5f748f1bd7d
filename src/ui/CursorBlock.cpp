#include "ui/CursorBlock.h"

#include "screen/ScreenGeometry.h"
#include "ui/FormControls.h"

#include <QLabel>
#include <QPainter>

CursorBlock::CursorBlock(QWidget* parent) : QWidget(parent), Look(new QLabel(QStringLiteral("_"), this))
{
    setFixedSize(CellWidth, CellHeight);
    Look->setAlignment(Qt::AlignCenter);
    Look->setGeometry(rect());
    FormControls::SetBackground(Look, QColor(255, 0, 0));
    Look->hide();
}

void CursorBlock::SetShown(bool shown)
{
    if (Shown == shown)
        return;
    Shown = shown;
    update();
}

void CursorBlock::paintEvent(QPaintEvent*)
{
    if (!Shown)
        return;
    const qreal ratio = devicePixelRatioF();
    if (Picture.isNull() || Picture.devicePixelRatio() != ratio) {
        Picture = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        Picture.setDevicePixelRatio(ratio);
        Picture.fill(Qt::transparent);
        Look->render(&Picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
    QPainter(this).drawImage(0, 0, Picture);
}
