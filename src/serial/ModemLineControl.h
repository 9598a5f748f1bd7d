#pragma once

#include "serial/SerialPort.h"

#include <string>

// DTR and RTS of an open port, as far as it has them: set as the settings
// ask right after the open, then read, and set again while connected. A port
// without modem lines (a pseudo-terminal) is told apart from a failing one.
class ModemLineControl {
public:
    explicit ModemLineControl(SerialPort& port) : Port(port) {}

    // Right after the open: sets the lines that settings asks for, then reads
    // both. A port without modem lines is recorded, not failed; any other
    // failure of the port is handed back.
    PortStatus Start(const LineSettings& settings);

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
    SerialPort& Port;
    bool HasLines = false;
    bool RtsHandshake = false;
    ModemLineStates States;
};
