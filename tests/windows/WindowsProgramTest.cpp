// The Windows build's quillmoor.exe under Wine, on an Xvfb of the test's
// own, its COM7 a pseudo-terminal standing in for the board; and the
// installer, silently in and out.

#include "WineProgram.h"
#include "render/HeadlessSession.h"
#include "support/QtTestApplication.h"
#include "support/TempDirectory.h"
#include "ui/StatusLabels.h"

#include <QDir>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;
using DesktopOf::WaitFor;
using DesktopOf::Window;
using DesktopOf::Xdotool;

constexpr auto DeviceWait = std::chrono::milliseconds(WineProgram::WaitLimitMs);
const QString MainWindow = QStringLiteral("build: 17-August");

std::string ReadWhole(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class WindowsProgram : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string missing = WindowsBuild::Missing();
        if (!missing.empty()) {
            if (WindowsBuild::Required())
                FAIL() << missing;
            GTEST_SKIP() << missing;
        }
        Desktop = std::make_unique<VirtualDisplay>(QStandardPaths::findExecutable(QStringLiteral("Xvfb")));
        ASSERT_FALSE(Desktop->Display().isEmpty()) << "Xvfb did not start";
        Prefix = std::make_unique<WinePrefix>();
        ASSERT_TRUE(Prefix->Made()) << "Wine did not make its prefix";
        Prefix->LinkPort("com7", Board.SlavePath());
    }

    void TearDown() override
    {
        Programs.clear();
        Prefix.reset();
    }

    WineProgram& Start(const QStringList& arguments, const fs::path& trace = {})
    {
        Programs.push_back(std::make_unique<WineProgram>(*Prefix, *Desktop, arguments, trace));
        return *Programs.back();
    }

    bool AnswersEnquiries()
    {
        return Board.EnquireUntilAcknowledged(DeviceWait, [this] { return Programs.back()->Running(); });
    }

    // Sends bytes, then the graphics size query, and waits for its answer:
    // everything before it has then been taken in.
    bool TakesIn(std::string_view bytes)
    {
        Board.SendSome(std::string(bytes) + "\x10?\r");
        std::string received;
        return WaitFor([&] {
            received += Board.Receive(200ms);
            return received.find("640, 288\r") != std::string::npos;
        });
    }

    // What the board received since, without the ACKs still on their way.
    std::string ReceivedWithoutAcks(std::size_t atLeast)
    {
        std::string received;
        WaitFor([&] {
            received += Board.Receive(100ms);
            received.erase(std::remove(received.begin(), received.end(), '\x06'), received.end());
            return received.size() >= atLeast;
        });
        return received;
    }

    // The text of the message box on the desktop, as Windows copies it with Ctrl+C.
    std::string MessageText()
    {
        const QString box = Window(*Desktop, QStringLiteral("^Quillmoor$"));
        if (box.isEmpty())
            return {};
        std::string text;
        WaitFor([&] {
            Xdotool(*Desktop, {"mousemove", "--window", box, "20", "20"});
            Xdotool(*Desktop, {"key", "--window", box, "ctrl+c"});
            text = DesktopOf::Clipboard(*Desktop);
            return text.find("Serial I/O error") != std::string::npos;
        });
        return text;
    }

    QtTestApplication App;   // the event loop the waits run, for the tools' processes and the board on the network
    PseudoTerminal Board;
    std::unique_ptr<VirtualDisplay> Desktop;
    std::unique_ptr<WinePrefix> Prefix;
    std::vector<std::unique_ptr<WineProgram>> Programs;
};

// Whether image holds expected at (left, top), every pixel but those of the
// cell at (column, row), where the cursor blinks.
bool Holds(const QImage& image, int left, int top, const QImage& expected, int column, int row)
{
    if (image.width() < left + expected.width() || image.height() < top + expected.height())
        return false;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const bool cursorCell = x / 8 == column - 1 && y / 12 == row - 1;
            if (!cursorCell && image.pixel(left + x, top + y) != expected.pixel(x, y))
                return false;
        }
    }
    return true;
}

TEST_F(WindowsProgram, TheScreenShowsAStreamPixelForPixelAsTheLinuxBuildDrawsIt)
{
    // Every colour, the renditions, code page 437 characters and a graphics
    // layer over part of the text; then the cursor to the last cell.
    const std::string bytes = ReadWhole(QUILL_SOURCE_DIR "/tests/e2e/golden/colours.cap") + "\x1b[24;80H";
    HeadlessSession linux;
    linux.Feed(bytes);
    const QImage expected = linux.ScreenImage();

    Start({QStringLiteral("COM7:115200")});
    ASSERT_TRUE(AnswersEnquiries());
    ASSERT_TRUE(TakesIn(bytes));
    const QString window = Window(*Desktop, MainWindow);
    ASSERT_FALSE(window.isEmpty());
    // The pointer away from the window, where no tooltip can come up.
    Xdotool(*Desktop, {"mousemove", "1590", "890"});
    QImage shot;
    const bool same = WaitFor([&] {
        shot = DesktopOf::Picture(*Desktop, window);
        return Holds(shot, 0, StatusLabels::RowHeight, expected, 80, 24);
    });
    shot.save(QDir::current().filePath(QStringLiteral("windows-screen.png")));
    if (!same)
        DesktopOf::Picture(*Desktop, QStringLiteral("root")).save(QDir::current().filePath(QStringLiteral("windows-desktop.png")));
    EXPECT_TRUE(same) << "the window's last picture is windows-screen.png in the test's folder, the desktop's "
                         "windows-desktop.png";
}

TEST_F(WindowsProgram, TypedKeysReachTheLineAsTheLinuxBuildSendsThem)
{
    Start({QStringLiteral("COM7:115200")});
    ASSERT_TRUE(AnswersEnquiries());
    const QString window = Window(*Desktop, MainWindow);
    ASSERT_FALSE(window.isEmpty());
    // Keys go to the window under the pointer: there is no window manager.
    ASSERT_TRUE(Xdotool(*Desktop, {"mousemove", "--window", window, "300", "200"}));
    ASSERT_TRUE(Xdotool(*Desktop, {"key", "a", "B", "Return", "BackSpace", "Tab", "ctrl+c", "Up", "Left", "Home",
                                   "Prior", "F1", "F12", "shift+F5", "Delete"}));
    const std::string sent = "aB\r\b\t\x03\x1b[A\x1b[D\x1b[1~\x1b[5~\x1b[11~\x1b[24~\x1b[28~\x7f";
    EXPECT_EQ(ReceivedWithoutAcks(sent.size()), sent);
}

TEST_F(WindowsProgram, TheAnswerItConnectedWithIsRememberedUnderLocalAppData)
{
    Start({QStringLiteral("COM7:115200")});
    ASSERT_TRUE(AnswersEnquiries());
    const fs::path users = Prefix->DriveC() / "users";
    std::string remembered;
    EXPECT_TRUE(WaitFor([&] {
        std::error_code error;
        for (const fs::directory_entry& user : fs::directory_iterator(users, error)) {
            remembered = ReadWhole(user.path() / "AppData" / "Local" / "Quillmoor" / "connect-answers");
            if (!remembered.empty())
                return true;
        }
        return false;
    }));
    EXPECT_EQ(remembered, "COM7:115200\n");
}

TEST_F(WindowsProgram, AltBPutsABreakOnTheLineAndTakesItOff)
{
    // A pseudo-terminal carries no break: what shows is the system call on
    // the device, TIOCSBRK and then TIOCCBRK, which Wine makes for
    // SetCommBreak and ClearCommBreak.
    TempDirectory traces;
    const fs::path trace = traces.File("ioctl.trace");
    Start({QStringLiteral("COM7:115200")}, trace);
    ASSERT_TRUE(AnswersEnquiries());
    const QString window = Window(*Desktop, MainWindow);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(Xdotool(*Desktop, {"mousemove", "--window", window, "300", "200"}));
    ASSERT_TRUE(Xdotool(*Desktop, {"key", "alt+b"}));
    const std::string device = "<" + Board.SlavePath() + ">, TIOC";
    const bool broken = WaitFor([&] {
        const std::string calls = ReadWhole(trace);
        const auto on = calls.find(device + "SBRK");
        return on != std::string::npos && calls.find(device + "CBRK", on) != std::string::npos;
    });
    EXPECT_TRUE(broken) << "no TIOCSBRK and TIOCCBRK on " << Board.SlavePath();
    EXPECT_TRUE(AnswersEnquiries());   // the line stayed open
}

TEST_F(WindowsProgram, ClosingTheWindowWritesTheErrorList)
{
    WineProgram& program = Start({QStringLiteral("COM7:115200")});
    ASSERT_TRUE(AnswersEnquiries());
    ASSERT_TRUE(TakesIn("\x1b[?25h"));
    const QString window = Window(*Desktop, MainWindow);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(Xdotool(*Desktop, {"mousemove", "--window", window, "300", "200"}));
    ASSERT_TRUE(Xdotool(*Desktop, {"key", "alt+F4"}));
    ASSERT_TRUE(program.Ended(WineProgram::WaitLimitMs));
    EXPECT_EQ(ReadWhole(program.WorkFolder() / "ErrorList.TXT"), "<ESC>[?\r\n");
}

TEST_F(WindowsProgram, TheSessionsEndClosesAsTheWindowDoes)
{
    // Wine's end of session sends WM_QUERYENDSESSION and WM_ENDSESSION, as
    // Windows does at log-off and shutdown.
    WineProgram& program = Start({QStringLiteral("COM7:115200")});
    ASSERT_TRUE(AnswersEnquiries());
    ASSERT_TRUE(TakesIn("\x1b[?25h"));
    ASSERT_TRUE(Prefix->Run({QStringLiteral("wineboot"), QStringLiteral("--end-session")}, Desktop->Display(),
                            WineProgram::WaitLimitMs));
    EXPECT_TRUE(WaitFor([&] { return ReadWhole(program.WorkFolder() / "ErrorList.TXT") == "<ESC>[?\r\n"; }));
}

TEST_F(WindowsProgram, ASecondProgramOnThePortIsRefusedWithAccessDenied)
{
    Start({QStringLiteral("COM7:115200")});
    ASSERT_TRUE(AnswersEnquiries());
    ASSERT_FALSE(Window(*Desktop, MainWindow).isEmpty());
    WineProgram& second = Start({QStringLiteral("COM7:115200")});
    const std::string text = MessageText();
    EXPECT_NE(text.find("Serial I/O error: CreateFile failed\n(5)  "), std::string::npos) << text;
    EXPECT_NE(text.find(": \\\\.\\COM7"), std::string::npos) << text;
    // The first keeps its line, whatever the second tried.
    EXPECT_TRUE(Board.EnquireUntilAcknowledged(DeviceWait, [this] { return Programs.front()->Running(); }));
    EXPECT_TRUE(second.Running());
}

TEST_F(WindowsProgram, APortThatIsNotThereIsToldWithTheSystemsCode)
{
    Start({QStringLiteral("COM9:115200")});
    const std::string text = MessageText();
    EXPECT_NE(text.find("Serial I/O error: CreateFile failed\n(2)  "), std::string::npos) << text;
    EXPECT_NE(text.find(": \\\\.\\COM9"), std::string::npos) << text;
}

TEST_F(WindowsProgram, ABoardOnTheNetworkIsReachedAsOnLinux)
{
    // A raw TCP board on this machine, in the test's own event loop.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    Start({QStringLiteral("tcp://127.0.0.1:%1:115200").arg(server.serverPort())});
    ASSERT_TRUE(WaitFor([&] { return server.hasPendingConnections(); }));
    const std::unique_ptr<QTcpSocket> board(server.nextPendingConnection());
    QByteArray received;
    EXPECT_TRUE(WaitFor([&] {
        board->write("\x05");
        board->waitForBytesWritten(100);
        board->waitForReadyRead(100);
        received += board->readAll();
        return received.contains('\x06');
    }));
}

TEST_F(WindowsProgram, TheInstallerInstallsSilentlyAndTheUninstallerRemovesEverything)
{
    const fs::path installer = WindowsBuild::Installer();
    ASSERT_FALSE(installer.empty()) << "no installer beside " << WindowsBuild::PackageFolder();
    const QString setup = QString::fromStdString(installer.string());
    ASSERT_TRUE(Prefix->Run({setup, QStringLiteral("/S")}, Desktop->Display(), WineProgram::WaitLimitMs));
    ASSERT_TRUE(Prefix->WaitForEveryProgram(WineProgram::WaitLimitMs));
    const fs::path installed = Prefix->DriveC() / "Program Files" / "Quillmoor";
    const fs::path menuEntry = Prefix->DriveC() / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" / "Programs"
                               / "Quillmoor.lnk";
    ASSERT_TRUE(fs::exists(installed / "quillmoor.exe"));
    EXPECT_TRUE(fs::exists(installed / "platforms" / "qwindows.dll"));
    EXPECT_TRUE(fs::exists(menuEntry));

    const auto version = Prefix->Run({QStringLiteral("C:\\Program Files\\Quillmoor\\quillmoor.exe"),
                                      QStringLiteral("--version")},
                                     Desktop->Display(), WineProgram::WaitLimitMs);
    ASSERT_TRUE(version.has_value()) << "the installed program did not start";
    EXPECT_NE(version->find(QUILLMOOR_VERSION), std::string::npos) << *version;

    ASSERT_TRUE(Prefix->Run({QStringLiteral("C:\\Program Files\\Quillmoor\\uninstall.exe"), QStringLiteral("/S")},
                            Desktop->Display(), WineProgram::WaitLimitMs));
    // The uninstaller goes on as a copy of itself, and ends when it is done.
    ASSERT_TRUE(Prefix->WaitForEveryProgram(WineProgram::WaitLimitMs));
    EXPECT_FALSE(fs::exists(installed));
    EXPECT_FALSE(fs::exists(menuEntry));
}

} // namespace
