#pragma once

#include "graphics/ellipse/InscribedEllipse.h"
#include "graphics/stand_in_arc/ArcSweep.h"

// A stand-in for ellipses too large to walk (EllipseWalk): the one-pixel
// outline, only where the sweep holds its pixels. Where the curve is flatter than 45 degrees it takes one pixel per column,
// elsewhere one per row, each the pixel nearest the curve (a tie goes toward
// the centre). The outline touches all four sides of the box, is closed
// against a 4-connected fill and is mirror-symmetric about both axes. Only the
// columns and rows of the bitmap are visited, so the work is bounded by the
// bitmap's size however large the box.
void DrawThinArc(PixelBitmap& bitmap, const InscribedEllipse& ellipse, const ArcSweep& sweep, Pixel colour);
