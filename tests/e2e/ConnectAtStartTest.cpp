// The program itself, started with QUILLMOOR_CONNECT: it connects without
// asking. The test is the device on a pseudo-terminal and knows the terminal
// is there when its ENQ is answered with ACK.

#include "ProgramProcess.h"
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

} // namespace
