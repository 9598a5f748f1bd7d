/*
 * Picks the port by the form of the path and remembers it for the calls that follow.
 */
#include "serial/PortByAddress.h"

#include "network/NetworkAddress.h"

PortStatus PortByAddress::Open(const std::string& path)
{
    Active = &For(path);
    return Active->Open(path);
}

void PortByAddress::SetReceiveWake(std::function<void()> wake)
{
    // Copied first and moved last, so both ports get the wake.
    Local.SetReceiveWake(wake);
    Network.SetReceiveWake(std::move(wake));
}

SerialPort& PortByAddress::For(const std::string& path) const
{
    return IsNetworkAddress(path) ? Network : Local;
}
