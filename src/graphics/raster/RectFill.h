#pragma once

#include "graphics/raster/RasterGeometry.h"

// Fills the part of rect that lies inside the bitmap.
void FillRect(PixelBitmap& bitmap, const PixelRect& rect, Pixel colour);
