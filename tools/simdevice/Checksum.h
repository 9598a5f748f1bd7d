#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// FNV-1a over received bytes: the recv report carries it, so a test can tell
// that a paste arrived in order, not only complete.
constexpr std::uint32_t ChecksumStart = 2166136261u;

constexpr std::uint32_t ChecksumStep(std::uint32_t sum, char ch)
{
    return (sum ^ static_cast<std::uint8_t>(ch)) * 16777619u;
}

constexpr std::uint32_t Checksum(std::string_view bytes)
{
    std::uint32_t sum = ChecksumStart;
    for (char ch : bytes)
        sum = ChecksumStep(sum, ch);
    return sum;
}

// Eight lower-case hex digits, as the report shows it.
inline std::string ChecksumText(std::uint32_t sum)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(sum));
    return text;
}
