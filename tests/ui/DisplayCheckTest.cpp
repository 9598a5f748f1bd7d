#include "ui/DisplayCheck.h"

#include "support/ScopedEnvironmentVariable.h"
#include "support/VirtualDisplay.h"

#include <QStandardPaths>

#include <xcb/xcb.h>

#include <signal.h>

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
        EXPECT_EQ(DisplayCheck().Missing(), c.Missing) << (c.Platform ? c.Platform : "-") << " " << (c.Display ? c.Display : "-");
    }
}

// An X server whose last client leaves resets, refusing connections for a
// moment: the program's own connection, made just after the check, must not
// fall into that moment on a server nobody else uses.
TEST(DisplayCheck, KeepsTheServerFromResettingUnderTheProgram)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
    const VirtualDisplay server(xvfb);
    ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";
    const std::string name = server.Display().toStdString();
    const DisplayEnvironment environment(nullptr, name.c_str(), nullptr);
    // A connection that falls into a reset may be written to after the
    // server closed it: a refusal to count, not a SIGPIPE that ends the tests.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    // Each round is the check, then the program's connection and its end,
    // which resets the server again: a check that falls into that reset
    // says so, as it should, and its round counts for nothing.
    int checked = 0;
    int refused = 0;
    for (int round = 0; round < 80; ++round) {
        const DisplayCheck check;
        if (check.Missing())
            continue;
        ++checked;
        xcb_connection_t* program = xcb_connect(name.c_str(), nullptr);
        refused += xcb_connection_has_error(program) != 0;
        xcb_disconnect(program);
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    ASSERT_GE(checked, 40);
    EXPECT_EQ(refused, 0);
}

} // namespace
