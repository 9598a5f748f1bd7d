/*
 * Turns bytes into characters with a small state: Needed counts the continuation bytes to come,
 * Partial gathers the bits, and Lowest and Highest bound the next byte. Feed hands a byte to Begin
 * when no sequence is open, and otherwise checks it against the bounds and adds its low six bits.
 */
#include "screen/Utf8Decoder.h"

namespace {

void Add(Utf8Decoder::Decoded& decoded, char32_t character)
{
    decoded.Characters[decoded.Count++] = character;
}

} // namespace

Utf8Decoder::Decoded Utf8Decoder::Feed(std::uint8_t byte)
{
    Decoded decoded;
    if (Needed == 0) {
        Begin(byte, decoded);
        return decoded;
    }
    // The byte that breaks a sequence is read again as a first byte: E2 82 41 gives the
    // replacement, then 41.
    if (byte < Lowest || byte > Highest) {
        Reset();
        Add(decoded, Replacement);
        Begin(byte, decoded);
        return decoded;
    }
    // Only the second byte of a sequence can have a narrower range.
    Lowest = 0x80;
    Highest = 0xBF;
    // For E2 82 AC Partial goes from 2 to 0x82 to 0x20AC.
    Partial = (Partial << 6) | (byte & 0x3Fu);
    if (--Needed == 0)
        Add(decoded, Partial);
    return decoded;
}

bool Utf8Decoder::Cut()
{
    const bool cut = Needed != 0;
    Reset();
    return cut;
}

void Utf8Decoder::Reset()
{
    // Partial may stay stale, since Begin sets it whenever it sets Needed.
    Needed = 0;
    Lowest = 0x80;
    Highest = 0xBF;
}

void Utf8Decoder::Begin(std::uint8_t byte, Decoded& decoded)
{
    if (byte < 0x80) {
        Add(decoded, byte);
    } else if (byte >= 0xC2 && byte <= 0xDF) {
        Needed = 1;
        Partial = byte & 0x1Fu;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        Needed = 2;
        Partial = byte & 0x0Fu;
        if (byte == 0xE0)
            Lowest = 0xA0;    // below: overlong
        else if (byte == 0xED)
            Highest = 0x9F;   // above: surrogates
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        Needed = 3;
        Partial = byte & 0x07u;
        if (byte == 0xF0)
            Lowest = 0x90;    // below: overlong
        else if (byte == 0xF4)
            Highest = 0x8F;   // above: past U+10FFFF
    } else {
        Add(decoded, Replacement);   // a continuation byte alone, C0, C1, F5 to FF
    }
}
