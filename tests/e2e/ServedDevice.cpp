/*
 * Gives the program a pseudo-terminal to open, either by its own path or through a gensiot server
 * that the constructor starts and Port turns into an address.
 */
#include "ServedDevice.h"

ServedDevice::ServedDevice(const char* accepter) : Served(accepter != nullptr)
{
    // Port 0 lets the system choose a free one, so tests can run side by side.
    if (Served && !GensiotServer::Program().empty())
        Server = std::make_unique<GensiotServer>(GensiotServer::Program(), "serialdev," + Device.SlavePath() + ",115200n81",
                                                 std::string(accepter) + "localhost,0");
}

std::string ServedDevice::Port() const
{
    if (!Served)
        return Device.SlavePath();
    if (!Server || Server->Port() == 0)
        return {};
    return "rfc2217://127.0.0.1:" + std::to_string(Server->Port());
}
