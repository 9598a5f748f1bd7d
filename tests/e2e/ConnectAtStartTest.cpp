// The program itself, started with QUILLMOOR_CONNECT or an answer on its
// command line: it connects without asking. The test is the device on a
// pseudo-terminal and knows the terminal is there when its ENQ is answered
// with ACK.

#include "ProgramProcess.h"
#include "support/DeviceName.h"
#include "support/QtTestApplication.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramStart, ConnectsToThePortNamedInTheEnvironmentWithoutAsking)
{
    QtTestApplication app;
    TempDirectory workDir;
    PseudoTerminal device;
    ProgramProcess terminal(device.SlavePath() + ":115200", workDir.Path().string());
    ASSERT_TRUE(terminal.Started());
    EXPECT_TRUE(terminal.AnswersEnquiriesFrom(device));
}

TEST(ProgramStart, ConnectsToThePortNamedOnTheCommandLine)
{
    QtTestApplication app;
    TempDirectory workDir;
    PseudoTerminal device;
    ProgramProcess terminal("", workDir.Path().string(), {}, {QString::fromStdString(device.SlavePath() + ":115200")});
    ASSERT_TRUE(terminal.Started());
    EXPECT_TRUE(terminal.AnswersEnquiriesFrom(device));
}

// With --reconnect a port that is not there at start is waited for, with no
// message in the way (unless the test names it before the program looks),
// and a board that resets, its old device dead, is opened again under its name.
TEST(ProgramStart, WithReconnectWaitsForThePortAndForItsReturn)
{
    QtTestApplication app;
    TempDirectory workDir;
    DeviceName board;
    ProgramProcess terminal("", workDir.Path().string(), {},
                            {QStringLiteral("--reconnect"), QString::fromStdString(board.Path().string() + ":115200")});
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

} // namespace
