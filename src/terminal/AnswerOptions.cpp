#include "terminal/AnswerOptions.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<EnterSends, std::string_view>, 3> EnterWords{{
    {EnterSends::Cr, "cr"}, {EnterSends::Lf, "lf"}, {EnterSends::CrLf, "crlf"}}};

std::string_view EnterWord(EnterSends enter)
{
    for (const auto& [value, word] : EnterWords)
        if (value == enter)
            return word;
    return EnterWords.front().second;
}

std::optional<EnterSends> ReadEnterWord(std::string_view word)
{
    for (const auto& [value, name] : EnterWords)
        if (name == word)
            return value;
    return std::nullopt;
}

std::optional<bool> ReadOnOff(std::string_view word)
{
    if (word == "on")
        return true;
    if (word == "off")
        return false;
    return std::nullopt;
}

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

// The parts in their order, a value joined to its name by `between`, and
// parted by `parting`; appended piece by piece, which the Release build's
// restrict check takes without its false alarm.
std::string Parts(const AnswerOptions& options, std::string_view between, std::string_view parting,
                  std::string_view dtr, std::string_view rts)
{
    std::string text;
    const auto add = [&](std::string_view name, std::string_view value) {
        if (!text.empty())
            text += parting;
        text += name;
        if (!value.empty()) {
            text += between;
            text += value;
        }
    };
    add("enter", EnterWord(options.Enter));
    if (options.Echo)
        add("echo", {});
    if (options.Utf8)
        add("utf8", {});
    if (options.ModemLines.Dtr)
        add(dtr, OnOff(*options.ModemLines.Dtr));
    if (options.ModemLines.Rts)
        add(rts, OnOff(*options.ModemLines.Rts));
    return text;
}

// Takes one part after Enter's into options; false for one not known or
// given before.
bool TakePart(std::string_view part, AnswerOptions& options)
{
    const auto flag = [](bool& on) { return !std::exchange(on, true); };
    if (part == "echo")
        return flag(options.Echo);
    if (part == "utf8")
        return flag(options.Utf8);
    const std::size_t equals = part.find('=');
    const std::string_view name = part.substr(0, equals);
    std::optional<bool>* line = name == "dtr" ? &options.ModemLines.Dtr : name == "rts" ? &options.ModemLines.Rts : nullptr;
    if (line == nullptr || equals == std::string_view::npos || line->has_value())
        return false;
    *line = ReadOnOff(part.substr(equals + 1));
    return line->has_value();
}

} // namespace

std::string AnswerOptionsWord(const AnswerOptions& options)
{
    return Parts(options, "=", ",", "dtr", "rts");
}

std::optional<AnswerOptions> ReadAnswerOptionsWord(std::string_view word)
{
    constexpr std::string_view EnterPart = "enter=";
    if (!word.starts_with(EnterPart))
        return std::nullopt;
    const std::size_t enterEnd = word.find(',');
    const std::optional<EnterSends> enter = ReadEnterWord(word.substr(EnterPart.size(), enterEnd - EnterPart.size()));
    if (!enter)
        return std::nullopt;
    AnswerOptions options;
    options.Enter = *enter;
    // Each part ends at a comma, so this ends within the word.
    for (std::size_t comma = enterEnd; comma != std::string_view::npos;) {
        word.remove_prefix(comma + 1);
        comma = word.find(',');
        if (!TakePart(word.substr(0, comma), options))
            return std::nullopt;
    }
    return options;
}

std::string AnswerOptionsText(const AnswerOptions& options)
{
    return Parts(options, " ", ", ", "DTR", "RTS");
}
