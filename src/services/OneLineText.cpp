#include "services/OneLineText.h"

#include <cstdio>

namespace {

std::string Escaped(const char* format, unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The length of the C1 control character or the line or paragraph separator
// (at which Qt breaks a line) that rest starts with in UTF-8, and which it
// is; 0 when it starts with none.
std::size_t UnicodeControl(std::string_view rest, unsigned& character)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
    if (rest.size() >= 2 && at(0) == 0xC2 && at(1) >= 0x80 && at(1) <= 0x9F) {
        character = at(1);
        return 2;
    }
    if (rest.size() >= 3 && at(0) == 0xE2 && at(1) == 0x80 && (at(2) == 0xA8 || at(2) == 0xA9)) {
        character = 0x2000 + (at(2) - 0x80);
        return 3;
    }
    return 0;
}

} // namespace

std::string OneLineText(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const auto byte = static_cast<unsigned char>(bytes.front());
        unsigned character = 0;
        const std::size_t unicode = UnicodeControl(bytes, character);
        if (unicode != 0) {
            text += Escaped("\\u%04x", character);
            bytes.remove_prefix(unicode);
            continue;
        }
        if (byte == '\n')
            text += "\\n";
        else if (byte == '\r')
            text += "\\r";
        else if (byte == '\t')
            text += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
            text += Escaped("\\x%02x", byte);
        else
            text += bytes.front();
        bytes.remove_prefix(1);
    }
    return text;
}
