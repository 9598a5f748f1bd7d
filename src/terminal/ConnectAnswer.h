#pragma once

#include <optional>
#include <string>
#include <string_view>

// The parts of an answer "<port>:<baud>[:<field>]...". They are read from
// the right: while the last field is a frame ("8N1", "7E1") or a flow control
// ("none", "rtscts", "xonxoff"), at most one of each, in either order, it is
// taken off; then the baud is the field after the last ":" and the port
// everything before it, so that a port name may hold colons
// (/dev/serial/by-path/pci-0000:00:14.0-..., rfc2217://lab-pi:3000).
struct ConnectAnswerFields {
    std::string_view Port;
    std::string_view Baud;    // as typed, possibly empty or not a number
    std::string_view Frame;   // empty when not given: 8N1
    std::string_view Flow;    // empty when not given: none
};

// Nothing when the answer holds no ":", which names nothing to try. A field
// is taken for a frame or a flow control only while a ":" is left before it,
// so "p:8N1" is the port p at the baud "8N1", which fails as a bad baud.
std::optional<ConnectAnswerFields> SplitConnectAnswer(std::string_view answer);

// A port and its line settings, from an answer.
struct ConnectTarget {
    std::string Port;
    // "baud=<baud> parity=n data=8 stop=1", the frame's parity, data and stop
    // bits in their place, then " xon=on" or " octs=on rts=hs" for flow
    // control, then " dtr=on|off" and " rts=on|off" for the modem lines.
    std::string Settings;
};

// The states DTR and RTS are set to right after every open (--dtr, --rts);
// unset leaves a line as the port has it.
struct ModemLinesAtOpen {
    std::optional<bool> Dtr;
    std::optional<bool> Rts;
};

// The target with lines' states in its settings; RTS is left out under
// RTS/CTS flow control, whose handshake drives it.
std::optional<ConnectTarget> ParseConnectAnswer(std::string_view answer, const ModemLinesAtOpen& lines = {});
