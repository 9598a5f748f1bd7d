// How the program itself ends: on a signal, the way closing its window does
// (the port closed, ErrorList.TXT written, the log complete), and without a
// display, with one line that says so.

#include "ProgramProcess.h"
#include "support/QtTestApplication.h"
#include "support/TempDirectory.h"
#include "support/VirtualDisplay.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int WaitLimitMs = ProgramProcess::WaitLimitMs;

class ProgramSignal : public testing::TestWithParam<int> {};

TEST_P(ProgramSignal, ClosesAsTheWindowDoes)
{
    QtTestApplication app;
    TempDirectory workDir;
    PseudoTerminal device;
    ProgramProcess terminal({}, device.SlavePath() + ":115200", workDir.Path().string());
    ASSERT_TRUE(terminal.AnswersEnquiriesFrom(device));
    ASSERT_TRUE(terminal.TakesIn(device, "\x1b[?25h"));
    EXPECT_EQ(terminal.ExitCodeAfter(GetParam()), 0);
    EXPECT_EQ(ReadWholeFile(workDir.File("ErrorList.TXT")), "<ESC>[?\r\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramSignal, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT ? "Interrupt" : info.param == SIGTERM ? "Terminate"
                                                                                                           : "HangUp");
                         });

// xdotool under DISPLAY; true when it ran and succeeded.
bool Xdotool(const VirtualDisplay& display, const QStringList& arguments, QString* output = nullptr)
{
    const auto printed = display.Run(QStringLiteral("xdotool"), arguments);
    if (printed && output != nullptr)
        *output = QString::fromLocal8Bit(*printed).trimmed();
    return printed.has_value();
}

bool WaitFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(WaitLimitMs);
    while (!deadline.hasExpired()) {
        if (condition())
            return true;
        QTest::qWait(20);
    }
    return condition();
}

// Starting a log needs the menu and the save dialog, so the program runs
// under Xvfb and xdotool is the user.
TEST(ProgramSignal, WhileLoggingLeavesACompleteLogAndTheList)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/install-deps installs both)";
    QtTestApplication app;
    VirtualDisplay display(xvfb);
    ASSERT_FALSE(display.Display().isEmpty()) << "Xvfb did not start";
    TempDirectory workDir;
    PseudoTerminal device;
    // The save dialog starts in the home folder: the work folder here, so a
    // name is all there is to type.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", workDir.Path().c_str());
    ProgramProcess terminal({}, device.SlavePath() + ":115200", workDir.Path().string(), display.Display());
    qputenv("HOME", home);
    ASSERT_TRUE(terminal.AnswersEnquiriesFrom(device));

    QString window;
    ASSERT_TRUE(Xdotool(display, {"search", "--sync", "--name", "build: 17-August"}, &window));
    window = window.section(QLatin1Char('\n'), 0, 0);
    // A right-click opens the menu panel; its "LOG to file" button opens the
    // save dialog. Clicking again while a slow dialog is on its way would land
    // in it (it opens over the window), so the dialog is waited for first.
    QString dialog;
    const auto openSaveDialog = [&] {
        Xdotool(display, {"mousemove", "--window", window, "300", "200", "click", "3"});
        Xdotool(display, {"mousemove", "--window", window, "320", "82", "click", "1"});
        return Xdotool(display, {"search", "--sync", "--name", "^Save As$"}, &dialog);
    };
    ASSERT_TRUE(openSaveDialog() || openSaveDialog());
    // Keys go where the focus is: only once the dialog has it is the name typed.
    ASSERT_TRUE(WaitFor([&] {
        QString focus;
        return Xdotool(display, {"getwindowfocus"}, &focus) && dialog.split(QLatin1Char('\n')).contains(focus);
    }));
    ASSERT_TRUE(Xdotool(display, {"type", "--delay", "5", "session.log"}));
    ASSERT_TRUE(Xdotool(display, {"key", "Return"}));
    const QString log = QString::fromStdString(workDir.File("session.log").string());
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(log); }));

    // What reached the screen is in the file while the window is still open.
    device.SendSome("seen on the screen\r\n");
    EXPECT_TRUE(WaitFor([&] { return ReadWholeFile(log.toStdString()) == "seen on the screen\r\n"; }));

    std::string tail;
    for (int line = 0; line < 200; ++line)
        tail += "line " + std::to_string(line) + " of the tail\r\n";
    ASSERT_TRUE(terminal.TakesIn(device, tail + "\x1b[?25h"));
    EXPECT_EQ(terminal.ExitCodeAfter(SIGTERM), 0);
    EXPECT_EQ(ReadWholeFile(log.toStdString()), "seen on the screen\r\n" + tail + "[?25h");
    EXPECT_EQ(ReadWholeFile(workDir.File("ErrorList.TXT")), "<ESC>[?\r\n");
}

// Qt alone would abort with a page about reinstalling the application.
TEST(ProgramStart, WithoutADisplaySaysSoInOneLineAndExitsWithOne)
{
    QtTestApplication app;
    const ProgramOutput result = ProgramProcess::RunWithoutDisplay({});
    EXPECT_EQ(result.ExitStatus, 1);
    EXPECT_EQ(result.Output, "");
    EXPECT_EQ(result.Error.rfind("quillmoor: no display found (DISPLAY is not set); ", 0), 0u) << result.Error;
    EXPECT_EQ(std::count(result.Error.begin(), result.Error.end(), '\n'), 1) << result.Error;
}

} // namespace
