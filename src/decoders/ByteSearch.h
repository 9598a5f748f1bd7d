#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// Where the first byte of text that is either of two values stands, or
// text's size when it holds neither. Text between escape sequences is mostly
// a few bytes long: the first bytes are looked at in place, where a call of
// memchr would cost more than the looking, each with one comparison while it
// lies above both values; beyond them memchr looks for each value.
inline std::size_t FindEitherByte(std::string_view text, char first, char second)
{
    constexpr std::size_t InPlaceBytes = 16;
    const auto a = static_cast<unsigned char>(first);
    const auto b = static_cast<unsigned char>(second);
    const unsigned char above = std::max(a, b);
    const std::size_t inPlace = std::min(text.size(), InPlaceBytes);
    for (std::size_t at = 0; at < inPlace; ++at) {
        const auto ch = static_cast<unsigned char>(text[at]);
        if (ch <= above && (ch == a || ch == b))
            return at;
    }
    if (inPlace == text.size())
        return inPlace;
    const std::string_view rest = text.substr(inPlace);
    return inPlace + std::min({rest.find(first), rest.find(second), rest.size()});
}
