#include "ui/DisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

} // namespace

std::optional<std::string> MissingDisplay()
{
    const std::string platform = Environment("QT_QPA_PLATFORM");
    if (!platform.empty() && platform.rfind("xcb", 0) != 0)
        return std::nullopt;
    if (platform.empty() && !Environment("WAYLAND_DISPLAY").empty())
        return std::nullopt;
    const std::string display = Environment("DISPLAY");
    if (display.empty())
        return "DISPLAY is not set";
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!reached)
        return "the display " + display + " named by DISPLAY does not answer";
    return std::nullopt;
}

void ExitUnlessDisplayFound()
{
    if (const auto missing = MissingDisplay()) {
        std::fprintf(stderr,
                     "quillmoor: no display found (%s); start it on a desktop, set DISPLAY to a running X server, "
                     "or set QT_QPA_PLATFORM=offscreen to run without a window\n",
                     missing->c_str());
        std::exit(1);
    }
}
