#pragma once

#include <QImage>

#include <xcb/xcb.h>

#include <cstdint>

class QPoint;
class QRect;

// What the X11 painters share: Qt's own connection to an X server that keeps
// pixels as a QImage holds them, and the sending of pictures there.
namespace XcbPixels {

constexpr std::uint8_t Depth = 24;
// The format of Qt's own backing store, so that Qt draws the same pixels in a picture.
constexpr QImage::Format PictureFormat = QImage::Format_ARGB32_Premultiplied;

// Qt's connection where the application shows its windows on an X server
// whose pixels are 24-bit true colour in 32-bit words, low byte first: a
// picture goes there as it is. None elsewhere.
xcb_connection_t* QtConnection();

// The pixel ratio as a whole number; 0 where it is none, and pixels of the
// screen then fall between the window's.
int WholeRatio(qreal ratio);

// A graphics context for the drawable's screen whose copies ask for no word back.
xcb_gcontext_t QuietContext(xcb_connection_t* connection, xcb_drawable_t drawable);

// The pixels of part of the picture (in the picture's own pixels) sent to
// the drawable at `to`.
void Send(xcb_connection_t* connection, xcb_gcontext_t context, const QImage& picture, const QRect& part,
          xcb_drawable_t drawable, QPoint to);

} // namespace XcbPixels
