#pragma once

#include <cstdint>
#include <vector>

// A point of one quarter of an ellipse's outline, in the doubled units of
// InscribedEllipse: offsets from the centre, both >= 0, X with the parity of
// the doubled horizontal diameter and Y with that of the vertical one.
struct QuarterPoint {
    std::int64_t X = 0;
    std::int64_t Y = 0;
};

// The largest doubled diameter the walk takes (boxes up to 8193 pixels
// across); its work and its points grow with the diameters, so larger
// ellipses are drawn another way. The equation's terms stay below 2^53.
constexpr std::int64_t MaxWalkDiameter = std::int64_t{1} << 13;

// The quarter of the outline the GDI draws for doubled diameters a and b (both
// 0..MaxWalkDiameter), from the end of the horizontal axis toward the vertical
// one. Each step goes to the neighbour up, left or diagonally up and left
// whose centre is nearest the curve by the ellipse's equation
// b^2 x^2 + a^2 y^2 - a^2 b^2, a tie going diagonally, then up. The walk stops
// on the vertical axis; when the axis falls between two columns it climbs the
// inner column while the pixel above is still inside. So a narrow ellipse
// does not reach the top and bottom of its box, and a box one pixel wide and
// an odd number high holds its centre alone. Replaces `points`, keeping its
// storage.
void WalkEllipseQuarter(std::int64_t a, std::int64_t b, std::vector<QuarterPoint>& points);
