#pragma once

#include <cstdint>
#include <optional>

// The characters of the screen font: code page 437, with the pictures it
// draws for the control codes and DEL.

// The character a screen byte shows.
char32_t CodePage437ToUnicode(std::uint8_t byte);

// The byte whose glyph shows a character, or nothing where the font has
// none. The blank is byte 32 (byte 0 shows one too), and a few characters
// that code page 437 has always drawn with the glyph of another find it: Greek
// beta as sharp s, mu as the micro sign, the ohm sign as omega, the n-ary sum
// as sigma, element of as epsilon, phi and the empty set as the phi glyph.
std::optional<std::uint8_t> UnicodeToCodePage437(char32_t character);
