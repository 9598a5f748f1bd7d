#pragma once

#include "ui/CursorPainter.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

// The red block over the cursor's cell: what a label with "_" on red draws.
// It blinks by what it paints (through the platform's CursorPainter), never
// by being shown and hidden, since a widget that appears under the mouse has
// Qt ask the X server where the mouse is, a round trip that woke the program
// twice more at every blink. While it does not show, the screen shows
// through and the mouse acts as if the block were not there.
class CursorBlock : public QWidget {
    Q_OBJECT
public:
    // What the window shows beneath a part of it (in the window's own
    // coordinates) at a whole-number pixel ratio, the block aside.
    using Ground = std::function<QImage(const QRect& area, int ratio)>;

    CursorBlock(QWidget* parent, Ground beneath);
    ~CursorBlock() override;

    void SetShown(bool shown);
    bool Shows() const { return Shown; }
    // Qt has painted and flushed parts of the window.
    void WindowPainted() { Painter->WindowPainted(); }

    // The label's picture at the pixel ratio, and what lies beneath the block.
    const QImage& Picture(qreal ratio);
    QImage Beneath(const QRect& area, int ratio) const { return Underneath(area, ratio); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* Look;     // never shown itself: the block paints its picture
    QImage Drawn;     // the label's picture, at the pixel ratio it was drawn for
    bool Shown = true;
    Ground Underneath;
    std::unique_ptr<CursorPainter> Painter;
};
