/*
 * Checks the time stamps that begin logged lines: which moment a line gets and where stamping
 * starts and stops. A stamp is the fake wall clock's start plus the tick at which the line's first
 * byte was read, or typed while disconnected. The log is compared after Close.
 */
#include "support/SessionHarness.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TerminalOptions StampedLog()
{
    TerminalOptions options;
    options.LogTime = true;
    return options;
}

struct StampingSession : SessionHarness {
    TempDirectory Dir;
    std::string Path = Dir.File("session.log").string();

    explicit StampingSession(bool connect = true) : SessionHarness(connect)
    {
        // The clock starts at 13:03:22 UTC, so an offset of 60 minutes makes the stamps begin at
        // 14:03:22.
        Platform.WallStart.OffsetMinutes = 60;
        Terminal.UseOptions(StampedLog());
        Terminal.StartLogging(Path);
    }

    std::string Logged()
    {
        // Closing completes the file before it is read; it also ends the session's log, so this
        // comes last in a test.
        Terminal.Close();
        return ReadWholeFile(Path);
    }
};

TEST(LogTime, EachLoggedLineBeginsWithTheLocalTimeItsFirstByteArrived)
{
    StampingSession h;
    EXPECT_TRUE(h.Terminal.State().LogTime);
    h.DeviceSends("one\r\ntw");
    h.Platform.Advance(517);
    h.DeviceSends("o\r\n\x1b[1mthree");   // what the decoders take is not logged, nor stamped
    h.Platform.Advance(1000);
    h.QuietTicks(3);
    // The first bytes of "two" came with the first read, so its line keeps .000 although the rest
    // arrived 517 ms later. The final second of silence changes no stamp.
    EXPECT_EQ(h.Logged(), "2027-01-04T14:03:22.000 one\r\n"
                          "2027-01-04T14:03:22.000 two\r\n"
                          "2027-01-04T14:03:22.517 three");
}

TEST(LogTime, TheStampsAreTheReadsNotWhenThePumpCameToTheBytes)
{
    // A clock that moves with every look: each pass spends its budget on a
    // slice or two, and the rest of the read waits in the link for later passes.
    struct BusyClock : FakePlatform {
        std::uint32_t GetTickCount() override { return Now++; }
    } clock;
    struct ReadTicks : LineObserver {
        std::vector<std::uint32_t> Ticks;
        void Received(std::string_view, std::uint32_t tick) override { Ticks.push_back(tick); }
        void Sent(std::string_view, std::uint32_t) override {}
    } reads;
    FakeSerialPort port;
    Session terminal(clock, port);
    terminal.UseOptions(StampedLog());
    terminal.LineWatchers().Attach(reads);
    TempDirectory dir;
    const std::string path = dir.File("session.log").string();
    terminal.StartLogging(path);
    terminal.Connect("ttyFAKE:115200");
    std::string lines;
    for (int i = 0; i < 60; ++i)
        lines += "line " + std::to_string(i) + "\r\n";
    port.Incoming.push_back(lines);
    clock.Now = 1000;
    int passes = 0;
    do {
        clock.Now += 10;
        terminal.Tick();
        ++passes;
    } while (terminal.Parts().Link.HoldsReceived() && passes < 100);
    // Were all the lines handled in one or two passes, read time and handling time would hardly
    // differ and the test would prove little.
    EXPECT_GT(passes, 2);
    terminal.LineWatchers().Detach(reads);
    terminal.Close();
    // All 60 lines came in a single read, so they must share one stamp.
    ASSERT_EQ(reads.Ticks.size(), 1u);
    const std::string stamp = LocalTimeStamp({clock.WallStart.UnixMs + reads.Ticks.front(), 0});
    std::string expected;
    for (int i = 0; i < 60; ++i)
        expected += stamp + " line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(ReadWholeFile(path), expected);
}

TEST(LogTime, WhatIsTypedWhileDisconnectedArrivesAsItIsDrawn)
{
    StampingSession h(false);
    h.Platform.Advance(5000);
    h.Terminal.KeyPress('a');
    h.Terminal.KeyPress('\n');
    h.Platform.Advance(250);
    h.Terminal.KeyPress('b');
    // 5000 ms after 14:03:22 gives :27.000 for the first line; b opens the second 250 ms later.
    EXPECT_EQ(h.Logged(), "2027-01-04T14:03:27.000 a\n2027-01-04T14:03:27.250 b");
}

TEST(LogTime, TheMenuTurnsItOnAndOffFromTheNextLineAndWithoutItTheLogIsTheBytes)
{
    SessionHarness h;
    TempDirectory dir;
    const std::string path = dir.File("session.log").string();
    h.Terminal.StartLogging(path);
    h.DeviceSends("before\nsame ");
    EXPECT_FALSE(h.Terminal.State().LogTime);
    // Stamping is switched on in the middle of a line. "same line" began without a stamp and stays
    // without one; the next line is the first to get it.
    h.Terminal.StampLogLines(true);
    EXPECT_TRUE(h.Terminal.State().LogTime);
    h.DeviceSends("line\nstamped\n");
    h.Terminal.StampLogLines(false);
    h.DeviceSends("plain\n");
    h.Terminal.Close();
    // This session sets no offset, so the stamp shows 13:03:22.
    EXPECT_EQ(ReadWholeFile(path), "before\nsame line\n2027-01-04T13:03:22.000 stamped\nplain\n");
}

} // namespace
