#pragma once

#include "network/TelnetProtocol.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The line settings the client sets through COM-PORT-OPTION and checks in
// the server's answers: the baud and the frame from the connect answer, 8N1
// without flow control unless it says otherwise; and the modem lines.
enum class LineSetting : std::uint8_t { BaudRate, DataSize, Parity, StopSize, FlowControl };
inline constexpr std::size_t LineSettingCount = 5;

// What the client asks for, in the option's own values (TelnetProtocol.h).
struct LineRequest {
    std::uint32_t BaudRate = 0;
    std::uint8_t DataSize = ComPort::DataSizeEight;
    std::uint8_t Parity = ComPort::ParityNone;
    std::uint8_t StopSize = ComPort::StopSizeOne;
    std::uint8_t FlowControl = ComPort::ControlNoFlowControl;

    bool operator==(const LineRequest&) const = default;
};

// The modem lines SET-CONTROL raises, lowers and asks the state of.
enum class ModemSignal : std::uint8_t { Dtr, Rts };
inline constexpr std::size_t ModemSignalCount = 2;

// A modem line's SET-CONTROL values.
struct SignalValues {
    std::uint8_t State;   // asks for the line's state
    std::uint8_t On;
    std::uint8_t Off;
};
SignalValues ValuesOf(ModemSignal signal);

enum class AnswerState : std::uint8_t {
    NotAsked,   // not sent: COM-PORT-OPTION is not agreed (yet)
    Awaiting,   // sent, not answered
    Confirmed,  // answered with the value asked for
    Differs,    // answered with another value, e.g. a baud the server cannot do
};

struct SettingStatus {
    std::uint32_t Requested = 0;
    std::uint32_t Answered = 0;  // 0 also for an answer of the wrong length
    AnswerState State = AnswerState::NotAsked;

    bool operator==(const SettingStatus&) const = default;
};

// What the server has said about its serial line.
struct ComPortStatus {
    std::array<SettingStatus, LineSettingCount> Settings{};
    // Break answers are counted and kept but not compared with the request:
    // gensio's serial device (ser2net's, 2.6) answers every break change with
    // BREAK ON, since it keeps the ioctl's request number as the state.
    std::uint32_t BreakAnswers = 0;
    std::uint8_t LastBreakAnswer = 0;  // its SET-CONTROL value, 4..6
    std::uint8_t LineState = 0;        // the last NOTIFY-LINESTATE
    std::uint8_t ModemState = 0;       // the last NOTIFY-MODEMSTATE
    bool Suspended = false;            // FLOWCONTROL-SUSPEND until FLOWCONTROL-RESUME
    // DTR and RTS, in SET-CONTROL values: Requested the state asked for, or
    // the question for the state (which any answer answers); Answered the
    // value of the server's answer.
    std::array<SettingStatus, ModemSignalCount> Signals{};

    const SettingStatus& operator[](LineSetting setting) const { return Settings[static_cast<std::size_t>(setting)]; }
    const SettingStatus& operator[](ModemSignal signal) const { return Signals[static_cast<std::size_t>(signal)]; }
    // What is known of a modem line: the state asked for while it is not
    // answered, then the state the server answered; nothing while neither.
    std::optional<bool> SignalOn(ModemSignal signal) const;

    bool operator==(const ComPortStatus&) const = default;
};

// The client's half of RFC 2217: the requests it sends once the option is
// agreed, and the status the server's answers leave.
class ComPortControl {
public:
    // A fresh status for a new connection that asks for request.
    void Reset(const LineRequest& request);

    // Appends the request for one line setting, or for all, and waits for the answers.
    void SendSetting(LineSetting setting, std::string& toServer);
    void SendLineSettings(std::string& toServer);
    // Asks for request instead of the last one; the settings that differ are
    // sent now when sendNow, else wait for SendLineSettings.
    void ChangeRequest(const LineRequest& request, bool sendNow, std::string& toServer);

    void SendBreak(bool on, std::string& toServer);

    // Asks for a modem line to be raised or lowered; SendSignal sends it.
    // A line the request does not set is asked for its state with the line
    // settings, RTS not while the RTS/CTS handshake drives it.
    void SetSignal(ModemSignal signal, bool on);
    void SendSignal(ModemSignal signal, std::string& toServer);

    // Takes a COM-PORT-OPTION subnegotiation from the server, without its
    // option byte: the command and its value.
    void Answer(std::span<const std::uint8_t> answer);

    const ComPortStatus& Status() const { return Current; }

private:
    SettingStatus& Setting(LineSetting setting) { return Current.Settings[static_cast<std::size_t>(setting)]; }
    SettingStatus& Signal(ModemSignal signal) { return Current.Signals[static_cast<std::size_t>(signal)]; }
    void SettleSignal(ModemSignal signal, std::uint8_t answered);

    ComPortStatus Current;
    // Requests of each modem line sent and not answered yet: an answer is
    // judged against the last request only once it is the last one due.
    std::array<std::uint32_t, ModemSignalCount> SignalAnswersDue{};
};
