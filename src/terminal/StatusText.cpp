#include "terminal/StatusText.h"

#include "serial/SerialLink.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace StatusText {

std::string Padded(std::int64_t value, int digits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*lld", digits, static_cast<long long>(value));
    return text;
}

std::string ElapsedTime(std::uint64_t ms)
{
    if (ms >= ElapsedTimeFinalMs)
        return ">1min";
    const std::string digits = Padded(static_cast<std::int64_t>(ms), 10);
    if (ms < 1000)
        return digits.substr(7, 3) + "ms";
    return digits.substr(5, 2) + "." + digits.substr(7, 1) + "s";
}

std::optional<std::uint64_t> ElapsedTimeTenthIn(std::uint64_t ms)
{
    constexpr std::uint64_t TenthMs = 100;
    if (ms >= ElapsedTimeFinalMs)
        return std::nullopt;
    // The last tenth, "60.9s", gives way to ">1min" one millisecond early.
    return std::min(TenthMs - ms % TenthMs, ElapsedTimeFinalMs - ms);
}

// The texts below are appended piece by piece: for "literal" + std::string&&
// g++ 12 at -O3 warns of overlapping copies that cannot happen (-Wrestrict,
// GCC bug 105651), which fails a Release build with warnings as errors.

std::string PasteCounter(std::int64_t pasteSize, std::int64_t pastePos)
{
    std::string text(1, '[');
    text += Padded(std::min<std::int64_t>(999999, std::max<std::int64_t>(pasteSize - pastePos, 0)), 6);
    text += ']';
    return text;
}

std::string MousePosition(int x, int y)
{
    std::string text(1, '(');
    text += std::to_string(x);
    text += ',';
    text += std::to_string(y);
    text += ')';
    return text;
}

std::string HistoryOffset(int rows)
{
    std::string text(1, '-');
    text += std::to_string(rows);
    return text;
}

std::string_view FailureSummary(std::string_view message)
{
    constexpr std::string_view Prefix = SerialLink::MessagePrefix;
    const std::string_view summary = message.starts_with(Prefix) ? message.substr(Prefix.size()) : message;
    return summary.substr(0, summary.find('\r'));
}

} // namespace StatusText
