/*
 * Turns the screen into a picture and writes pictures out as PNG. RenderScreenImage draws the
 * cells into a bitmap of its own and passes it to ComposeScreenImage, which paints the layer over
 * it. ScaledPicture and SavePicture work on any finished image and keep no state between calls.
 */
#include "picture/ScreenPicture.h"

#include "screen/ScreenGeometry.h"
#include "screen/TextRenderer.h"
#include "services/SafeFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>

#include <cerrno>
#include <string_view>
#include <system_error>

namespace {

// A view of the pixels, no copy: both hold 0xAARRGGBB words, rows unpadded.
QImage PixelImage(const PixelBitmap& bitmap, QImage::Format format)
{
    // The image borrows the bitmap's memory, so the bitmap must outlive it. The last size is the
    // row stride in bytes: 640 pixels give 2560.
    return QImage(reinterpret_cast<const uchar*>(bitmap.Data()), bitmap.Width(), bitmap.Height(),
                  bitmap.Width() * static_cast<int>(sizeof(Pixel)), format);
}

} // namespace

QImage ComposeScreenImage(const PixelBitmap& text, const PixelBitmap* overlay)
{
    QImage image(text.Width(), text.Height(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.drawImage(0, 0, PixelImage(text, QImage::Format_RGB32));
    if (overlay != nullptr)
        painter.drawImage(0, 0, PixelImage(*overlay, QImage::Format_ARGB32_Premultiplied));
    return image;
}

QImage RenderScreenImage(const TextScreen& screen, const GraphicsOverlay& overlay)
{
    TextScreen cells(screen);
    cells.MarkAllRowsDirty();
    PixelBitmap text(TextBitmapWidth, TextBitmapHeight);
    RenderTextScreen(cells, text);
    return ComposeScreenImage(text, &overlay.Pixels());
}

QImage ScaledPicture(const QImage& picture, int scale)
{
    // Zero and negative scales also give the picture unscaled.
    if (scale <= 1)
        return picture;
    return picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

std::string SavePicture(const std::string& path, const QImage& picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Encoding in memory first means that a failure here leaves an existing file at path
    // untouched.
    if (!picture.save(&buffer, "PNG"))
        return std::generic_category().message(ENOMEM);
    SafeFile::Opened file = SafeFile::CreateRegularForWriting(path);
    if (!file.Failure.empty())
        return file.Failure;
    // Cleared so that a failed write that sets no errno is reported as EIO, not as some earlier
    // error.
    errno = 0;
    const bool written = file.File.WriteAll(std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    // Kept now, because Close may change errno.
    const int error = errno;
    if (!file.File.Close() && written)
        return std::generic_category().message(errno);
    return written ? std::string() : std::generic_category().message(error != 0 ? error : EIO);
}
