/*
 * Turns characters into the bytes the device gets, either UTF-8 or one Latin-1 byte each.
 * OutgoingText decodes its UTF-8 input first and passes each character through AppendOutgoing, so
 * pasted text follows the same encoding rule as a single character.
 */
#include "terminal/OutgoingText.h"

#include "screen/Utf8Decoder.h"

#include <cstdint>

namespace {

constexpr char32_t LastLatin1 = 0xFF;

void AppendUtf8(std::string& bytes, char32_t character)
{
    // Surrogates and values past the last code point have no UTF-8.
    if ((character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF)
        character = Utf8Decoder::Replacement;
    const auto byte = [&bytes](char32_t value) { bytes.push_back(static_cast<char>(value)); };
    if (character < 0x80) {
        byte(character);
    } else if (character < 0x800) {
        byte(0xC0 | (character >> 6));
        byte(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        // U+20AC, for example, goes out as E2 82 AC: the top four bits, then two groups of six.
        byte(0xE0 | (character >> 12));
        byte(0x80 | ((character >> 6) & 0x3F));
        byte(0x80 | (character & 0x3F));
    } else {
        byte(0xF0 | (character >> 18));
        byte(0x80 | ((character >> 12) & 0x3F));
        byte(0x80 | ((character >> 6) & 0x3F));
        byte(0x80 | (character & 0x3F));
    }
}

} // namespace

void AppendOutgoing(std::string& bytes, char32_t character, bool utf8)
{
    if (utf8)
        AppendUtf8(bytes, character);
    else
        bytes.push_back(Latin1Byte(character));
}

char Latin1Byte(char32_t character)
{
    // U+00E9 goes out as the byte E9, while U+20AC lies above the limit and becomes "?".
    return static_cast<char>(character <= LastLatin1 ? character : U'?');
}

std::string OutgoingText(std::string_view text, bool utf8)
{
    std::string bytes;
    bytes.reserve(text.size());
    Utf8Decoder decoder;
    for (const char byte : text) {
        for (const char32_t character : decoder.Feed(static_cast<std::uint8_t>(byte)))
            AppendOutgoing(bytes, character, utf8);
    }
    // Text that ends inside a multi-byte sequence still leaves a mark, instead of losing its last
    // character silently.
    if (decoder.Pending())
        AppendOutgoing(bytes, Utf8Decoder::Replacement, utf8);
    return bytes;
}
