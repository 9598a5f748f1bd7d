/*
 * Paints the text and then the graphics layer into one QImage; RenderScreenImage draws the cells
 * into a new bitmap and passes it with the overlay's pixels to ComposeScreenImage.
 */
#include "render/ScreenImage.h"

#include "screen/ScreenGeometry.h"
#include "screen/TextRenderer.h"

#include <QPainter>

namespace {

// A view of the pixels, no copy: both hold 0xAARRGGBB words, rows unpadded.
QImage PixelImage(const PixelBitmap& bitmap, QImage::Format format)
{
    // The image does not own these pixels, so the bitmap has to outlive it.
    return QImage(reinterpret_cast<const uchar*>(bitmap.Data()), bitmap.Width(), bitmap.Height(),
                  bitmap.Width() * static_cast<int>(sizeof(Pixel)), format);
}

} // namespace

QImage ComposeScreenImage(const PixelBitmap& text, const PixelBitmap& overlay)
{
    QImage image(text.Width(), text.Height(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.drawImage(0, 0, PixelImage(text, QImage::Format_RGB32));
    // With premultiplied alpha a zero word adds nothing and keeps the text pixel, while an opaque
    // one replaces it.
    painter.drawImage(0, 0, PixelImage(overlay, QImage::Format_ARGB32_Premultiplied));
    return image;
}

QImage RenderScreenImage(const TextScreen& screen, const GraphicsOverlay& overlay)
{
    TextScreen cells(screen);
    cells.MarkAllRowsDirty();
    PixelBitmap text(TextBitmapWidth, TextBitmapHeight);
    RenderTextScreen(cells, text);
    return ComposeScreenImage(text, overlay.Pixels());
}
