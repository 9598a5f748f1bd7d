#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

// The red block over the cursor's cell: what a label with "_" on red draws.
// It blinks by what it paints, never by being shown and hidden, since a
// widget that appears under the mouse has Qt ask the X server where the
// mouse is, a round trip that woke the program twice more at every blink.
// While it does not show, the screen shows through and the mouse acts as if
// the block were not there.
class CursorBlock : public QWidget {
    Q_OBJECT
public:
    explicit CursorBlock(QWidget* parent);

    void SetShown(bool shown);
    bool Shows() const { return Shown; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* Look;     // never shown itself: the block paints its picture
    QImage Picture;   // the label's, at the pixel ratio it was drawn for
    bool Shown = true;
};
