#pragma once

#include "screen/PixelBitmap.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// A run of pixels of one colour, filled by the C library's block fill and
// copy. A store loop of our own, one pixel a turn, ran at about half speed
// whenever the linker happened to place it across a 64-byte fetch boundary
// (a flood of clears and fills drained 15 % slower in such a build, with the
// same instructions); the library's wide stores do not depend on that.
inline void FillPixels(Pixel* first, std::size_t count, Pixel colour)
{
    const auto byte = static_cast<unsigned char>(colour);
    if (colour == byte * 0x01010101u) {
        std::memset(first, byte, count * sizeof(Pixel));
        return;
    }
    // A few pixels by hand, then the filled part copied onto the rest,
    // doubling: a handful of copies for a whole row.
    constexpr std::size_t Seed = 16;
    const std::size_t seeded = std::min(count, Seed);
    for (std::size_t i = 0; i < seeded; ++i)
        first[i] = colour;
    for (std::size_t done = seeded; done < count;) {
        const std::size_t more = std::min(done, count - done);
        std::memcpy(first + done, first, more * sizeof(Pixel));
        done += more;
    }
}
