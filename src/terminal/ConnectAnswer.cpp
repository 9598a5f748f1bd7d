#include "terminal/ConnectAnswer.h"

#include "network/NetworkAddress.h"
#include "serial/LineSettings.h"
#include "serial/LineWords.h"
#include "serial/SerialLink.h"
#include "services/OneLineText.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

using Part = ConnectAnswerFault::Part;

// The start of an answer not yet taken apart. No ":" before Floor parts
// anything: a network address's scheme and an IPv6 host in brackets hold
// their own.
struct Remainder {
    std::string_view Text;
    std::size_t Floor = 0;

    std::size_t LastColon() const
    {
        const std::size_t colon = Text.rfind(':');
        return colon == std::string_view::npos || colon < Floor ? std::string_view::npos : colon;
    }
    // The field after the last ":"; only while there is one.
    std::string_view LastField() const { return Text.substr(LastColon() + 1); }
    Remainder BeforeLastField() const { return {Text.substr(0, LastColon()), Floor}; }
    bool HasField() const { return LastColon() != std::string_view::npos; }
};

// Where the colons that part fields begin: at the start, or after a
// network address's scheme and its bracketed IPv6 host.
std::size_t ColonsPartFrom(std::string_view answer)
{
    if (!IsNetworkAddress(answer))
        return 0;
    const std::size_t host = answer.find("://") + 3;
    if (answer.substr(host).starts_with('[')) {
        const std::size_t close = answer.find(']', host);
        if (close != std::string_view::npos)
            return close + 1;
    }
    return host;
}

bool IsFrame(std::string_view field)
{
    LineSettings scratch;
    return ApplyFrameWord(field, scratch);
}

bool IsFlow(std::string_view field)
{
    LineSettings scratch;
    return ApplyFlowWord(field, scratch);
}

bool IsDecimal(std::string_view field)
{
    return !field.empty() && std::all_of(field.begin(), field.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

bool IsBaudRate(std::string_view field)
{
    if (!IsDecimal(field))
        return false;
    std::uint32_t rate = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, rate);
    return error == std::errc() && stop == end && rate >= 1 && rate <= MaxBaudRate;
}

// Takes the last field of rest into `into` if none is there yet, the field is
// of that kind and a ":" stays before it for the baud.
bool TakeFieldOfKind(Remainder& rest, std::string_view& into, bool (*isOfKind)(std::string_view))
{
    if (!into.empty() || !rest.HasField() || !rest.BeforeLastField().HasField() || !isOfKind(rest.LastField()))
        return false;
    into = rest.LastField();
    rest = rest.BeforeLastField();
    return true;
}

// Whether a field that reads as a baud rate stands before the field where the
// baud was read, with at most two frames, flow controls or empty fields
// between: that field is then a further field after the baud, mistyped.
bool BaudStandsBefore(Remainder port)
{
    for (int between = 0; between <= 2 && port.HasField(); ++between) {
        const std::string_view field = port.LastField();
        if (IsDecimal(field))
            return true;
        if (!field.empty() && !IsFrame(field) && !IsFlow(field))
            return false;
        port = port.BeforeLastField();
    }
    return false;
}

std::string Quoted(std::string_view text)
{
    // Built piece by piece: the Release build's restrict check takes a
    // literal before a temporary for an overlap.
    std::string quoted(1, '\'');
    quoted += OneLineText(text);
    quoted += '\'';
    return quoted;
}

ConnectAnswerFault Fault(Part part, std::string words, bool namesField = false)
{
    return {part, std::move(words), namesField};
}

std::optional<ConnectAnswerFault> SettingsFault(std::string_view answer, const ConnectAnswerFields& fields,
                                                const Remainder& port)
{
    const std::string_view baud = fields.Baud;
    if (IsBaudRate(baud))
        return std::nullopt;
    const std::string maxBaud = std::to_string(MaxBaudRate);
    const bool afterBaud = BaudStandsBefore(port);
    if (baud.empty() && afterBaud)
        return Fault(Part::LineSettings, Quoted(answer) + " has an empty field after the baud rate");
    if (baud.empty())
        return Fault(Part::LineSettings, Quoted(answer) + " needs a baud rate from 1 to " + maxBaud + " after the last colon");
    if ((IsFrame(baud) || IsFlow(baud)) && afterBaud)
        return Fault(Part::LineSettings, Quoted(baud) + (IsFrame(baud) ? " is a second frame" : " is a second flow control"),
                     true);
    if (IsFrame(baud) || IsFlow(baud))
        return Fault(Part::LineSettings, Quoted(answer) + " needs a baud rate from 1 to " + maxBaud + " before " + Quoted(baud));
    return Fault(Part::LineSettings,
                 Quoted(baud) + " is not a baud rate (1 to " + maxBaud +
                     "), a frame (8N1) or a flow control (none, rtscts, xonxoff)",
                 true);
}

ConnectAnswerFault AddressFault(std::string_view answer, std::string_view address)
{
    std::string words = Quoted(answer) + " names a network address with " + std::string(NetworkAddressFault(address));
    if (address != answer)
        words += ": " + OneLineText(address);
    return Fault(Part::Address, std::move(words));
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

// The fields, with what is left before the baud for a fault to look into.
std::optional<ConnectAnswerFields> Split(std::string_view answer, Remainder& port)
{
    ConnectAnswerFields fields;
    Remainder rest{answer, ColonsPartFrom(answer)};
    // One of each at most, so this ends after two.
    while (TakeFieldOfKind(rest, fields.Frame, IsFrame) || TakeFieldOfKind(rest, fields.Flow, IsFlow))
        continue;
    if (!rest.HasField())
        return std::nullopt;
    fields.Baud = rest.LastField();
    port = rest.BeforeLastField();
    fields.Port = port.Text;
    return fields;
}

} // namespace

std::optional<ConnectAnswerFields> SplitConnectAnswer(std::string_view answer)
{
    Remainder port;
    return Split(answer, port);
}

std::optional<ConnectAnswerFault> FindConnectAnswerFault(std::string_view answer)
{
    Remainder port;
    const std::optional<ConnectAnswerFields> fields = Split(answer, port);
    if (!fields && IsNetworkAddress(answer))
        return AddressFault(answer, answer);
    if (!fields)
        return Fault(Part::Whole, Quoted(answer) + " is not PORT:BAUD");
    if (fields->Port.empty())
        return Fault(Part::Port, Quoted(answer) + " names no port before the colon");
    if (std::optional<ConnectAnswerFault> fault = SettingsFault(answer, *fields, port))
        return fault;
    if (!NetworkAddressFault(fields->Port).empty())
        return AddressFault(answer, fields->Port);
    return std::nullopt;
}

std::string AnswerFaultLine(std::string_view answer, const ConnectAnswerFault& fault)
{
    return fault.NamesField ? Quoted(answer) + ": " + fault.Words : fault.Words;
}

std::string RefusedAnswerMessage(const ConnectAnswerFault& fault)
{
    // The step that would have failed, had the answer been tried: a
    // network port's own for an address.
    const std::string_view step = fault.In == Part::LineSettings ? "BuildCommDCB"
                                  : fault.In == Part::Address    ? "connect"
                                                                 : "CreateFile";
    std::string message(SerialLink::MessagePrefix);
    message += step;
    message += " failed\r";
    message += fault.Words;
    return message;
}

std::optional<ConnectTarget> ParseConnectAnswer(std::string_view answer, const ModemLinesAtOpen& lines)
{
    if (FindConnectAnswerFault(answer))
        return std::nullopt;
    const ConnectAnswerFields fields = *SplitConnectAnswer(answer);
    return ConnectTarget{std::string(fields.Port), SettingsText(fields, lines)};
}
