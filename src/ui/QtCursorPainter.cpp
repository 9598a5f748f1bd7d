/*
 * Asks Qt for a paint event on each change and draws the picture then, if shown.
 */
#include "ui/QtCursorPainter.h"

#include "ui/CursorBlock.h"

#include <QPainter>

void QtCursorPainter::Changed()
{
    Block.update();
}

void QtCursorPainter::Paint(const QRegion&)
{
    if (Block.Shows())
        QPainter(&Block).drawImage(0, 0, Block.Picture(Block.devicePixelRatioF()));
}
