/*
 * Builds the tooltip text for an RFC 2217 line from what the codec holds at the time of the call.
 * The state of COM-PORT-OPTION picks the first part: refused, agreed or still open. When it is
 * agreed, the answers to the settings and modem lines are first sorted into groups and then
 * written out group by group, so that one remark can cover several settings. Remarks on binary
 * mode and on dropped subnegotiations follow whatever the option's state. Nothing is kept between
 * calls and the codec is only read.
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
    // Picks a word by a value that counts from 1: parity 3 takes the third entry, "even parity". A
    // value without an entry is shown as a number after other, so parity 9 reads "parity 9".
    const auto word = [value](std::initializer_list<const char*> words, const char* other) {
        // Zero must fail this test, since value - 1 is unsigned and would wrap to a huge index.
        // Zero does come in, as the answered value of an answer of the wrong length.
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
    // Reached only by a setting outside the enumerators; each named one has returned above.
    return {};
}

std::string SignalName(ModemSignal signal)
{
    return signal == ModemSignal::Dtr ? "DTR" : "RTS";
}

// A SET-CONTROL value of a modem line in words: "DTR on", "the RTS state".
std::string SignalWords(ModemSignal signal, std::uint32_t value)
{
    // The values differ between DTR and RTS, so the same number is named by the line it belongs
    // to; one that fits none of the three ends up as "control N".
    const SignalValues values = ValuesOf(signal);
    const std::string name = SignalName(signal);
    if (value == values.On)
        return name + " on";
    if (value == values.Off)
        return name + " off";
    if (value == values.State)
        return "the " + name + " state";
    return "control " + std::to_string(value);
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string text;
    for (const std::string& part : parts) {
        // Empty text stands for "no part yet", so no separator leads: "DTR" and "RTS" with " or "
        // give "DTR or RTS".
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

void AddRemark(std::string& report, const std::string& remark)
{
    // The line break goes before a remark and not after it, so the report neither begins nor ends
    // with one.
    if (!report.empty())
        report += '\n';
    report += remark;
}

// The remarks on what was asked of the server, sorted as its answers have it.
struct Answers {
    std::vector<std::string> Set;
    std::vector<std::string> Unanswered;
    std::vector<std::string> Differing;
    std::vector<std::string> Told;     // a modem line's state, asked for
    std::vector<std::string> Untold;   // ... and answered without one

    // The same words serve the requested and the answered value, so a difference reads alike on
    // both sides: "the server answered 250000 baud with 115200 baud". NotAsked and Awaiting both
    // count as unanswered.
    template <typename Words>
    void Add(const SettingStatus& answer, const Words& words)
    {
        const std::string asked = words(answer.Requested);
        if (answer.State == AnswerState::Confirmed)
            Set.push_back(asked);
        else if (answer.State == AnswerState::Differs)
            Differing.push_back("the server answered " + asked + " with " + words(answer.Answered));
        else
            Unanswered.push_back(asked);
    }

    // A question for a modem line's state, answered with the state or
    // without; one not answered sets nothing, and is not waited for.
    void AddQuestion(ModemSignal signal, const SettingStatus& answer)
    {
        const SignalValues values = ValuesOf(signal);
        // A question is confirmed by any answer, so Confirmed alone does not mean that the state
        // is known; the value tested next decides that.
        if (answer.State != AnswerState::Confirmed)
            return;
        if (answer.Answered == values.On || answer.Answered == values.Off)
            Told.push_back(SignalWords(signal, answer.Answered));
        else
            Untold.push_back(SignalName(signal));
    }
};

// What the settings' answers say, once the option is agreed.
void AddSettingRemarks(std::string& report, const ComPortStatus& status, bool answersOverdue)
{
    Answers answers;
    // The cast relies on the LineSetting enumerators running from 0 to LineSettingCount - 1
    // without a gap; a new setting needs the count raised and a case in ValueWords.
    for (std::size_t i = 0; i < LineSettingCount; ++i) {
        const auto setting = static_cast<LineSetting>(i);
        answers.Add(status[setting], [setting](std::uint32_t value) { return ValueWords(setting, value); });
    }
    for (const ModemSignal signal : {ModemSignal::Dtr, ModemSignal::Rts}) {
        const SettingStatus& answer = status[signal];
        // Requested tells three cases apart: the question for the state, which is reported as what
        // the port has; a line asked to be on or off, which is reported like a setting; and 0,
        // where nothing was asked and nothing is said.
        if (answer.Requested == ValuesOf(signal).State)
            answers.AddQuestion(signal, answer);
        else if (answer.Requested != 0)
            answers.Add(answer, [signal](std::uint32_t value) { return SignalWords(signal, value); });
    }
    if (!answers.Set.empty())
        AddRemark(report, "the server set " + Joined(answers.Set, ", "));
    for (const std::string& remark : answers.Differing)
        AddRemark(report, remark);
    if (!answers.Told.empty())
        AddRemark(report, "the server's port has " + Joined(answers.Told, ", "));
    if (!answers.Untold.empty())
        AddRemark(report, "the server cannot tell " + Joined(answers.Untold, " or "));
    // While answers may still come, one general remark stands for all that are open; they are
    // named one by one only when overdue.
    if (!answers.Unanswered.empty())
        AddRemark(report, answersOverdue ? "the server has not answered " + Joined(answers.Unanswered, ", ")
                                         : std::string("waiting for the server's answers"));
}

} // namespace

// Refusal is tested before agreement, and a withdrawn option counts as refused, so answers that
// came before the withdrawal are no longer reported. An option neither refused nor agreed is
// waited for until answersOverdue.
std::string Rfc2217Report(const TelnetCodec& codec, bool answersOverdue)
{
    std::string report;
    const OptionNegotiation& options = codec.Options();
    if (options.Declined(OptionSide::Client, Telnet::OptionComPort))
        AddRemark(report, "the server refused COM-PORT-OPTION: the line keeps the server's settings and modem lines, and no break is sent");
    else if (codec.ComPortAgreed())
        AddSettingRemarks(report, codec.ComPort(), answersOverdue);
    else
        AddRemark(report, answersOverdue ? "the server has not agreed to COM-PORT-OPTION" : "waiting for the server's answers");
    if (codec.BinaryDeclined())
        AddRemark(report, "the server refused binary mode: it may change bytes");
    // The count runs over the whole connection, so once a subnegotiation has been dropped the
    // remark stays until the codec is opened again.
    if (const std::size_t dropped = codec.DroppedSubnegotiations(); dropped != 0)
        AddRemark(report, std::to_string(dropped) + (dropped == 1 ? " subnegotiation" : " subnegotiations")
                              + " dropped: longer than " + std::to_string(MaxSubnegotiationLength) + " bytes, or cut short");
    return report;
}
