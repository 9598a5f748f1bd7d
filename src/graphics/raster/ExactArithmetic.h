#pragma once

#include <cstdint>

// Products of two coordinates, or of a coordinate and a pen width, need more
// than 64 bits; both compilers have these types (the extension keyword keeps
// the pedantic warnings quiet).
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// Rounded up, for b != 0.
inline Int128 CeilDiv(Int128 a, Int128 b)
{
    if (b < 0) {
        a = -a;
        b = -b;
    }
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}
