#pragma once

#include "serial/LineSettings.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The words a line setting may be written with, shared by the settings text
// and the short forms of an answer, so that both read and write the same.
namespace SettingChoices {

constexpr char Lower(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

constexpr bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord)
{
    if (text.size() != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Lower(text[i]) != lowerWord[i])
            return false;
    }
    return true;
}

template <typename T>
struct Choice {
    std::string_view Word;   // lower case
    T Value;
};

template <typename T, std::size_t N>
using Choices = std::array<Choice<T>, N>;

template <typename T, std::size_t N>
std::optional<T> Parse(std::string_view text, const Choices<T, N>& choices)
{
    for (const Choice<T>& choice : choices) {
        if (EqualsIgnoringCase(text, choice.Word))
            return choice.Value;
    }
    return std::nullopt;
}

// The word of value; every value of the enums here has one.
template <typename T, std::size_t N>
std::string_view WordOf(T value, const Choices<T, N>& choices)
{
    for (const Choice<T>& choice : choices) {
        if (choice.Value == value)
            return choice.Word;
    }
    return choices.front().Word;
}

constexpr Choices<bool, 2> OnOffWords{{{"on", true}, {"off", false}}};
constexpr Choices<ParityMode, 5> ParityWords{{
    {"n", ParityMode::None}, {"o", ParityMode::Odd}, {"e", ParityMode::Even},
    {"m", ParityMode::Mark}, {"s", ParityMode::Space},
}};
constexpr Choices<int, 4> DataBitsWords{{{"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}}};
constexpr Choices<StopBitsMode, 3> StopBitsWords{{
    {"1", StopBitsMode::One}, {"1.5", StopBitsMode::OnePointFive}, {"2", StopBitsMode::Two},
}};

} // namespace SettingChoices
