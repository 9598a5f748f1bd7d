// Settings while connected in the real program under Xvfb: Alt+S on a
// pseudo-terminal, or on a board served by gensiot over RFC 2217, sets a new
// baud and frame on the line without closing it (gensiot sets the device as
// SET-BAUDRATE and SET-STOPSIZE ask), and the caption follows.

#include "DesktopUser.h"
#include "ProgramProcess.h"
#include "ServedDevice.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <string>

namespace {

struct Way {
    const char* Name;
    const char* Accepter;   // gensiot's, or none for the pseudo-terminal itself
    friend void PrintTo(const Way& way, std::ostream* os) { *os << way.Name; }
};

class SettingsOnDesktop : public OnDesktop<testing::TestWithParam<Way>> {};

TEST_P(SettingsOnDesktop, AltSSetsTheOpenLineAndTheCaptionFollows)
{
    const Way& way = GetParam();
    ServedDevice line(way.Accepter);
    if (line.GensiotMissing())
        GTEST_SKIP() << "gensiot is not installed (scripts/install-deps installs gensio-bin)";
    const std::string port = line.Port();
    ASSERT_FALSE(port.empty()) << line.Server->Output();
    PseudoTerminal& device = line.Device;
    TempDirectory workDir;
    ProgramProcess terminal({QString::fromStdString(port + ":115200")}, {}, workDir.Path().string(), Desktop->Display());
    ASSERT_TRUE(terminal.AnswersEnquiriesFrom(device));
    const QString window = ProgramWindow(*Desktop);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return WindowName(*Desktop, window).endsWith(QStringLiteral(" 115200 8N1")); }));

    ASSERT_TRUE(KeysTo(*Desktop, window, {"alt+s"}));
    const QString prompt = ShownWindowNamed(*Desktop, "^line settings$");
    ASSERT_FALSE(prompt.isEmpty());
    ASSERT_TRUE(KeysTo(*Desktop, prompt, {"ctrl+a"}));
    ASSERT_TRUE(Xdotool(*Desktop, {"type", "--delay", "5", QString::fromStdString(port + ":9600:8N2")}));
    ASSERT_TRUE(Xdotool(*Desktop, {"key", "Return"}));
    EXPECT_TRUE(WaitFor([&] { return device.Line().Speed == 9600 && device.Line().TwoStopBits; }));
    EXPECT_TRUE(WaitFor([&] { return WindowName(*Desktop, window).endsWith(QStringLiteral(" 9600 8N2")); }))
        << WindowName(*Desktop, window).toStdString();

    // The same line: what the device sends shows, what is typed goes out.
    ASSERT_TRUE(terminal.TakesIn(device, "after\r\n"));
    ASSERT_TRUE(KeysTo(*Desktop, window, {"k"}));
    EXPECT_TRUE(WaitFor([&] { return device.Receive(std::chrono::milliseconds(50)).find('k') != std::string::npos; }));
    EXPECT_EQ(terminal.ExitCodeAfter(SIGTERM), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsOnDesktop,
                         testing::Values(Way{"OnAPseudoTerminal", nullptr}, Way{"OverRfc2217", "telnet(rfc2217),tcp,"}),
                         [](const testing::TestParamInfo<Way>& info) { return std::string(info.param.Name); });

} // namespace
