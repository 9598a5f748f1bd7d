#include "ui/DisplayCheck.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace {

// Sets (or, given nullptr, removes) the variables that choose the display,
// and puts them back afterwards.
class DisplayEnvironment {
public:
    DisplayEnvironment(const char* platform, const char* display, const char* wayland)
    {
        for (std::size_t i = 0; i < Names.size(); ++i) {
            Saved[i] = qEnvironmentVariableIsSet(Names[i]) ? std::optional(qgetenv(Names[i])) : std::nullopt;
            const char* value = std::array{platform, display, wayland}[i];
            if (value == nullptr)
                qunsetenv(Names[i]);
            else
                qputenv(Names[i], value);
        }
    }
    ~DisplayEnvironment()
    {
        for (std::size_t i = 0; i < Names.size(); ++i) {
            if (Saved[i])
                qputenv(Names[i], *Saved[i]);
            else
                qunsetenv(Names[i]);
        }
    }

private:
    static constexpr std::array Names{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    std::array<std::optional<QByteArray>, 3> Saved;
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
