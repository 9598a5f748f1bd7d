#pragma once

#include "graphics/walked_arc/OutlineLoop.h"

#include <cstddef>

// The run of the outline loop that the GDI's Arc goes along, for rays from the
// centre the GDI takes through the radial points. Each ray meets the loop in
// its own quarter, told by the sides of the axes it points to (a ray along an
// axis counting as right, or up): at the first element there that lies
// counterclockwise of the ray, or on it (the centre's direction included) in
// the upper quarters, and failing that at the first element of the next
// quarter. The run goes from where the start ray meets the loop up to, not
// including, where the end ray does; when the end's place is not after the
// start's it runs on round the loop, so that equal places give all of it.
// Rays of the same direction, or of none, give the whole loop, closed. Exact:
// offsets and rays stay within 2^13 half pixels in magnitude. The loop is
// never empty (the walk holds a point at least).
class ArcSelection {
public:
    ArcSelection(const OutlineLoop& loop, HalfPixelDirection start, HalfPixelDirection end);

    bool Whole() const { return WholeTurn; }

    // The run: Length() elements, the k-th at loop index At(k). A whole loop
    // starts at element 0.
    std::size_t Length() const { return RunLength; }
    std::size_t At(std::size_t k) const { return (First + k) % LoopSize; }

private:
    std::size_t LoopSize;
    bool WholeTurn;
    std::size_t First = 0;
    std::size_t RunLength = 0;
};
