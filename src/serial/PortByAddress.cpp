/*
 * Picks a port by the form of the name at each open.
 */
#include "serial/PortByAddress.h"

#include "network/NetworkAddress.h"

PortOpening PortByAddress::Open(const ConnectTarget& target)
{
    Active = &For(target.Port);
    return Active->Open(target);
}

void PortByAddress::SetReceiveWake(std::function<void()> wake)
{
    // Both ports get the wake, as either may be opened later; the copy must come before the move.
    Local.SetReceiveWake(wake);
    Network.SetReceiveWake(std::move(wake));
}

SerialPort& PortByAddress::For(const std::string& portName) const
{
    return IsNetworkAddress(portName) ? Network : Local;
}
