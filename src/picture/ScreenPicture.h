#pragma once

#include "graphics/GraphicsOverlay.h"
#include "screen/PixelBitmap.h"
#include "screen/TextScreen.h"

#include <QImage>

#include <string>

// The screen as the window shows it: the text bitmap with the graphics layer
// painted over it, the layer's black (stored transparent) letting the text
// show through; without a layer (a view into the history) the text alone.
// Both bitmaps are the same size.
QImage ComposeScreenImage(const PixelBitmap& text, const PixelBitmap* overlay);

// Draws every cell of the screen afresh and composes the layer over it. The
// screen itself is left as it was, its changed rows still waiting for the window.
QImage RenderScreenImage(const TextScreen& screen, const GraphicsOverlay& overlay);

// Every pixel a block of scale x scale, as the window draws with --scale.
QImage ScaledPicture(const QImage& picture, int scale);

// The picture as a PNG file at path, created by the log's rule (emptied only
// once it is known to be a regular file, or new; a symlink the user chose is
// followed). Why it could not be written, in the system's words, or empty.
std::string SavePicture(const std::string& path, const QImage& picture);
