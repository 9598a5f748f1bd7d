/*
 * Puts the state of a COM-PORT-OPTION connection into words, one remark per line. Rfc2217Report
 * picks one of three cases, option refused, agreed or still open, then adds remarks on binary mode
 * and dropped subnegotiations whichever case held. The caller decides when answers are overdue;
 * that flag only changes the wording, from waiting to naming what is missing.
 */
#include "network/NetworkLineReport.h"

#include "network/TelnetProtocol.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

// A setting's value in words: "115200 baud", "no parity".
std::string ValueWords(LineSetting setting, std::uint32_t value)
{
    const auto word = [value](std::initializer_list<const char*> words, const char* other) {
        // The option's values count from 1, so parity 1 is the first word, "no parity". Zero and
        // values past the list are written as numbers, for example "parity 0" or "parity 9".
        if (value >= 1 && value <= words.size())
            return std::string(words.begin()[value - 1]);
        return other + std::to_string(value);
    };
    switch (setting) {
    case LineSetting::BaudRate:
        return std::to_string(value) + " baud";
    case LineSetting::DataSize:
        return std::to_string(value) + " data bits";
    case LineSetting::Parity:
        return word({"no parity", "odd parity", "even parity", "mark parity", "space parity"}, "parity ");
    case LineSetting::StopSize:
        return word({"1 stop bit", "2 stop bits", "1.5 stop bits"}, "stop size ");
    case LineSetting::FlowControl:
        return word({"no flow control", "XON/XOFF", "RTS/CTS"}, "flow control ");
    }
    // Reached only with a setting outside the enumeration, as each of its values returns above.
    return {};
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

void AddRemark(std::string& report, const std::string& remark)
{
    // The newline goes before each remark but the first, so the report does not end in one.
    if (!report.empty())
        report += '\n';
    report += remark;
}

// What the settings' answers say, once the option is agreed.
void AddSettingRemarks(std::string& report, const ComPortStatus& status, bool answersOverdue)
{
    std::vector<std::string> set;
    std::vector<std::string> unanswered;
    std::vector<std::string> differing;
    // Each setting lands in exactly one list, with NotAsked counted as unanswered, so at least one
    // remark always follows.
    for (std::size_t i = 0; i < LineSettingCount; ++i) {
        const auto setting = static_cast<LineSetting>(i);
        const SettingStatus& answer = status[setting];
        // Worded from the request, so a differing answer names both sides: "the server answered
        // 115200 baud with 57600 baud". An answer of the wrong length is stored as 0 and reads
        // "with 0 baud".
        const std::string asked = ValueWords(setting, answer.Requested);
        if (answer.State == AnswerState::Confirmed)
            set.push_back(asked);
        else if (answer.State == AnswerState::Differs)
            differing.push_back("the server answered " + asked + " with " + ValueWords(setting, answer.Answered));
        else
            unanswered.push_back(asked);
    }
    if (!set.empty())
        AddRemark(report, "the server set " + Joined(set, ", "));
    for (const std::string& remark : differing)
        AddRemark(report, remark);
    // Until the answers are overdue a single general line stands for all the open settings; after
    // that they are listed by their requested values.
    if (!unanswered.empty())
        AddRemark(report, answersOverdue ? "the server has not answered " + Joined(unanswered, ", ")
                                         : std::string("waiting for the server's answers"));
}

} // namespace

std::string Rfc2217Report(const TelnetCodec& codec, bool answersOverdue)
{
    std::string report;
    const OptionNegotiation& options = codec.Options();
    // A refusal is tested first, so the settings are not reported as unanswered when the server
    // has declined the option that carries them.
    if (options.Declined(OptionSide::Client, Telnet::OptionComPort))
        AddRemark(report, "the server refused COM-PORT-OPTION: the line keeps the server's settings, and no break is sent");
    else if (codec.ComPortAgreed())
        AddSettingRemarks(report, codec.ComPort(), answersOverdue);
    else
        AddRemark(report, answersOverdue ? "the server has not agreed to COM-PORT-OPTION" : "waiting for the server's answers");
    if (codec.BinaryDeclined())
        AddRemark(report, "the server refused binary mode: it may change bytes");
    if (const std::size_t dropped = codec.DroppedSubnegotiations(); dropped != 0)
        AddRemark(report, std::to_string(dropped) + (dropped == 1 ? " subnegotiation" : " subnegotiations")
                              + " dropped: longer than " + std::to_string(MaxSubnegotiationLength) + " bytes, or cut short");
    return report;
}
