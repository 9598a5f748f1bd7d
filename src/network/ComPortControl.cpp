/*
 * Writes the client's COM-PORT-OPTION requests into an outgoing byte string and keeps a status
 * that the server's answers update. Reset stores the requested values, the Send methods encode
 * them and mark each setting as awaiting, and Answer decodes a reply and hands line settings to
 * Settle, which compares the two values. Nothing is sent from here: the caller owns the string and
 * passes it on. Breaks share a command with flow control and are told apart by their value alone.
 */
#include "network/ComPortControl.h"

#include "network/TelnetData.h"
#include "network/TelnetEvents.h"
#include "network/TelnetProtocol.h"

#include <algorithm>
#include <string_view>

namespace {

// The command that sets each line setting, in the order of LineSetting.
constexpr std::array<std::uint8_t, LineSettingCount> SettingCommands = {
    ComPort::SetBaudRate, ComPort::SetDataSize, ComPort::SetParity, ComPort::SetStopSize, ComPort::SetControl};

// Most significant byte first: 00 01 C2 00 gives 0x1C200, which is 115200. An empty span gives 0,
// and with more than four bytes the leading ones would be shifted out.
std::uint32_t BigEndian(std::span<const std::uint8_t> bytes)
{
    std::uint32_t value = 0;
    for (const std::uint8_t byte : bytes)
        value = value << 8 | byte;
    return value;
}

// Appends one COM-PORT-OPTION subnegotiation: IAC SB 44 command value IAC SE,
// with any IAC in the value doubled.
void AppendComPortCommand(std::uint8_t command, std::span<const std::uint8_t> value, std::string& out)
{
    out.push_back(static_cast<char>(Telnet::Iac));
    out.push_back(static_cast<char>(Telnet::Sb));
    out.push_back(static_cast<char>(Telnet::OptionComPort));
    out.push_back(static_cast<char>(command));
    EncodeTelnetData(std::string_view(reinterpret_cast<const char*>(value.data()), value.size()), out);
    out.push_back(static_cast<char>(Telnet::Iac));
    out.push_back(static_cast<char>(Telnet::Se));
}

} // namespace

bool ComPortStatus::AnyDiffers() const
{
    return std::any_of(Settings.begin(), Settings.end(), [](const SettingStatus& s) { return s.State == AnswerState::Differs; });
}

// Stricter than the absence of a differing answer: one setting still unasked or awaiting makes
// this false, while AnyDiffers is false as well.
bool ComPortStatus::AllConfirmed() const
{
    return std::all_of(Settings.begin(), Settings.end(), [](const SettingStatus& s) { return s.State == AnswerState::Confirmed; });
}

void ComPortControl::Reset(const LineRequest& request)
{
    // Clears the break count, line and modem state and suspension of the previous connection too,
    // and puts every setting back to NotAsked, so answers are not judged until SendSetting has
    // run.
    Current = {};
    Setting(LineSetting::BaudRate).Requested = request.BaudRate;
    Setting(LineSetting::DataSize).Requested = request.DataSize;
    Setting(LineSetting::Parity).Requested = request.Parity;
    Setting(LineSetting::StopSize).Requested = request.StopSize;
    Setting(LineSetting::FlowControl).Requested = request.FlowControl;
}

void ComPortControl::SendSetting(LineSetting setting, std::string& toServer)
{
    SettingStatus& status = Setting(setting);
    const std::uint32_t value = status.Requested;
    const std::array<std::uint8_t, 4> rate = {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                                              static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    // The rate takes four bytes, every other setting one.
    const std::span<const std::uint8_t> bytes(rate);
    // The bytes run from high to low, so last(1) is the low byte: a data size of 8 is held as 00
    // 00 00 08 and sent as 08. Nothing is lost, as the other requests come from one-byte fields.
    AppendComPortCommand(SettingCommands[static_cast<std::size_t>(setting)],
                         setting == LineSetting::BaudRate ? bytes : bytes.last(1), toServer);
    // Asking again drops an earlier verdict, but Answered keeps the old value until the next
    // answer comes.
    status.State = AnswerState::Awaiting;
}

void ComPortControl::SendLineSettings(std::string& toServer)
{
    for (std::size_t setting = 0; setting < LineSettingCount; ++setting)
        SendSetting(static_cast<LineSetting>(setting), toServer);
}

// Leaves the status untouched: a break has no requested value to compare with, so its answer is
// only counted in Answer.
void ComPortControl::SendBreak(bool on, std::string& toServer)
{
    const std::uint8_t value = on ? ComPort::ControlBreakOn : ComPort::ControlBreakOff;
    AppendComPortCommand(ComPort::SetControl, std::span(&value, 1), toServer);
}

unsigned ComPortControl::Answer(std::span<const std::uint8_t> answer)
{
    // Commands below the offset are a client's, which no server should send.
    if (answer.empty() || answer[0] < ComPort::ServerOffset)
        return 0;
    const std::span<const std::uint8_t> value = answer.subspan(1);
    // A value of the wrong length becomes 0 and is still passed on, so a malformed answer settles
    // its setting instead of leaving it awaiting.
    const std::uint8_t single = value.size() == 1 ? value[0] : 0;
    switch (answer[0] - ComPort::ServerOffset) {
    case ComPort::SetBaudRate:
        return Settle(LineSetting::BaudRate, value.size() == 4 ? BigEndian(value) : 0);
    case ComPort::SetDataSize:
        return Settle(LineSetting::DataSize, single);
    case ComPort::SetParity:
        return Settle(LineSetting::Parity, single);
    case ComPort::SetStopSize:
        return Settle(LineSetting::StopSize, single);
    case ComPort::SetControl:
        // The order of the two tests matters: flow control values lie below the break values, so
        // whatever passes the first test and not this one can be a break answer.
        if (single <= ComPort::ControlLastFlowControl)
            return Settle(LineSetting::FlowControl, single);
        if (single <= ComPort::ControlBreakOff) {
            ++Current.BreakAnswers;
            Current.LastBreakAnswer = single;
            return TelnetEvent::BreakAnswered;
        }
        return 0;  // DTR, RTS and inbound flow control, which the client never sets
    case ComPort::NotifyLineState:
        Current.LineState = single;
        return 0;
    case ComPort::NotifyModemState:
        Current.ModemState = single;
        return 0;
    case ComPort::FlowControlSuspend:
    case ComPort::FlowControlResume:
        Current.Suspended = answer[0] - ComPort::ServerOffset == ComPort::FlowControlSuspend;
        return 0;
    default:
        return 0;  // the signature, the masks and purges, which the client never sends
    }
}

unsigned ComPortControl::Settle(LineSetting setting, std::uint32_t answered)
{
    SettingStatus& status = Setting(setting);
    // Stored before the state is looked at, so that a value volunteered by the server is visible
    // in the status even though no event is raised for it.
    status.Answered = answered;
    // A value the server tells before it was asked is kept; only an answer is judged.
    if (status.State == AnswerState::NotAsked)
        return 0;
    // Any state but NotAsked is judged anew, so the latest answer decides. With 115200 requested,
    // an answer of 57600 gives Differs and both event bits; a later 115200 gives Confirmed and
    // SettingAnswered alone.
    status.State = answered == status.Requested ? AnswerState::Confirmed : AnswerState::Differs;
    return TelnetEvent::SettingAnswered | (status.State == AnswerState::Differs ? TelnetEvent::SettingDiffers : 0u);
}
