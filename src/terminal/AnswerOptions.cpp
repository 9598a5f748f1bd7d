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

// The parts in their order, each joined to name by `between` and parted by `parting`.
std::string Parts(const AnswerOptions& options, std::string_view between, std::string_view parting,
                  std::string_view dtr, std::string_view rts)
{
    std::string text = "enter";
    text += between;
    text += EnterWord(options.Enter);
    const auto add = [&](std::string_view part) {
        text += parting;
        text += part;
    };
    if (options.Echo)
        add("echo");
    if (options.Utf8)
        add("utf8");
    if (options.ModemLines.Dtr)
        add(std::string(dtr) + std::string(between) + OnOff(*options.ModemLines.Dtr));
    if (options.ModemLines.Rts)
        add(std::string(rts) + std::string(between) + OnOff(*options.ModemLines.Rts));
    return text;
}

// Takes one part of a word into options; false for one not known or given before.
bool TakePart(std::string_view part, AnswerOptions& options, bool& enterSeen)
{
    const std::size_t equals = part.find('=');
    const std::string_view name = part.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : part.substr(equals + 1);
    const bool hasValue = equals != std::string_view::npos;
    if (name == "enter" && hasValue && !enterSeen) {
        const std::optional<EnterSends> enter = ReadEnterWord(value);
        enterSeen = enter.has_value();
        options.Enter = enter.value_or(EnterSends::Cr);
        return enterSeen;
    }
    const auto flag = [&](bool& on) { return !hasValue && !std::exchange(on, true); };
    if (name == "echo")
        return flag(options.Echo);
    if (name == "utf8")
        return flag(options.Utf8);
    std::optional<bool>* line = name == "dtr" ? &options.ModemLines.Dtr : name == "rts" ? &options.ModemLines.Rts : nullptr;
    if (line == nullptr || !hasValue || line->has_value())
        return false;
    *line = ReadOnOff(value);
    return line->has_value();
}

} // namespace

std::string AnswerOptionsWord(const AnswerOptions& options)
{
    return Parts(options, "=", ",", "dtr", "rts");
}

std::optional<AnswerOptions> ReadAnswerOptionsWord(std::string_view word)
{
    AnswerOptions options;
    bool enterSeen = false;
    // Enter's comes first, so that a word naming it nowhere is told apart at once.
    if (!word.starts_with("enter="))
        return std::nullopt;
    while (true) {
        const std::size_t comma = word.find(',');
        if (!TakePart(word.substr(0, comma), options, enterSeen))
            return std::nullopt;
        if (comma == std::string_view::npos)
            return options;
        word.remove_prefix(comma + 1);
    }
}

std::string AnswerOptionsText(const AnswerOptions& options)
{
    return Parts(options, " ", ", ", "DTR", "RTS");
}
