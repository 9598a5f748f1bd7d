/*
 * Keeps what the client asks of a serial port behind a Telnet server and what the server answers.
 * Reset and ChangeRequest take in the wanted values, the sending methods append encoded commands
 * to the caller's string and mark them as awaiting, and Answer judges what comes back against the
 * request. The modem signals also count the answers still due, because one signal can be asked
 * again before its first answer arrives.
 */
#include "network/ComPortControl.h"

#include "network/TelnetData.h"
#include "network/TelnetProtocol.h"

#include <algorithm>
#include <string_view>

namespace {

// The command that sets each line setting, in the order of LineSetting.
constexpr std::array<std::uint8_t, LineSettingCount> SettingCommands = {
    ComPort::SetBaudRate, ComPort::SetDataSize, ComPort::SetParity, ComPort::SetStopSize, ComPort::SetControl};

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes)
{
    // The first byte weighs most: 00 00 25 80 gives 0x2580, or 9600.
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
    // Only the value goes through the encoder: the IACs of the frame must stay single to be read
    // as commands.
    EncodeTelnetData(std::string_view(reinterpret_cast<const char*>(value.data()), value.size()), out);
    out.push_back(static_cast<char>(Telnet::Iac));
    out.push_back(static_cast<char>(Telnet::Se));
}

// Judges an answer: a question for a state is answered by any answer, a
// request by an answer of the same value. A value the server tells before
// it was asked is kept; only an answer is judged.
void Settle(SettingStatus& status, std::uint32_t answered, bool question)
{
    status.Answered = answered;
    // Confirmed and Differs are not final: a later answer judges the setting again, so a server
    // that changes a value by itself shows up here.
    if (status.State != AnswerState::NotAsked)
        status.State = question || answered == status.Requested ? AnswerState::Confirmed : AnswerState::Differs;
}

// The state a SET-CONTROL value sets a modem line to, if it is one of its.
std::optional<bool> SignalState(ModemSignal signal, std::uint32_t value)
{
    // Any other value, such as the question for the state, says neither on nor off and gives
    // nothing.
    const SignalValues values = ValuesOf(signal);
    if (value == values.On || value == values.Off)
        return value == values.On;
    return std::nullopt;
}

// The request's values in the order of LineSetting.
std::array<std::uint32_t, LineSettingCount> RequestedValues(const LineRequest& request)
{
    return {request.BaudRate, request.DataSize, request.Parity, request.StopSize, request.FlowControl};
}

} // namespace

SignalValues ValuesOf(ModemSignal signal)
{
    if (signal == ModemSignal::Dtr)
        return {ComPort::ControlDtrState, ComPort::ControlDtrOn, ComPort::ControlDtrOff};
    return {ComPort::ControlRtsState, ComPort::ControlRtsOn, ComPort::ControlRtsOff};
}

std::optional<bool> ComPortStatus::SignalOn(ModemSignal signal) const
{
    // An unanswered request to switch the line counts before the last answer: asked on after an
    // answer of off, the line shows on until the server replies. Once answered, the server's word
    // counts, and the request only stands in where the answer tells no state. A question for the
    // state asks for neither, so the last answer shows meanwhile.
    const SettingStatus& status = (*this)[signal];
    const std::optional<bool> asked = SignalState(signal, status.Requested);
    if (asked && (status.State == AnswerState::NotAsked || status.State == AnswerState::Awaiting))
        return asked;
    const std::optional<bool> answered = SignalState(signal, status.Answered);
    return answered ? answered : asked;
}

void ComPortControl::Reset(const LineRequest& request)
{
    // Signals set earlier and answers still due are forgotten too; only the line settings are
    // filled again, so SetSignal has to come after this.
    Current = {};
    SignalAnswersDue = {};
    const std::array<std::uint32_t, LineSettingCount> values = RequestedValues(request);
    for (std::size_t setting = 0; setting < LineSettingCount; ++setting)
        Current.Settings[setting].Requested = values[setting];
}

void ComPortControl::ChangeRequest(const LineRequest& request, bool sendNow, std::string& toServer)
{
    const std::array<std::uint32_t, LineSettingCount> values = RequestedValues(request);
    for (std::size_t setting = 0; setting < LineSettingCount; ++setting) {
        SettingStatus& status = Current.Settings[setting];
        // An unchanged setting keeps its answer and is not sent again.
        if (status.Requested == values[setting])
            continue;
        status.Requested = values[setting];
        // Stays so when nothing is sent now, and a late answer to the old value is then kept
        // without being judged; SendSetting moves it on to Awaiting.
        status.State = AnswerState::NotAsked;
        if (sendNow)
            SendSetting(static_cast<LineSetting>(setting), toServer);
    }
}

void ComPortControl::SendSetting(LineSetting setting, std::string& toServer)
{
    SettingStatus& status = Setting(setting);
    const std::uint32_t value = status.Requested;
    // Most significant byte first, so the last byte alone is the value of a one-byte setting: 9600
    // goes as 00 00 25 80, a data size of 8 as 08.
    const std::array<std::uint8_t, 4> rate = {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                                              static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    // The rate takes four bytes, every other setting one.
    const std::span<const std::uint8_t> bytes(rate);
    AppendComPortCommand(SettingCommands[static_cast<std::size_t>(setting)],
                         setting == LineSetting::BaudRate ? bytes : bytes.last(1), toServer);
    status.State = AnswerState::Awaiting;
}

void ComPortControl::SendLineSettings(std::string& toServer)
{
    for (std::size_t setting = 0; setting < LineSettingCount; ++setting)
        SendSetting(static_cast<LineSetting>(setting), toServer);
    const bool handshake = Setting(LineSetting::FlowControl).Requested == ComPort::ControlHardwareFlow;
    for (const ModemSignal signal : {ModemSignal::Dtr, ModemSignal::Rts}) {
        SettingStatus& status = Signal(signal);
        // A signal with no request yet is asked for its state, except RTS under hardware flow
        // control, for which nothing is sent. One set through SetSignal goes out either way.
        if (status.Requested == 0 && (signal == ModemSignal::Dtr || !handshake))
            status.Requested = ValuesOf(signal).State;
        if (status.Requested != 0)
            SendSignal(signal, toServer);
    }
}

void ComPortControl::SetSignal(ModemSignal signal, bool on)
{
    SettingStatus& status = Signal(signal);
    // Only noted here; SendSignal sends it. SignalOn already shows the new state, and answers due
    // from earlier sends stay counted.
    status.Requested = on ? ValuesOf(signal).On : ValuesOf(signal).Off;
    status.State = AnswerState::NotAsked;
}

void ComPortControl::SendSignal(ModemSignal signal, std::string& toServer)
{
    SettingStatus& status = Signal(signal);
    const auto value = static_cast<std::uint8_t>(status.Requested);
    AppendComPortCommand(ComPort::SetControl, std::span(&value, 1), toServer);
    status.State = AnswerState::Awaiting;
    // One answer is expected per send; SettleSignal counts them down.
    ++SignalAnswersDue[static_cast<std::size_t>(signal)];
}

void ComPortControl::SendBreak(bool on, std::string& toServer)
{
    // A break has no requested value to judge by, so Answer only counts its replies and keeps the
    // last.
    const std::uint8_t value = on ? ComPort::ControlBreakOn : ComPort::ControlBreakOff;
    AppendComPortCommand(ComPort::SetControl, std::span(&value, 1), toServer);
}

void ComPortControl::Answer(std::span<const std::uint8_t> answer)
{
    // Commands below the offset are a client's, which no server should send.
    if (answer.empty() || answer[0] < ComPort::ServerOffset)
        return;
    const std::span<const std::uint8_t> value = answer.subspan(1);
    // A value that is not one byte long reads as 0, so a setting asked for something else then
    // differs. The rate does the same for a value not four bytes long.
    const std::uint8_t single = value.size() == 1 ? value[0] : 0;
    switch (answer[0] - ComPort::ServerOffset) {
    case ComPort::SetBaudRate:
        Settle(Setting(LineSetting::BaudRate), value.size() == 4 ? BigEndian(value) : 0, false);
        break;
    case ComPort::SetDataSize:
        Settle(Setting(LineSetting::DataSize), single, false);
        break;
    case ComPort::SetParity:
        Settle(Setting(LineSetting::Parity), single, false);
        break;
    case ComPort::SetStopSize:
        Settle(Setting(LineSetting::StopSize), single, false);
        break;
    case ComPort::SetControl:
        // One command answers for flow control, break, DTR and RTS. Their values lie in ascending
        // ranges, so each test needs only the upper end, and the order of the tests matters.
        if (single <= ComPort::ControlLastFlowControl) {
            Settle(Setting(LineSetting::FlowControl), single, false);
        } else if (single <= ComPort::ControlBreakOff) {
            // The count tells a new answer from the last one even when both carry the same value.
            ++Current.BreakAnswers;
            Current.LastBreakAnswer = single;
        } else if (single <= ComPort::ControlDtrOff) {
            SettleSignal(ModemSignal::Dtr, single);
        } else if (single <= ComPort::ControlRtsOff) {
            SettleSignal(ModemSignal::Rts, single);
        }
        // Beyond: inbound flow control, which the client never sets.
        break;
    case ComPort::NotifyLineState:
        Current.LineState = single;
        break;
    case ComPort::NotifyModemState:
        Current.ModemState = single;
        break;
    case ComPort::FlowControlSuspend:
    case ComPort::FlowControlResume:
        // Suspend sets it and resume clears it.
        Current.Suspended = answer[0] - ComPort::ServerOffset == ComPort::FlowControlSuspend;
        break;
    default:
        break;   // the signature, the masks and purges, which the client never sends
    }
}

void ComPortControl::SettleSignal(ModemSignal signal, std::uint8_t answered)
{
    SettingStatus& status = Signal(signal);
    std::uint32_t& due = SignalAnswersDue[static_cast<std::size_t>(signal)];
    // With DTR sent on and then off, two answers are due. The first, on, lowers the count to 1 and
    // is only kept, as judging it against off would wrongly give Differs; the second is judged.
    if (due > 1) {
        // The answer to an earlier request, while a later one is on its way.
        --due;
        status.Answered = answered;
        return;
    }
    // Set rather than lowered, since an answer nobody asked for arrives with 0 due and the
    // unsigned count would wrap.
    due = 0;
    // When the request was the question for the state, either state confirms it.
    Settle(status, answered, status.Requested == ValuesOf(signal).State);
}
