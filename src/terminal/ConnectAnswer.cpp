#include "terminal/ConnectAnswer.h"

#include "serial/LineSettings.h"
#include "serial/LineWords.h"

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

// Takes the last field of rest into `into` if none is there yet, the field is
// of that kind and a ":" stays before it for the baud.
bool TakeFieldOfKind(std::string_view& rest, std::string_view& into, bool (*apply)(std::string_view, LineSettings&))
{
    const std::size_t colon = rest.rfind(':');
    LineSettings scratch;
    if (!into.empty() || colon == std::string_view::npos || rest.find(':') == colon
        || !apply(rest.substr(colon + 1), scratch))
        return false;
    into = *TakeLastField(rest);
    return true;
}

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

std::string SettingsText(const ConnectAnswerFields& fields, const ModemLinesAtOpen& lines)
{
    LineSettings line;
    if (!fields.Frame.empty())
        ApplyFrameWord(fields.Frame, line);
    if (!fields.Flow.empty())
        ApplyFlowWord(fields.Flow, line);
    std::string text = "baud=" + std::string(fields.Baud) + " " + FrameAndFlowPairs(line);
    if (lines.Dtr)
        text += std::string(" dtr=") + OnOff(*lines.Dtr);
    if (lines.Rts && line.Flow != FlowControl::RtsCts)
        text += std::string(" rts=") + OnOff(*lines.Rts);
    return text;
}

} // namespace

std::optional<ConnectAnswerFields> SplitConnectAnswer(std::string_view answer)
{
    ConnectAnswerFields fields;
    std::string_view rest = answer;
    // One of each at most, so this ends after two.
    while (TakeFieldOfKind(rest, fields.Frame, ApplyFrameWord) || TakeFieldOfKind(rest, fields.Flow, ApplyFlowWord))
        continue;
    const std::optional<std::string_view> baud = TakeLastField(rest);
    if (!baud)
        return std::nullopt;
    fields.Port = rest;
    fields.Baud = *baud;
    return fields;
}

std::optional<ConnectTarget> ParseConnectAnswer(std::string_view answer, const ModemLinesAtOpen& lines)
{
    const std::optional<ConnectAnswerFields> fields = SplitConnectAnswer(answer);
    if (!fields)
        return std::nullopt;
    return ConnectTarget{std::string(fields->Port), SettingsText(*fields, lines)};
}
