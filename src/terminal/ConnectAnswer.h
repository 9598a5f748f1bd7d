#pragma once

#include "serial/ConnectTarget.h"

#include <optional>
#include <string>
#include <string_view>

// The parts of an answer "<port>:<baud>[:<field>]...". They are read from
// the right: while the last field is a frame ("8N1", "7E1") or a flow control
// ("none", "rtscts", "xonxoff"), at most one of each, in either order, it is
// taken off; then the baud is the field after the last ":" and the port
// everything before it, so that a port name may hold colons
// (/dev/serial/by-path/pci-0000:00:14.0-..., rfc2217://lab-pi:3000). The ":"
// of a network address's scheme ("tcp://") parts nothing.
struct ConnectAnswerFields {
    std::string_view Port;
    std::string_view Baud;    // as typed, possibly empty or not a number
    std::string_view Frame;   // empty when not given: 8N1
    std::string_view Flow;    // empty when not given: none
};

// Nothing when the answer holds no ":", which names nothing to try. A field
// is taken for a frame or a flow control only while a ":" is left before it,
// so "p:8N1" is the port p at the baud "8N1". A field where the baud is read
// may be anything: ConnectAnswerFault says what is wrong with it.
std::optional<ConnectAnswerFields> SplitConnectAnswer(std::string_view answer);

// What is wrong with an answer, found before anything is opened: a field
// after the port that is neither a baud rate (decimal digits only, 1 to
// MaxBaudRate) nor a frame nor a flow control, no port, or a network
// address that is not sound. The command line refuses such an answer and
// the connect prompt tells it, both naming the bad field.
struct ConnectAnswerFault {
    enum class Part {
        Whole,          // no ":": the answer names nothing to try
        Port,           // what CreateFile would open
        Address,        // a network address: what connect would reach
        LineSettings,   // the baud, the frame or the flow control: BuildCommDCB's
    };
    Part In = Part::Whole;
    // In a few words, quoting the bad field, or the answer when no one field
    // is wrong, on one line (OneLineText): "'11520x' is not a baud rate (1 to
    // 2147483647), a frame (8N1) or a flow control (none, rtscts, xonxoff)",
    // "'ttyUSB0:' needs a baud rate from 1 to 2147483647 after the last colon".
    std::string Words;
    bool NamesField = false;   // Words quotes a field, not the answer
};

// Nothing for a sound answer.
std::optional<ConnectAnswerFault> FindConnectAnswerFault(std::string_view answer);

// The fault as the command line tells it, quoting the answer:
// "'mL:11520x': '11520x' is not a baud rate ...".
std::string AnswerFaultLine(std::string_view answer, const ConnectAnswerFault& fault);

// The fault as the connect prompt tells it: the serial link's line for the
// step the bad part would have failed at ("Serial I/O error: BuildCommDCB
// failed"), then the fault's words.
std::string RefusedAnswerMessage(const ConnectAnswerFault& fault);

// The states DTR and RTS are set to right after every open (--dtr, --rts);
// unset leaves a line as the port has it.
struct ModemLinesAtOpen {
    std::optional<bool> Dtr;
    std::optional<bool> Rts;
};

// The port an answer names, and its settings text: "baud=<baud>", the
// frame's "parity=n data=8 stop=1", " xon=on" or " octs=on rts=hs" for flow
// control, then " dtr=on|off" and " rts=on|off" for the modem lines asked
// for, RTS left out under RTS/CTS flow control, whose handshake drives it.
// Nothing for an answer with a fault: no settings text is made of a field
// that is not sound.
std::optional<ConnectTarget> ParseConnectAnswer(std::string_view answer, const ModemLinesAtOpen& lines = {});
