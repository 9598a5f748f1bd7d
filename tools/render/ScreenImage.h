#pragma once

#include "graphics/GraphicsOverlay.h"
#include "screen/PixelBitmap.h"
#include "screen/TextScreen.h"

#include <QImage>

// The screen as the window shows it: the text bitmap with the graphics layer
// painted over it, the layer's black (stored transparent) letting the text
// show through. Both bitmaps are the same size.
QImage ComposeScreenImage(const PixelBitmap& text, const PixelBitmap& overlay);

// Draws every cell of the screen afresh and composes the layer over it. The
// screen itself is left as it was, its changed rows still waiting for the window.
QImage RenderScreenImage(const TextScreen& screen, const GraphicsOverlay& overlay);
