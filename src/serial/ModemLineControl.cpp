/*
 * Sets the modem lines asked for at the open, then keeps a remembered copy of their states for the
 * open port. Start fills that copy and decides whether there are lines; until it has succeeded,
 * Set and Reread return false without calling the port.
 */
#include "serial/ModemLineControl.h"

#include <exception>
#include <optional>
#include <utility>

PortStatus SetModemLinesAsked(SerialPort& port, const LineSettings& settings)
{
    const std::pair<ModemLine, std::optional<bool>> requests[] = {
        {ModemLine::Dtr, settings.Dtr}, {ModemLine::Rts, settings.Rts}};
    for (const auto& [line, on] : requests) {
        // This tests whether a state was asked for, not which: a request for off still goes to the
        // port.
        if (!on)
            continue;
        const PortStatus status = port.SetModemLine(line, *on);
        // Tested before the general failure, so that a port without modem lines still opens; the
        // other line is then not tried.
        if (status.Unsupported)
            return PortStatus::Success();
        if (status.Failed())
            return status;
    }
    return PortStatus::Success();
}

void ModemLineControl::Start(const LineSettings& settings)
{
    RtsHandshake = settings.Flow == FlowControl::RtsCts;
    HasLines = ReadInto(States);
}

bool ModemLineControl::Reread()
{
    ModemLineStates now;
    if (!HasLines || !ReadInto(now) || now == States)
        return false;
    States = now;
    return true;
}

bool ModemLineControl::ReadInto(ModemLineStates& states)
{
    try {
        return !Port.ReadModemLines(states).Failed();
    } catch (const std::exception&) {
        return false;
    }
}

bool ModemLineControl::Set(ModemLine line, bool on)
{
    if (!HasLines || (line == ModemLine::Rts && RtsHandshake))
        return false;
    const PortStatus status = Port.SetModemLine(line, on);
    // This outlasts the call: later ones are turned away without asking the port, until Start
    // reads the lines again.
    if (status.Unsupported)
        HasLines = false;
    if (status.Failed())
        return false;
    (line == ModemLine::Dtr ? States.Dtr : States.Rts) = on;
    return true;
}

bool ModemLineControl::Toggle(ModemLine line)
{
    if (HasLines)
        ReadInto(States);   // one that fails leaves what is known
    // With DTR remembered as on but now read as off, this asks for on.
    return Set(line, !On(line));
}

std::string ModemLineControl::Text() const
{
    if (!HasLines)
        return "no modem lines";
    const auto state = [](bool on) { return on ? "on" : "off"; };
    return std::string("DTR ") + state(States.Dtr) + ", RTS " + (RtsHandshake ? "handshake" : state(States.Rts));
}
