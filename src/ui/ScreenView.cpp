#include "ui/ScreenView.h"

#include "picture/ScreenPicture.h"
#include "terminal/Session.h"

#include <QPainter>

namespace {

QImage WrapPixels(const PixelBitmap& bitmap, QImage::Format format)
{
    return QImage(reinterpret_cast<const uchar*>(bitmap.Data()), bitmap.Width(), bitmap.Height(),
                  bitmap.Width() * static_cast<int>(sizeof(Pixel)), format);
}

} // namespace

ScreenView::ScreenView(Session& session, QWidget* parent)
    : QWidget(parent),
      Terminal(session),
      TextPixels(TextBitmapWidth, TextBitmapHeight),
      Text(WrapPixels(TextPixels, QImage::Format_RGB32)),
      Overlay(WrapPixels(session.Drawing().Overlay.Pixels(), QImage::Format_ARGB32_Premultiplied))
{
    setFixedSize(TextBitmapWidth, TextBitmapHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Terminal.Drawing().Screen.MarkAllRowsDirty();
}

void ScreenView::RefreshIfChanged()
{
    // Both flags are read every time: taking the overlay's clears it.
    const Session::Display display = Terminal.Drawing();
    const bool overlayChanged = display.Overlay.TakeChanged();
    if (overlayChanged || Renderer.Changed(display.Screen, display.View.Offset()))
        update();
}

QImage ScreenView::ShownPicture()
{
    const Session::Display display = Terminal.Drawing();
    const int offset = display.View.Offset();
    if (Renderer.Changed(display.Screen, offset))
        update();
    Renderer.Render(display.Screen, offset, TextPixels);
    // The drawing belongs to the live screen.
    return ComposeScreenImage(TextPixels, offset == 0 ? &display.Overlay.Pixels() : nullptr);
}

void ScreenView::paintEvent(QPaintEvent*)
{
    const Session::Display display = Terminal.Drawing();
    const int offset = display.View.Offset();
    Renderer.Render(display.Screen, offset, TextPixels);
    QPainter painter(this);
    painter.drawImage(0, 0, Text);
    // The drawing belongs to the live screen.
    if (offset == 0)
        painter.drawImage(0, 0, Overlay);
}
