#include "terminal/ConnectAnswer.h"

namespace {

// Takes the field after the last ":" off the end of rest; nothing when rest
// holds no ":".
std::optional<std::string_view> TakeLastField(std::string_view& rest)
{
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::string_view field = rest.substr(colon + 1);
    rest = rest.substr(0, colon);
    return field;
}

std::string SettingsText(const ConnectAnswerFields& fields)
{
    return "baud=" + std::string(fields.Baud) + " parity=n data=8 stop=1";
}

} // namespace

std::optional<ConnectAnswerFields> SplitConnectAnswer(std::string_view answer)
{
    // The fields after the port come off the end, the last one first; what
    // is left, colons and all, is the port. A field written after the baud
    // is taken here before it.
    std::string_view rest = answer;
    const std::optional<std::string_view> baud = TakeLastField(rest);
    if (!baud)
        return std::nullopt;
    return ConnectAnswerFields{rest, *baud};
}

std::optional<ConnectTarget> ParseConnectAnswer(std::string_view answer)
{
    const std::optional<ConnectAnswerFields> fields = SplitConnectAnswer(answer);
    if (!fields)
        return std::nullopt;
    return ConnectTarget{std::string(fields->Port), SettingsText(*fields)};
}
