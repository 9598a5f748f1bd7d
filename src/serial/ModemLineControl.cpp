#include "serial/ModemLineControl.h"

#include <optional>
#include <utility>

PortStatus ModemLineControl::Start(const LineSettings& settings)
{
    HasLines = false;
    RtsHandshake = settings.Flow == FlowControl::RtsCts;
    const std::pair<ModemLine, std::optional<bool>> requests[] = {
        {ModemLine::Dtr, settings.Dtr}, {ModemLine::Rts, settings.Rts}};
    for (const auto& [line, on] : requests) {
        if (!on)
            continue;
        const PortStatus status = Port.SetModemLine(line, *on);
        if (status.Unsupported)
            return PortStatus::Success();
        if (status.Failed())
            return status;
    }
    // The read also tells whether there are lines at all; one that fails
    // only keeps them from being shown.
    HasLines = !Port.ReadModemLines(States).Failed();
    return PortStatus::Success();
}

bool ModemLineControl::Set(ModemLine line, bool on)
{
    if (!HasLines || (line == ModemLine::Rts && RtsHandshake))
        return false;
    const PortStatus status = Port.SetModemLine(line, on);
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
        Port.ReadModemLines(States);   // one that fails leaves what is known
    return Set(line, !On(line));
}

std::string ModemLineControl::Text() const
{
    if (!HasLines)
        return "no modem lines";
    const auto state = [](bool on) { return on ? "on" : "off"; };
    return std::string("DTR ") + state(States.Dtr) + ", RTS " + (RtsHandshake ? "handshake" : state(States.Rts));
}
