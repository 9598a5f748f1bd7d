#include "ui/ScreenView.h"

#include "picture/ScreenPicture.h"
#include "terminal/Session.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The image shares the bitmap's memory without copying, so the bitmap must outlive it and keep its
// storage in place.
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
}

QRegion ScreenView::RenderChanges()
{
    const Session::Display display = Terminal.Drawing();
    const int offset = display.View.Offset();
    const ChangedCells cells = Renderer.Render(display.Screen, offset, TextPixels);
    // The drawing belongs to the live screen: it comes or goes everywhere.
    if (OverlayShown != (offset == 0)) {
        OverlayShown = offset == 0;
        return rect();
    }
    QRegion changed;
    for (int row = 0; row < ScreenRows; ++row) {
        const ChangedColumns& columns = cells[static_cast<std::size_t>(row)];
        if (!columns.Empty())
            changed += QRect(columns.First * CellWidth, row * CellHeight, (columns.End - columns.First) * CellWidth, CellHeight);
    }
    return changed;
}

void ScreenView::RefreshIfChanged()
{
    QRegion changed = RenderChanges();
    // Read every time: taking the flag clears it.
    if (Terminal.Drawing().Overlay.TakeChanged())
        changed = rect();
    if (!changed.isEmpty())
        update(changed);
}

QImage ScreenView::ShownPicture()
{
    const QRegion changed = RenderChanges();
    if (!changed.isEmpty())
        update(changed);
    return ComposeScreenImage(TextPixels, OverlayShown ? &Terminal.Drawing().Overlay.Pixels() : nullptr);
}

void ScreenView::paintEvent(QPaintEvent* event)
{
    // What changed since the last refresh and lies outside this paint comes next.
    const QRegion later = RenderChanges() - event->region();
    if (!later.isEmpty())
        update(later);
    // Part by part, each clipped to its rectangle: an image drawn through a
    // clip of many parts (a digit or two in every row) takes Qt's raster
    // engine off its blits, onto a path that hands the work to a pool of
    // threads, all of which then wake. The whole image through a clipping
    // rectangle takes the blits; a part of the image drawn on its own takes
    // the slow path (a flood of fills cost 10 % more).
    QPainter painter(this);
    for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        painter.drawImage(0, 0, Text);
        if (OverlayShown)
            painter.drawImage(0, 0, Overlay);
    }
}

QImage ScreenView::Picture(const QRect& area, int ratio) const
{
    QImage picture(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    const PixelBitmap& overlay = Terminal.Drawing().Overlay.Pixels();
    const QRect inside = area & rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const Pixel* text = TextPixels.Row(y);
        const Pixel* drawn = overlay.Row(y);
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // The overlay's pixels are opaque where it has drawn, else none.
            const Pixel shown = OverlayShown && drawn[x] != 0 ? drawn[x] : text[x] | 0xff000000u;
            for (int dy = 0; dy < ratio; ++dy) {
                auto* line = reinterpret_cast<Pixel*>(picture.scanLine((y - area.top()) * ratio + dy));
                std::fill_n(line + (x - area.left()) * ratio, ratio, shown);
            }
        }
    }
    return picture;
}
