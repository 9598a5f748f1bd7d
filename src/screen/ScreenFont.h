#pragma once

#include <array>
#include <cstdint>

// One glyph of the 8 x 12 screen font: a byte per pixel row, top row first,
// bit 7 the leftmost pixel.
using Glyph = std::array<std::uint8_t, 12>;

// Code page 437 glyphs for every byte 0..255, control-code pictures included.
extern const std::array<Glyph, 256> ScreenFont;
