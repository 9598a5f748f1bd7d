#pragma once

#include "support/GensiotServer.h"
#include "support/PseudoTerminal.h"

#include <memory>
#include <string>

// The device a test's program opens: a pseudo-terminal, opened as it is, or
// served by gensiot at 115200 8N1 through an accepter such as
// "telnet(rfc2217),tcp," on a localhost port.
struct ServedDevice {
    // No accepter: the pseudo-terminal itself. Without gensiot installed
    // nothing is served (GensiotMissing).
    explicit ServedDevice(const char* accepter);

    bool GensiotMissing() const { return Served && !Server; }
    // Where the program reaches the device, or empty when gensiot did not
    // start listening (Server->Output() says why).
    std::string Port() const;

    PseudoTerminal Device;
    std::unique_ptr<GensiotServer> Server;

private:
    bool Served;
};
