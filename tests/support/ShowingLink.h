#pragma once

#include "serial/SerialLink.h"
#include "services/PlatformServices.h"

#include <string>

// A link whose failures are shown as the program shows them, into the
// platform's messages: an open's that failed at once (Open), and a read's or
// a write's that lost the line.
class ShowingLink : public SerialLink {
public:
    ShowingLink(SerialPort& port, PlatformServices& platform) : SerialLink(port, platform), Platform(platform)
    {
        OnLineLost([this](const std::string& message) { Platform.ShowMessage(message); });
    }

    void Open(const std::string& portName, const std::string& settings)
    {
        const std::string failure = SerialOpen(portName, settings);
        if (!failure.empty())
            Platform.ShowMessage(failure);
    }

private:
    PlatformServices& Platform;
};
