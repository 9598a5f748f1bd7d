// How the program itself ends: on a signal, the way closing its window does
// (the port closed, ErrorList.TXT written, the log complete), and without a
// display, with one line that says so.

#include "DesktopUser.h"
#include "DisplayGate.h"
#include "ProgramProcess.h"
#include "capture/CaptureReader.h"
#include "support/QtTestApplication.h"
#include "support/TempDirectory.h"
#include "support/VirtualDisplay.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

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

// A capture ends as the window's close ends it, whichever signal closes it:
// everything received is in it, and its files end as script ends them.
class ProgramCaptureSignal : public testing::TestWithParam<int> {};

TEST_P(ProgramCaptureSignal, LeavesACompleteCapture)
{
    QtTestApplication app;
    TempDirectory workDir;
    PseudoTerminal device;
    const std::string capture = workDir.File("session.cap").string();
    ProgramProcess terminal({QStringLiteral("--capture"), QString::fromStdString(capture)}, device.SlavePath() + ":115200",
                            workDir.Path().string());
    ASSERT_TRUE(terminal.AnswersEnquiriesFrom(device));
    std::string tail;
    for (int line = 0; line < 200; ++line)
        tail += "line " + std::to_string(line) + " of the tail\r\n";
    ASSERT_TRUE(terminal.TakesIn(device, tail));
    EXPECT_EQ(terminal.ExitCodeAfter(GetParam()), 0);

    CaptureReader reader;
    ASSERT_EQ(reader.Open(capture), "");
    std::string played;
    std::string fault;
    std::array<char, 4096> piece{};
    while (reader.NextAt())
        played.append(piece.data(), reader.Read(piece, fault));
    // The enquiries that found the program, the tail, then the size query that waited for it.
    const std::string ending = tail + "\x10?\r";
    ASSERT_GE(played.size(), ending.size());
    EXPECT_EQ(played.substr(played.size() - ending.size()), ending);
    EXPECT_NE(ReadWholeFile(capture + ".timing").find("\nH 0.000000 DURATION "), std::string::npos);
    const std::string data = ReadWholeFile(capture);
    EXPECT_EQ(data.rfind("\nScript done on "), data.rfind('\n', data.size() - 2));
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramCaptureSignal, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT ? "Interrupt" : info.param == SIGTERM ? "Terminate"
                                                                                                           : "HangUp");
                         });

// The program under Xvfb, connected to a pseudo-terminal and logging to
// session.log in its work folder: starting a log needs the menu and the
// save dialog, so xdotool is the user.
struct LoggingProgram {
    const VirtualDisplay& Desktop;
    PseudoTerminal Device;
    std::unique_ptr<ProgramProcess> Terminal;
    std::string Log;

    LoggingProgram(const VirtualDisplay& desktop, const TempDirectory& workDir)
        : Desktop(desktop), Log(workDir.File("session.log").string())
    {
        // The save dialog starts in the home folder: the work folder here, so
        // a name is all there is to type.
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", workDir.Path().c_str());
        Terminal = std::make_unique<ProgramProcess>(QStringList{}, Device.SlavePath() + ":115200",
                                                    workDir.Path().string(), desktop.Display());
        qputenv("HOME", home);
    }

    // True once the log is being written.
    bool StartLogging()
    {
        if (!Terminal->AnswersEnquiriesFrom(Device))
            return false;
        const QString window = ProgramWindow(Desktop);
        if (window.isEmpty())
            return false;
        // A right-click opens the menu panel; its "LOG to file" button opens the
        // save dialog. Clicking again while a slow dialog is on its way would land
        // in it (it opens over the window), so the dialog is waited for first.
        QString dialog;
        const auto openSaveDialog = [&] {
            Xdotool(Desktop, {"mousemove", "--window", window, "300", "200", "click", "3"});
            Xdotool(Desktop, {"mousemove", "--window", window, "320", "82", "click", "1"});
            return Xdotool(Desktop, {"search", "--sync", "--name", "^Save As$"}, &dialog);
        };
        if (!openSaveDialog() && !openSaveDialog())
            return false;
        // Keys go where the focus is: only once the dialog has it is the name typed.
        const bool focused = WaitFor([&] {
            QString focus;
            return Xdotool(Desktop, {"getwindowfocus"}, &focus) && dialog.split(QLatin1Char('\n')).contains(focus);
        });
        return focused && Xdotool(Desktop, {"type", "--delay", "5", "session.log"})
            && Xdotool(Desktop, {"key", "Return"})
            && WaitFor([&] { return QFileInfo::exists(QString::fromStdString(Log)); });
    }
};

using ProgramLogging = OnDesktop<>;

TEST_F(ProgramLogging, SignalLeavesACompleteLogAndTheList)
{
    TempDirectory workDir;
    LoggingProgram program(*Desktop, workDir);
    ASSERT_TRUE(program.StartLogging());

    // What reached the screen is in the file while the window is still open.
    program.Device.SendSome("seen on the screen\r\n");
    EXPECT_TRUE(WaitFor([&] { return ReadWholeFile(program.Log) == "seen on the screen\r\n"; }));

    std::string tail;
    for (int line = 0; line < 200; ++line)
        tail += "line " + std::to_string(line) + " of the tail\r\n";
    ASSERT_TRUE(program.Terminal->TakesIn(program.Device, tail + "\x1b[?25h"));
    EXPECT_EQ(program.Terminal->ExitCodeAfter(SIGTERM), 0);
    EXPECT_EQ(ReadWholeFile(program.Log), "seen on the screen\r\n" + tail + "[?25h");
    EXPECT_EQ(ReadWholeFile(workDir.File("ErrorList.TXT")), "<ESC>[?\r\n");
}

// The same signal twice, the second taken apart from the first, as when the
// shell that started the program closes: its hang-up, then the kernel's a
// millisecond later. The close the first began goes on to its end, every time.
class ProgramSignalTwice : public OnDesktop<testing::TestWithParam<int>> {};

TEST_P(ProgramSignalTwice, LeavesACompleteLogAndTheList)
{
    constexpr int Rounds = 5;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDirectory workDir;
        LoggingProgram program(*Desktop, workDir);
        ASSERT_TRUE(program.StartLogging());
        ASSERT_TRUE(program.Terminal->TakesIn(program.Device, "kept to the end\r\n\x1b[?25h"));
        ASSERT_TRUE(program.Terminal->Signal(GetParam()));
        program.Terminal->Signal(GetParam());
        const std::optional<ProgramEnding> ending = program.Terminal->Ending();
        ASSERT_TRUE(ending.has_value());
        // A second Ctrl+C may end it before the close's wait; the others never cut it short.
        if (GetParam() != SIGINT || !ending->Killed)
            EXPECT_EQ(*ending, (ProgramEnding{false, 0}));
        else
            EXPECT_EQ(ending->Code, SIGINT);
        EXPECT_EQ(ReadWholeFile(program.Log), "kept to the end\r\n[?25h");
        EXPECT_EQ(ReadWholeFile(workDir.File("ErrorList.TXT")), "<ESC>[?\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramSignalTwice, testing::Values(SIGHUP, SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT ? "Interrupt" : info.param == SIGTERM ? "Terminate"
                                                                                                           : "HangUp");
                         });

// Signals while the program starts, before it has a window: it waits for
// its display, whose answer the gate holds back meanwhile.
struct StartCase {
    const char* Name;
    std::vector<int> Signals;
    ProgramEnding Ended;
    bool ListWritten;
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.Name; }
};

class SignalWhileStarting : public OnDesktop<testing::TestWithParam<StartCase>> {};

TEST_P(SignalWhileStarting, IsHandledOnceTheWindowIsThere)
{
    DisplayGate gate(Desktop->Display());
    ASSERT_FALSE(gate.Display().isEmpty()) << "no free port for the gate";
    TempDirectory workDir;
    ProgramProcess terminal({}, {}, workDir.Path().string(), gate.Display());
    ASSERT_TRUE(gate.ClientWaits(WaitLimitMs)) << "the program never asked for its display";
    for (int signalNumber : GetParam().Signals)
        ASSERT_TRUE(terminal.Signal(signalNumber));
    gate.Open();
    EXPECT_EQ(terminal.Ending(), std::optional(GetParam().Ended));
    EXPECT_EQ(std::filesystem::exists(workDir.File("ErrorList.TXT")), GetParam().ListWritten);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWhileStarting, testing::Values(
    // Closed in order, as the window's close button does.
    StartCase{"Terminate", {SIGTERM}, {false, 0}, true},
    StartCase{"HangUpTwice", {SIGHUP, SIGHUP}, {false, 0}, true},
    StartCase{"Interrupt", {SIGINT}, {false, 0}, true},
    // Ended early, the list written first.
    StartCase{"InterruptTwice", {SIGINT, SIGINT}, {true, SIGINT}, true},
    // The event loop never answered the second: the third ends it there and then.
    StartCase{"InterruptThrice", {SIGINT, SIGINT, SIGINT}, {true, SIGINT}, false}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.Name); });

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
