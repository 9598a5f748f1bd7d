#pragma once

#include "support/ScopedEnvironmentVariable.h"
#include "support/VirtualDisplay.h"

#include <QStandardPaths>

#include <optional>
#include <string>

// An X server of the test's own, which the application the test makes next
// shows its windows on, instead of the offscreen platform.
class OnAnXServer {
public:
    OnAnXServer()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        Server.emplace(xvfb);
        Name = Server->Display().toStdString();
        Display.emplace("DISPLAY", Name.c_str());
    }

    // Why the test cannot run, if it cannot.
    std::optional<std::string> Missing() const
    {
        if (!Server)
            return "Xvfb is not installed (scripts/install-deps installs it)";
        if (Name.empty())
            return "Xvfb did not start";
        return std::nullopt;
    }

private:
    std::optional<VirtualDisplay> Server;
    std::string Name;
    ScopedEnvironmentVariable Platform{"QT_QPA_PLATFORM", "xcb"};
    // No session bus belongs to the test's server: D-Bus would otherwise
    // try to launch one for the display, and leaks what it allocates for that.
    ScopedEnvironmentVariable Bus{"DBUS_SESSION_BUS_ADDRESS", "disabled:"};
    std::optional<ScopedEnvironmentVariable> Display;
};
