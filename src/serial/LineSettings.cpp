#include "serial/LineSettings.h"

#include <array>
#include <charconv>
#include <optional>

namespace {

char Lower(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord)
{
    if (text.size() != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Lower(text[i]) != lowerWord[i])
            return false;
    }
    return true;
}

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::optional<std::uint32_t> ParseBaudRate(std::string_view value)
{
    std::uint32_t rate = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, rate);
    if (error != std::errc() || stop != end || rate == 0 || rate > MaxBaudRate)
        return std::nullopt;
    return rate;
}

template <typename T>
struct Choice {
    std::string_view Word;
    T Value;
};

template <typename T, std::size_t N>
std::optional<T> ParseChoice(std::string_view value, const std::array<Choice<T>, N>& choices)
{
    for (const Choice<T>& choice : choices) {
        if (EqualsIgnoringCase(value, choice.Word))
            return choice.Value;
    }
    return std::nullopt;
}

constexpr std::array<Choice<ParityMode>, 5> ParityWords{{
    {"n", ParityMode::None}, {"o", ParityMode::Odd}, {"e", ParityMode::Even},
    {"m", ParityMode::Mark}, {"s", ParityMode::Space},
}};
constexpr std::array<Choice<int>, 4> DataBitsWords{{{"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}}};
constexpr std::array<Choice<StopBitsMode>, 3> StopBitsWords{{
    {"1", StopBitsMode::One}, {"1.5", StopBitsMode::OnePointFive}, {"2", StopBitsMode::Two},
}};

template <typename T>
bool Store(std::optional<T> parsed, T& field)
{
    if (!parsed)
        return false;
    field = *parsed;
    return true;
}

bool ApplyPair(std::string_view key, std::string_view value, LineSettings& settings)
{
    if (EqualsIgnoringCase(key, "baud"))
        return Store(ParseBaudRate(value), settings.BaudRate);
    if (EqualsIgnoringCase(key, "parity"))
        return Store(ParseChoice(value, ParityWords), settings.Parity);
    if (EqualsIgnoringCase(key, "data"))
        return Store(ParseChoice(value, DataBitsWords), settings.DataBits);
    if (EqualsIgnoringCase(key, "stop"))
        return Store(ParseChoice(value, StopBitsWords), settings.StopBits);
    return false;
}

} // namespace

bool ApplySettingsText(std::string_view text, LineSettings& settings)
{
    LineSettings result = settings;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (IsBlank(text[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
        const std::string_view pair = text.substr(pos, end - pos);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos
            || !ApplyPair(pair.substr(0, equals), pair.substr(equals + 1), result))
            return false;
        pos = end;
    }
    settings = result;
    return true;
}
