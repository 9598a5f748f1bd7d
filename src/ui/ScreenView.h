#pragma once

#include "screen/PixelBitmap.h"
#include "screen/TextViewRenderer.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

class Session;

// The text screen with the graphics layer over it, whose black pixels are
// transparent. The cells that changed are drawn into the text bitmap and
// only they are repainted: a scroll of short lines repaints a few cells a
// row, not the screen. A view into the history shows the text alone. Mouse
// input passes through to the window.
class ScreenView : public QWidget {
    Q_OBJECT
public:
    ScreenView(Session& session, QWidget* parent);

    // Asks for a repaint of what changed in the screen or the overlay; the
    // toolkit merges any number of requests into one paint per frame.
    void RefreshIfChanged();

    // What a paint puts on a part of the view, at a whole-number pixel
    // ratio: the overlay's pixels where it has drawn, the text elsewhere,
    // each pixel a block of ratio x ratio as Qt draws the images.
    QImage Picture(const QRect& area, int ratio) const;

    // What the screen area shows, as a picture: rendered as a paint renders
    // it, the layer over a live view. Anything new in it is painted too.
    QImage ShownPicture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Draws the changed cells into the text bitmap; returns the part of the
    // view whose picture they changed.
    QRegion RenderChanges();

    Session& Terminal;
    TextViewRenderer Renderer;
    PixelBitmap TextPixels;
    QImage Text;      // shows TextPixels
    QImage Overlay;   // shows the overlay's own pixels
    bool OverlayShown = true;   // the view is live
};
