#include "ui/XcbCursorPainter.h"

#include "ui/CursorBlock.h"
#include "ui/XcbPixels.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

std::unique_ptr<CursorPainter> XcbCursorPainter::Make(CursorBlock& block)
{
    xcb_connection_t* connection = XcbPixels::QtConnection();
    if (connection == nullptr || XcbPixels::WholeRatio(block.devicePixelRatioF()) == 0)
        return nullptr;
    return std::unique_ptr<CursorPainter>(new XcbCursorPainter(block, connection));
}

XcbCursorPainter::XcbCursorPainter(CursorBlock& block, xcb_connection_t* connection)
    : Block(block), Connection(connection)
{
}

XcbCursorPainter::~XcbCursorPainter()
{
    if (Picture != 0)
        xcb_free_pixmap(Connection, Picture);
    if (Context != 0)
        xcb_free_gc(Connection, Context);
}

void XcbCursorPainter::Changed()
{
    Draw();
}

void XcbCursorPainter::WindowPainted()
{
    // Qt's flush put the screen over the block, or left it there; either way
    // drawing it again is one copy.
    if (Block.Shows())
        Draw();
}

void XcbCursorPainter::Paint(const QRegion&)
{
    // Qt paints the block only where the pixel ratio is no whole number.
    if (XcbPixels::WholeRatio(Block.devicePixelRatioF()) == 0 && Block.Shows())
        QPainter(&Block).drawImage(0, 0, Block.Picture(Block.devicePixelRatioF()));
}

bool XcbCursorPainter::eventFilter(QObject* watched, QEvent* event)
{
    // Qt flushes the exposed parts after this returns; the block comes after that.
    if (event->type() == QEvent::Expose)
        QTimer::singleShot(0, this, [this] { WindowPainted(); });
    return QObject::eventFilter(watched, event);
}

bool XcbCursorPainter::ReadyToDraw(int ratio)
{
    QWidget* window = Block.window();
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    if (id == 0)
        return false;   // shown later; its first paint brings the block
    if (!Watching && window->windowHandle() != nullptr) {
        window->windowHandle()->installEventFilter(this);
        Watching = true;
    }
    if (id != Window) {
        if (Context != 0)
            xcb_free_gc(Connection, Context);
        Window = id;
        Context = XcbPixels::QuietContext(Connection, Window);
    }
    if (ratio != PictureRatio) {
        if (Picture != 0)
            xcb_free_pixmap(Connection, Picture);
        const QImage& picture = Block.Picture(ratio);
        Picture = xcb_generate_id(Connection);
        xcb_create_pixmap(Connection, XcbPixels::Depth, Picture, Window, static_cast<std::uint16_t>(picture.width()),
                          static_cast<std::uint16_t>(picture.height()));
        XcbPixels::Send(Connection, Context, picture, picture.rect(), Picture, QPoint());
        PictureRatio = ratio;
    }
    return true;
}

QRegion XcbCursorPainter::Uncovered() const
{
    QWidget* window = Block.window();
    const QRect place(Block.mapTo(window, QPoint()), Block.size());
    QRegion uncovered(place);
    // Siblings later in the list lie above: the text window and the menu when shown.
    const QObjectList& siblings = Block.parentWidget()->children();
    for (qsizetype at = siblings.indexOf(&Block) + 1; at < siblings.size(); ++at) {
        const auto* above = qobject_cast<const QWidget*>(siblings[at]);
        if (above != nullptr && above->isVisible() && !above->isWindow())
            uncovered -= QRect(above->mapTo(window, QPoint()), above->size());
    }
    return uncovered;
}

void XcbCursorPainter::Draw()
{
    const int ratio = XcbPixels::WholeRatio(Block.devicePixelRatioF());
    if (ratio == 0) {
        Block.update();
        return;
    }
    if (!Block.isVisible() || !ReadyToDraw(ratio))
        return;
    const QRegion uncovered = Uncovered();
    const QPoint origin = Block.mapTo(Block.window(), QPoint());
    for (const QRect& part : uncovered) {
        const QRect onScreen(part.topLeft() * ratio, part.size() * ratio);
        if (Block.Shows()) {
            const QPoint from = (part.topLeft() - origin) * ratio;
            xcb_copy_area(Connection, Picture, Window, Context, static_cast<std::int16_t>(from.x()),
                          static_cast<std::int16_t>(from.y()), static_cast<std::int16_t>(onScreen.x()),
                          static_cast<std::int16_t>(onScreen.y()), static_cast<std::uint16_t>(onScreen.width()),
                          static_cast<std::uint16_t>(onScreen.height()));
        } else {
            const QImage ground = Block.Beneath(part, ratio);
            XcbPixels::Send(Connection, Context, ground, ground.rect(), Window, onScreen.topLeft());
        }
    }
    xcb_flush(Connection);
}
