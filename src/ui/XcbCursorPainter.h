#pragma once

#include "ui/CursorPainter.h"

#include <QObject>
#include <QRegion>

#include <xcb/xcb.h>

class QWidget;

// The block drawn on an X server without Qt's painting: its picture kept in
// a pixmap there and copied onto the window at each blink, and the screen's
// own pixels put back when it does not show, so that a blink is a request or
// two and no paint of the window. The window's backing store never holds the
// block: after every paint Qt flushes, the block is drawn again over what Qt
// put there, and only on the parts that no widget stacked above it covers.
// Where the pixel ratio is no whole number, Qt paints it.
class XcbCursorPainter final : public QObject, public CursorPainter {
public:
    // None where the display's pixels are not what a QImage holds or the
    // pixel ratio is no whole number.
    static std::unique_ptr<CursorPainter> Make(CursorBlock& block);
    ~XcbCursorPainter() override;

    void Changed() override;
    void WindowPainted() override;
    void Paint(const QRegion& area) override;

protected:
    // Exposures of the window: flushed by Qt, then the block again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    XcbCursorPainter(CursorBlock& block, xcb_connection_t* connection);

    // The block on the window, or the screen beneath it.
    void Draw();
    // Where the block lies in the window, less what widgets above it cover.
    QRegion Uncovered() const;
    bool ReadyToDraw(int ratio);

    CursorBlock& Block;
    xcb_connection_t* Connection;
    xcb_window_t Window = 0;
    xcb_gcontext_t Context = 0;
    xcb_pixmap_t Picture = 0;   // the block's picture at PictureRatio
    int PictureRatio = 0;
    bool Watching = false;      // the window's exposures
};
