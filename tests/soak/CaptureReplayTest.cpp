// Output captured from real programs on an 80 x 24 VT100 (see
// captures/make-captures), replayed into the terminal: in pieces through the
// pump, byte by byte, and over a pseudo-terminal. Every path keeps the bounds
// and leaves the same screen, and the program's last screen is recognisable.

#include "CaptureReplay.h"
#include "SessionComparison.h"
#include "SessionInvariants.h"

#include "support/QtTestApplication.h"
#include "support/ScreenText.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct CaptureCase {
    friend void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.File; }
    const char* Name;
    const char* File;
    const char* ShownRow;   // a row of the program's last screen
};

class CaptureReplay : public ::testing::TestWithParam<CaptureCase> {
protected:
    std::string Capture = ReadCapture(std::filesystem::path(QUILL_SOAK_CAPTURES) / GetParam().File);
};

bool Shows(const TextScreen& screen, const std::string& text)
{
    for (int row = 1; row <= ScreenRows; ++row)
        if (RowText(screen, row) == text)
            return true;
    return false;
}

TEST_P(CaptureReplay, InPiecesAndByteByByteLeavesTheSameSaneScreen)
{
    ASSERT_FALSE(Capture.empty());
    SessionHarness runs;
    SessionHarness bytes;
    // Pieces of growing length, so that sequences and lines are cut everywhere.
    std::size_t piece = 1;
    for (std::size_t at = 0; at < Capture.size(); at += piece++) {
        const std::string_view next = std::string_view(Capture).substr(at, piece);
        runs.DeviceSends(next);
        ASSERT_EQ(SessionStateFault(runs.Terminal) + TxBufferFaultAfterTick(runs.Terminal), "") << "at " << at;
        bytes.Terminal.FeedEachByte(next);
        bytes.Tick();
    }
    EXPECT_EQ(SessionFault(runs.Terminal), "");
    EXPECT_EQ(SessionDifference(runs, bytes, true), "");
    EXPECT_TRUE(Shows(runs.Terminal.Parts().Screen, GetParam().ShownRow));
}

TEST_P(CaptureReplay, OverAPseudoTerminalKeepsTheBoundsAndShowsTheSame)
{
    QtTestApplication application;
    PtyTerminal pty;
    ASSERT_TRUE(pty.Connect());
    const ReplayOutcome outcome = ReplayOverPty(pty, Capture);
    EXPECT_TRUE(outcome.Delivered);
    EXPECT_EQ(outcome.Fault, "");
    SessionHarness direct;
    direct.DeviceSends(Capture);
    EXPECT_EQ(ScreenCharacters(pty.Terminal.Parts().Screen), ScreenCharacters(direct.Terminal.Parts().Screen));
    EXPECT_EQ(pty.Terminal.Parts().Errors.Entries(), direct.Terminal.Parts().Errors.Entries());
}

INSTANTIATE_TEST_SUITE_P(Programs, CaptureReplay, ::testing::Values(
    CaptureCase{"LsColor", "ls-color.bin", "drwxr-xr-x  10 root root  4096 Sep 22 04:38 gcc-12-base"},
    CaptureCase{"Top", "top.bin", "  PID USER      PR  NI    VIRT    RES    SHR S  %CPU  %MEM     TIME+ COMMAND"},
    CaptureCase{"VimFile", "vim-file.bin", "# Local services"},
    CaptureCase{"VimHelp", "vim-help.bin", "help.txt [Help][RO]"}),
    [](const ::testing::TestParamInfo<CaptureCase>& info) { return std::string(info.param.Name); });

} // namespace
