/*
 * Orders two box corners and derives the doubled centre and diameters from them, or returns
 * nothing for an empty box.
 */
#include "graphics/ellipse/InscribedEllipse.h"

#include <algorithm>

std::optional<InscribedEllipse> EllipseInBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    const PixelRect box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    if (box.Empty())
        return std::nullopt;
    InscribedEllipse ellipse;
    // Left 2 and Right 6 cover pixels 2 to 5: centre 7, diameter 3.
    ellipse.CentreX2 = box.Left + box.Right - 1;
    ellipse.CentreY2 = box.Top + box.Bottom - 1;
    ellipse.DiameterX = box.Right - box.Left - 1;
    ellipse.DiameterY = box.Bottom - box.Top - 1;
    ellipse.Box = box;
    return ellipse;
}
