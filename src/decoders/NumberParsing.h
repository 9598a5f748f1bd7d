#pragma once

#include <cstdint>
#include <string_view>

// Numbers as the device writes them in escape sequences and graphics lines.
// Nothing here depends on the locale: the decimal separator is always ".".

// Parameter text of a control sequence: digits and ";" separating fields.

// 0 for an empty text; the number of fields if the text holds only digits and
// ";"; otherwise -1.
int CountParams(std::string_view text);

// The field-th ";"-separated field (counting from 1) as a decimal integer: an
// empty field, or one beyond the last, gives 0. False if the field is not a
// number that fits in 32 bits.
bool GetParam(std::string_view text, int field, std::int32_t& value);

// The whole text as one decimal integer: empty gives 0. False for anything
// else, a ";" or a number that does not fit in 32 bits among them.
bool ParseIntParam(std::string_view text, std::int32_t& value);

// One argument of a graphics line: a decimal floating-point number (optional
// sign, digits, optional "." and digits, optional exponent), truncated toward
// zero; the argument is the low 32 bits of that 64-bit truncation. False for a
// token of any other form, a value beyond the double range, or a truncation
// outside the 64-bit range.
bool ParseNumberToken(std::string_view token, std::int32_t& value);
