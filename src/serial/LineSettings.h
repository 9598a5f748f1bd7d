#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class ParityMode { None, Odd, Even, Mark, Space };
enum class StopBitsMode { One, OnePointFive, Two };
enum class FlowControl { None, RtsCts, XonXoff };

// The fastest rate a line is set to: Qt takes rates as signed 32-bit numbers.
constexpr std::uint32_t MaxBaudRate = 2147483647;

// The framing and flow control of a serial line, and the states of its modem
// lines asked for right after the open.
struct LineSettings {
    std::uint32_t BaudRate = 9600;
    int DataBits = 8;
    ParityMode Parity = ParityMode::None;
    StopBitsMode StopBits = StopBitsMode::One;
    FlowControl Flow = FlowControl::None;
    // Unset leaves the line as the port has it.
    std::optional<bool> Dtr = std::nullopt;
    std::optional<bool> Rts = std::nullopt;

    friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

// Lays a settings text such as "baud=115200 parity=n data=8 stop=1" over
// settings: blank-separated key=value pairs in any case and order, a later
// pair overriding an earlier one. The keys and their values:
//   baud   a decimal 1..MaxBaudRate
//   parity n, o, e, m or s;  data 5..8;  stop 1, 1.5 or 2
//   xon    on|off   XON/XOFF flow control
//   octs   on|off   with rts=hs: RTS/CTS flow control
//   dtr    on|off   the state of DTR right after the open
//   rts    on|off   the state of RTS right after the open; hs: handshake
// Flow control is off unless the text turns it on, whatever the port had;
// the other settings the text leaves out stay as they were. Returns false,
// leaving settings as they were, for anything else, also for what a line
// cannot do: a handshake on CTS or on RTS alone, or both kinds of flow
// control at once.
bool ApplySettingsText(std::string_view text, LineSettings& settings);

// The parity, data bits, stop bits and flow control of settings as the pairs
// of a settings text: "parity=e data=7 stop=1", " xon=on" or " octs=on
// rts=hs" after them for flow control.
std::string FrameAndFlowPairs(const LineSettings& settings);
