/*
 * Joins two stamps and a band into one line; overlaps repaint the same colour, so order is free.
 */
#include "graphics/pens/ThickLine.h"

#include "graphics/pens/WideBand.h"

void DrawThickLine(PixelBitmap& bitmap, const PenFootprint& pen, RasterPoint from, RasterPoint to, Pixel colour)
{
    pen.Stamp(bitmap, from, colour);
    if (to != from)
        pen.Stamp(bitmap, to, colour);
    FillWideBand(bitmap, from, to, pen.Width(), colour);
}
