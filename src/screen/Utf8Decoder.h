#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Reads UTF-8 a byte at a time. Whatever is not well-formed becomes the
// replacement character, once for each maximal part of a sequence that could
// have begun a character (as browsers and most terminals decode), so that a
// byte lost on the line costs one character and never the text after it.
// Overlong forms, surrogates and values past U+10FFFF are not well-formed.
class Utf8Decoder {
public:
    static constexpr char32_t Replacement = U'\uFFFD';

    // What one byte completes: nothing (a sequence goes on), one character,
    // or two: the replacement for a sequence the byte cut short, then what
    // the byte is on its own.
    struct Decoded {
        std::array<char32_t, 2> Characters{};
        std::size_t Count = 0;

        const char32_t* begin() const { return Characters.data(); }
        const char32_t* end() const { return Characters.data() + Count; }
    };

    Decoded Feed(std::uint8_t byte);

    // Whether a sequence has begun and is not complete yet.
    bool Pending() const { return Needed != 0; }

    // Ends a sequence that has begun, as a byte below 0x80 would: true when
    // there was one, whose bytes so far are then one replacement character.
    bool Cut();

private:
    void Reset();
    // A byte with no sequence begun.
    void Begin(std::uint8_t byte, Decoded& decoded);

    char32_t Partial = 0;
    int Needed = 0;   // continuation bytes still to come
    // The range the next continuation byte must lie in: narrower after some
    // first bytes, which rules out overlong forms, surrogates and values past U+10FFFF.
    std::uint8_t Lowest = 0x80;
    std::uint8_t Highest = 0xBF;
};
