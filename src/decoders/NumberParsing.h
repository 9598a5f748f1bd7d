#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Numbers as the device writes them in escape sequences and graphics lines.
// Nothing here depends on the locale: the decimal separator is always ".".

// The parameter text of a control sequence, digits and ";" separating
// fields, read in one pass where it lies: no copy, no allocation.
class ControlParameters {
public:
    // Fields beyond this many do not convert. The escape decoder's length
    // bound keeps every sequence it collects within it.
    static constexpr int MaxFields = 64;

    // No fields.
    ControlParameters() = default;

    explicit ControlParameters(std::string_view text);

    // Reads the fields at the start of text, up to its first byte that is
    // neither a digit nor ";", and returns how many bytes that was.
    std::size_t ReadLeading(std::string_view text)
    {
        const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
        const auto* const end = begin + text.size();
        const auto* next = begin;
        int fields = 0;
        std::int64_t value = 0;
        for (; next != end; ++next) {
            const unsigned digit = *next - unsigned{'0'};
            if (digit <= 9) {
                // Held just past the 32-bit range, so that no run of digits can overflow.
                value = std::min(value * 10 + digit, Largest + 1);
            } else if (*next == ';') {
                EndField(fields, value);
            } else {
                break;
            }
        }
        if (next != begin)
            EndField(fields, value);
        Count = fields;
        Stored = std::min(fields, MaxFields);
        return static_cast<std::size_t>(next - begin);
    }

    // 0 for an empty text; the number of fields if the text holds only digits
    // and ";"; otherwise -1, and no field converts.
    int CountParams() const { return Count; }

    // The field-th ";"-separated field (counting from 1) as a decimal integer:
    // an empty field, or one beyond the last, gives 0. False if the field is
    // not a number that fits in 32 bits.
    bool GetParam(int field, std::int32_t& value) const
    {
        if (Count >= 0 && field > Count) {
            value = 0;
            return true;
        }
        if (field < 1 || field > Stored || Values[static_cast<std::size_t>(field - 1)] > Largest)
            return false;
        value = static_cast<std::int32_t>(Values[static_cast<std::size_t>(field - 1)]);
        return true;
    }

    // The whole text as one decimal integer: empty gives 0. False for anything
    // else, a ";" or a number that does not fit in 32 bits among them.
    bool ParseIntParam(std::int32_t& value) const { return Count <= 1 && GetParam(1, value); }

private:
    static constexpr std::int64_t Largest = 2147483647;

    void EndField(int& fields, std::int64_t& value)
    {
        if (fields < MaxFields)
            Values[static_cast<std::size_t>(fields)] = value;
        ++fields;
        value = 0;
    }

    int Count = 0;
    int Stored = 0;   // the fields read into Values
    // The first Stored fields, each held at Largest + 1 if it is too big.
    // Not cleared: one is made for every sequence.
    std::array<std::int64_t, MaxFields> Values;
};

// One argument of a graphics line: a decimal floating-point number (optional
// sign, digits, optional "." and digits, optional exponent), truncated toward
// zero; the argument is the low 32 bits of that 64-bit truncation. False for a
// token of any other form, a value beyond the double range, or a truncation
// outside the 64-bit range.
bool ParseNumberToken(std::string_view token, std::int32_t& value);
