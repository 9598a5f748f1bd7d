#pragma once

#include "screen/PixelBitmap.h"
#include "screen/TextViewRenderer.h"

#include <QImage>
#include <QWidget>

class Session;

// The text screen with the graphics layer over it. Painting renders the rows
// that changed since the last paint, then composes the overlay, whose black
// pixels are transparent. A view into the history shows the text alone.
// Mouse input passes through to the window.
class ScreenView : public QWidget {
    Q_OBJECT
public:
    ScreenView(Session& session, QWidget* parent);

    // Asks for a repaint when the screen or the overlay changed; the toolkit
    // merges any number of requests into one paint per frame.
    void RefreshIfChanged();

    // What the screen area shows, as a picture: rendered as a paint renders
    // it, the layer over a live view. Anything new in it is painted too.
    QImage ShownPicture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Session& Terminal;
    TextViewRenderer Renderer;
    PixelBitmap TextPixels;
    QImage Text;      // shows TextPixels
    QImage Overlay;   // shows the overlay's own pixels
};
