/*
 * Decides once, in the constructor, whether an X display is needed and answers, and leaves the
 * reason in Why if not. ExitUnlessFound acts on that result; an empty Why covers both a working
 * display and a platform that was not checked.
 */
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

DisplayCheck::DisplayCheck()
{
    const std::string platform = Environment("QT_QPA_PLATFORM");
    // A prefix test: "xcb" and anything starting with it go on to the check, "offscreen" returns
    // here.
    if (!platform.empty() && platform.rfind("xcb", 0) != 0)
        return;
    // An explicit xcb choice is still checked inside a Wayland session.
    if (platform.empty() && !Environment("WAYLAND_DISPLAY").empty())
        return;
    const std::string display = Environment("DISPLAY");
    if (display.empty()) {
        Why = "DISPLAY is not set";
        return;
    }
    // xcb_connect returns an object even on failure, so only the error query tells.
    Connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(Connection) != 0)
        Why = "the display " + display + " named by DISPLAY does not answer";
}

DisplayCheck::~DisplayCheck()
{
    // A failed connection is freed the same way.
    if (Connection != nullptr)
        xcb_disconnect(Connection);
}

void DisplayCheck::ExitUnlessFound() const
{
    if (!Why)
        return;
    std::fprintf(stderr,
                 "quillmoor: no display found (%s); start it on a desktop, set DISPLAY to a running X server, "
                 "or set QT_QPA_PLATFORM=offscreen to run without a window\n",
                 Why->c_str());
    std::exit(1);
}
