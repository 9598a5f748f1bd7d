// The program itself: connected at start by its command line or by
// QUILLMOOR_CONNECT (the test is the device on a pseudo-terminal and knows
// the terminal is there when its ENQ is answered with ACK), whatever the
// port's name, waiting for its port with --reconnect, and its answers that
// need no window, given where there is no display.

#include "ProgramProcess.h"
#include "support/DeviceName.h"
#include "support/NamesPastEighty.h"
#include "support/QtTestApplication.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ProgramStart, ConnectsToThePortNamedInTheEnvironmentWithoutAsking)
{
    QtTestApplication app;
    TempDirectory workDir;
    PseudoTerminal device;
    ProgramProcess terminal({}, device.SlavePath() + ":115200", workDir.Path().string());
    ASSERT_TRUE(terminal.Started());
    EXPECT_TRUE(terminal.AnswersEnquiriesFrom(device));
}

TEST(ProgramStart, ConnectsToThePortNamedOnTheCommandLineRatherThanTheEnvironment)
{
    QtTestApplication app;
    TempDirectory workDir;
    PseudoTerminal device;
    ProgramProcess terminal({QString::fromStdString(device.SlavePath() + ":115200"), QStringLiteral("--scale"),
                             QStringLiteral("2")},
                            "/dev/null/none:9600", workDir.Path().string());
    ASSERT_TRUE(terminal.Started());
    EXPECT_TRUE(terminal.AnswersEnquiriesFrom(device));
}

// Names as a Linux system gives them open the device they name: colons and
// all, and never cut short where the first 80 characters name another device.
TEST(ProgramStart, OpensThePortNamedWhateverItsColonsAndLength)
{
    QtTestApplication app;
    TempDirectory workDir;
    const NamesPastEighty names;
    const struct {
        const char* Name;
        std::string Path;
        bool InTheEnvironment;
    } cases[] = {
        {"colons", names.Start + "pci-0000:00:14.0-usb-0:1.0-port0", false},
        {"colons, from the environment", names.Start + "platform-3f980000.usb-usb-0:1.3:1.0-port0", true},
        {"81 characters", names.EightyOne, false},
    };
    for (const auto& c : cases) {
        PseudoTerminal device;
        std::filesystem::create_symlink(device.SlavePath(), c.Path);
        const std::string answer = c.Path + ":115200";
        ProgramProcess terminal(c.InTheEnvironment ? QStringList{} : QStringList{QString::fromStdString(answer)},
                                c.InTheEnvironment ? answer : "", workDir.Path().string());
        ASSERT_TRUE(terminal.Started()) << c.Name;
        EXPECT_TRUE(terminal.AnswersEnquiriesFrom(device)) << c.Name;
        std::filesystem::remove(c.Path);
    }
}

// With --reconnect a port that is not there at start is waited for, with no
// message in the way (unless the test names it before the program looks),
// and a board that resets, its old device dead, is opened again under its name.
TEST(ProgramStart, WithReconnectWaitsForThePortAndForItsReturn)
{
    QtTestApplication app;
    TempDirectory workDir;
    DeviceName board;
    ProgramProcess terminal({QStringLiteral("--reconnect"), QString::fromStdString(board.Path().string() + ":115200")},
                            "", workDir.Path().string());
    ASSERT_TRUE(terminal.Started());
    PseudoTerminal first;
    board.PointAt(first.SlavePath());
    ASSERT_TRUE(terminal.AnswersEnquiriesFrom(first));

    first.Unplug();
    board.Remove();
    PseudoTerminal second;
    board.PointAt(second.SlavePath());
    EXPECT_TRUE(terminal.AnswersEnquiriesFrom(second));
}

TEST(ProgramStart, AnswersThatNeedNoWindowComeWithoutADisplay)
{
    QtTestApplication app;
    struct Case {
        QStringList Arguments;
        std::string Environment;   // QUILLMOOR_CONNECT
        int ExitStatus;
        std::string OutputStart;
        std::string Error;
    };
    const Case cases[] = {
        {{QStringLiteral("--help")}, "", 0, "Usage: quillmoor [OPTION]... [PORT:BAUD | @NAME]\n", ""},
        {{QStringLiteral("--version")}, "", 0, "Quillmoor " QUILLMOOR_VERSION " (built ", ""},
        {{QStringLiteral("--bogus")}, "", 2, "", "quillmoor: unknown option '--bogus'; try --help\n"},
        {{QStringLiteral("ttyUSB0")}, "", 2, "", "quillmoor: 'ttyUSB0' is not PORT:BAUD; try --help\n"},
        {{QStringLiteral("ttyUSB0:115200:9N1")}, "", 2, "",
         "quillmoor: 'ttyUSB0:115200:9N1': '9N1' is not a baud rate (1 to 2147483647), a frame (8N1) or a flow "
         "control (none, rtscts, xonxoff); try --help\n"},
        {{QStringLiteral("ttyUSB0:")}, "", 2, "",
         "quillmoor: 'ttyUSB0:' needs a baud rate from 1 to 2147483647 after the last colon; try --help\n"},
        {{}, "ttyUSB0", 2, "", "quillmoor: QUILLMOOR_CONNECT: 'ttyUSB0' is not PORT:BAUD; try --help\n"},
        {{QStringLiteral("--reconnect")}, "ttyUSB0:fast", 2, "",
         "quillmoor: QUILLMOOR_CONNECT: 'ttyUSB0:fast': 'fast' is not a baud rate (1 to 2147483647), a frame (8N1) "
         "or a flow control (none, rtscts, xonxoff); try --help\n"},
        {{QStringLiteral("--rts"), QStringLiteral("on"), QStringLiteral("ttyUSB0:115200:rtscts")}, "", 2, "",
         "quillmoor: 'ttyUSB0:115200:rtscts': --rts does not go with rtscts flow control, whose handshake drives "
         "RTS; try --help\n"},
        {{QStringLiteral("--enter"), QStringLiteral("nl")}, "", 2, "",
         "quillmoor: --enter takes cr, lf or crlf, not 'nl'; try --help\n"},
        {{QStringLiteral("--scale"), QStringLiteral("8")}, "", 2, "",
         "quillmoor: --scale takes 1, 2, 3 or 4, not '8'; try --help\n"},
    };
    for (const Case& c : cases) {
        const ProgramOutput result = ProgramProcess::RunWithoutDisplay(c.Arguments, c.Environment);
        SCOPED_TRACE(c.Arguments.join(QLatin1Char(' ')).toStdString() + " " + c.Environment);
        EXPECT_EQ(result.ExitStatus, c.ExitStatus);
        EXPECT_EQ(result.Output.substr(0, c.OutputStart.size()), c.OutputStart);
        EXPECT_EQ(result.Output.empty(), c.OutputStart.empty());
        EXPECT_EQ(result.Error, c.Error);
    }
    // The ports of this machine, whichever they are: a line each, or a note that there are none.
    const ProgramOutput list = ProgramProcess::RunWithoutDisplay({QStringLiteral("--list")});
    EXPECT_EQ(list.ExitStatus, 0);
    EXPECT_TRUE(list.Output.empty() ? list.Error == "quillmoor: no serial ports found\n"
                                    : list.Output.back() == '\n' && list.Error.empty())
        << list.Output << list.Error;
}

} // namespace
