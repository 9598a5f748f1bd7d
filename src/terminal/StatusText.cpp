#include "terminal/StatusText.h"

#include "serial/SerialLink.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

namespace StatusText {

// These run ten times a second while the time labels count: no formatting
// library, no allocation.
std::string Padded(std::int64_t value, int digits)
{
    char magnitude[20];
    const std::uint64_t size = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const char* end = std::to_chars(std::begin(magnitude), std::end(magnitude), size).ptr;
    const auto length = static_cast<int>(end - magnitude);
    std::string text(value < 0 ? 1 : 0, '-');
    text.append(static_cast<std::size_t>(std::max(digits - length, 0)), '0');
    text.append(magnitude, static_cast<std::size_t>(length));
    return text;
}

std::string ElapsedTime(std::uint64_t ms)
{
    if (ms >= ElapsedTimeFinalMs)
        return ">1min";
    const auto digit = [](std::uint64_t value) { return static_cast<char>('0' + value % 10); };
    if (ms < 1000)
        return {digit(ms / 100), digit(ms / 10), digit(ms), 'm', 's'};
    const std::uint64_t seconds = ms / 1000;
    return {digit(seconds / 10), digit(seconds), '.', digit(ms / 100), 's'};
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
