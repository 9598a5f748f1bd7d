#pragma once

#include "serial/SerialPort.h"

#include <string>

// A port's step of opening: sets the modem lines that settings asks for. A
// port without modem lines is not failed; any other failure of the port is
// handed back.
PortStatus SetModemLinesAsked(SerialPort& port, const LineSettings& settings);

// DTR and RTS of an open port, as far as it has them: read once the port has
// opened, and set again while connected. A port without modem lines (a
// pseudo-terminal) is told apart from a failing one.
class ModemLineControl {
public:
    explicit ModemLineControl(SerialPort& port) : Port(port) {}

    // Once the port has opened with settings: reads both lines, which also
    // tells whether there are lines at all; a read that fails only keeps
    // them from being shown.
    void Start(const LineSettings& settings);
    // Reads the lines again: true when they differ from what was known (a
    // far end answered).
    bool Reread();

    // At the close.
    void Forget() { HasLines = false; }

    bool Present() const { return HasLines; }
    bool On(ModemLine line) const { return line == ModemLine::Dtr ? States.Dtr : States.Rts; }

    // False, with nothing changed, without modem lines, for RTS while the
    // RTS/CTS handshake drives it, or when the port refuses.
    bool Set(ModemLine line, bool on);
    // Sets a line to the other state than the port reports now: a far end
    // may have answered otherwise than it was asked.
    bool Toggle(ModemLine line);

    // "DTR on, RTS off", "DTR on, RTS handshake", or "no modem lines".
    std::string Text() const;

private:
    // False when the port cannot tell, or throws.
    bool ReadInto(ModemLineStates& states);

    SerialPort& Port;
    bool HasLines = false;
    bool RtsHandshake = false;
    ModemLineStates States;
};
