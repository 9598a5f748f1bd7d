#include "ui/DisplayCheck.h"

#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Sets (or, given nullptr, removes) the variables that choose the display,
// and puts them back afterwards.
struct DisplayEnvironment {
    DisplayEnvironment(const char* platform, const char* display, const char* wayland)
        : Platform("QT_QPA_PLATFORM", platform), Display("DISPLAY", display), Wayland("WAYLAND_DISPLAY", wayland)
    {
    }

    ScopedEnvironmentVariable Platform;
    ScopedEnvironmentVariable Display;
    ScopedEnvironmentVariable Wayland;
};

TEST(DisplayCheck, SaysWhatIsMissingAndLeavesOtherPlatformsToQt)
{
    struct Case {
        const char* Platform;
        const char* Display;
        const char* Wayland;
        std::optional<std::string> Missing;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "DISPLAY is not set"},
        {"xcb", nullptr, nullptr, "DISPLAY is not set"},
        {nullptr, ":65000", nullptr, "the display :65000 named by DISPLAY does not answer"},
        {"offscreen", nullptr, nullptr, std::nullopt},
        {"vnc", nullptr, nullptr, std::nullopt},
        {nullptr, nullptr, "wayland-0", std::nullopt},
    };
    for (const Case& c : cases) {
        const DisplayEnvironment environment(c.Platform, c.Display, c.Wayland);
        EXPECT_EQ(MissingDisplay(), c.Missing) << (c.Platform ? c.Platform : "-") << " " << (c.Display ? c.Display : "-");
    }
}

} // namespace
