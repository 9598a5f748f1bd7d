#include "support/SessionHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

TEST(Pump, ReceivedBytesPassBothDecodersToTheScreen)
{
    SessionHarness h;
    h.Platform.Advance(500);
    h.DeviceSends("\x1b[2;3Hok\x10PLOT 5 6\r\nnext");
    EXPECT_EQ(h.Row(2), "  oknext");
    EXPECT_NE(h.Terminal.Overlay.Pixels().At(5, 6), 0u);
    EXPECT_EQ(h.Terminal.LastRxTime, 500u);
}

TEST(Pump, EnqIsAnsweredAtTheEndOfTheSameTick)
{
    SessionHarness h;
    h.DeviceSends("\x05");
    EXPECT_EQ(h.Port.Written, "\x06");
    EXPECT_TRUE(h.Terminal.TxBuffer.empty());
}

TEST(Pump, SizeReplyGoesAheadOfQueuedText)
{
    SessionHarness h;
    h.Terminal.TxBuffer = "typed";
    h.DeviceSends("\x10?\r");
    EXPECT_EQ(h.Port.Written, "640, 288\rtyped");
}

TEST(Pump, TxBufferIsEmptiedEvenWhenTheWriteFails)
{
    SessionHarness h;
    h.Port.Failures[PortStep::Write] = PortStatus::Failure(5, "Input/output error");
    h.Terminal.TxBuffer = "lost";
    h.Terminal.Timer3Timer();
    EXPECT_TRUE(h.Terminal.TxBuffer.empty());
    EXPECT_FALSE(h.Terminal.Link.Connected());
    ASSERT_EQ(h.Platform.Messages.size(), 1u);
    EXPECT_EQ(h.Platform.Messages[0], "Serial I/O error: WriteFile failed\r(5)  Input/output error");
}

TEST(Pump, ReceiveStopsAtItsTimeBudgetAndLosesNothing)
{
    SessionHarness h;
    std::string sent;
    for (int chunk = 0; chunk < 100; ++chunk) {
        const std::string text = "<" + std::to_string(chunk) + ">";
        h.Port.Incoming.push_back(text);
        sent += text;
    }
    h.Port.OnRead = [&] { h.Platform.Advance(1); };   // every read takes a millisecond
    h.Terminal.Timer3Timer();
    const int readsInFirstTick = h.Port.CallsOf(PortStep::Read);
    EXPECT_LE(readsInFirstTick, static_cast<int>(Session::ReceiveBudgetMs) + 1);
    EXPECT_FALSE(h.Port.Incoming.empty());
    while (!h.Port.Incoming.empty())
        h.Terminal.Timer3Timer();
    std::string shown;
    for (int row = 1; row <= 5; ++row)
        shown += h.Row(row);
    EXPECT_EQ(shown, sent);
}

// A clock on which every look finds a millisecond gone, like the clock of a
// pump that works hard on what it reads.
class BusyClock : public FakePlatform {
public:
    std::uint32_t GetTickCount() override { return Now++; }
};

// A connected session on that clock.
struct BusySession {
    BusyClock Platform;
    FakeSerialPort Port;
    Session Terminal{Platform, Port};

    BusySession() { Terminal.Link.SerialOpen("ttyFAKE", "baud=115200 parity=n data=8 stop=1"); }
};

TEST(Pump, ABigReadIsDecodedInSlicesWithinTheBudget)
{
    BusySession h;
    // Every ENQ decoded is one ACK sent at the end of its tick.
    h.Port.Incoming.emplace_back(SerialLink::ReadAheadBytes, '\x05');
    h.Terminal.Timer3Timer();
    EXPECT_LE(h.Port.Written.size(), (Session::ReceiveBudgetMs + 1) * Session::ReceiveSliceBytes);
    EXPECT_EQ(h.Port.CallsOf(PortStep::Read), 1);
    for (int tick = 0; tick < 10; ++tick)
        h.Terminal.Timer3Timer();
    EXPECT_EQ(h.Port.Written, std::string(SerialLink::ReadAheadBytes, '\x06'));
}

TEST(Pump, PasteWaitsForSilenceThenSendsALineEveryTwentyMilliseconds)
{
    SessionHarness h;
    h.Terminal.PasteClipboardText("one\r\ntwo\r\nthree");
    h.Terminal.Timer3Timer();
    EXPECT_EQ(h.Port.Written, "");            // no silence yet
    h.Platform.Advance(60);
    h.Terminal.Timer3Timer();
    EXPECT_EQ(h.Port.Written, "");            // 60 ms is not more than 60
    h.Platform.Advance(1);
    h.Terminal.Timer3Timer();
    EXPECT_EQ(h.Port.Written, "one\r");
    h.Platform.Advance(19);
    h.Terminal.Timer3Timer();
    EXPECT_EQ(h.Port.Written, "one\r");   // 19 ms after the last line is too soon
    h.Platform.Advance(1);
    h.Terminal.Timer3Timer();
    EXPECT_EQ(h.Port.Written, "one\rtwo\r");
    h.QuietTicks(2);
    EXPECT_EQ(h.Port.Written, "one\rtwo\rthree");
    EXPECT_FALSE(h.Terminal.Paste.Active());
}

TEST(Pump, ReceivingBetweenTicksNeitherMovesThePasteNorTimesTheBreak)
{
    SessionHarness h;
    h.Terminal.PasteClipboardText("one\rtwo\r");
    h.Terminal.BreakClock = 0;
    h.QuietTicks(7);
    ASSERT_EQ(h.Port.Written, "one\r");
    for (int wake = 0; wake < 20; ++wake)
        h.Terminal.Receive();
    EXPECT_EQ(h.Port.Written, "one\r");
    EXPECT_EQ(h.Terminal.BreakClock, 70);
}

TEST(Pump, ReceiveSaysWhetherItFellBehind)
{
    BusySession h;
    h.Port.Incoming.emplace_back(SerialLink::ReadAheadBytes, 'x');
    h.Terminal.Receive();
    EXPECT_TRUE(h.Terminal.ReceiveBehind);   // the budget ran out with bytes read ahead
    EXPECT_FALSE(h.Terminal.PumpIdle());
    h.Terminal.Receive();
    EXPECT_FALSE(h.Terminal.ReceiveBehind);  // the rest, and then nothing
    EXPECT_FALSE(h.Terminal.Link.HoldsReceived());
    EXPECT_EQ(h.Terminal.Screen.CursorCol, 4096 % 80 + 1);
}

TEST(Pump, SendNowSendsTheKeysBehindTheAnswersAlreadyQueued)
{
    SessionHarness h;
    h.Port.Incoming.emplace_back("\x05\x10?\r");
    h.Terminal.Receive();
    h.Terminal.KeyDown(VirtualKey::Up);
    h.Terminal.KeyPress('k');
    EXPECT_EQ(h.Port.Written, "640, 288\r");   // the size reply goes at once
    h.Terminal.SendNow();
    EXPECT_EQ(h.Port.Written, "640, 288\r\x06\x1b[Ak");
    EXPECT_TRUE(h.Terminal.TxBuffer.empty());
}

struct IdleCase {
    friend void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    bool Connected;
    std::function<void(SessionHarness&)> Arrange;
    bool Idle;
};

class PumpIdleTable : public ::testing::TestWithParam<IdleCase> {};

TEST_P(PumpIdleTable, SaysWhetherATickWouldDoAnything)
{
    SessionHarness h(GetParam().Connected);
    GetParam().Arrange(h);
    EXPECT_EQ(h.Terminal.PumpIdle(), GetParam().Idle);
}

INSTANTIATE_TEST_SUITE_P(Cases, PumpIdleTable, ::testing::Values(
    IdleCase{"Connected", true, [](SessionHarness&) {}, true},
    IdleCase{"Closed", false, [](SessionHarness&) {}, true},
    IdleCase{"Pasting", true, [](SessionHarness& h) { h.Terminal.PasteClipboardText("x\r"); }, false},
    IdleCase{"PastingWhileClosed", false, [](SessionHarness& h) { h.Terminal.PasteClipboardText("x\r"); }, false},
    IdleCase{"ABreakRequested", true, [](SessionHarness& h) { h.Terminal.BreakClock = 0; }, false},
    IdleCase{"ABreakOn", false, [](SessionHarness& h) { h.Terminal.BreakClock = 50; }, false},
    IdleCase{"SomethingToSend", true, [](SessionHarness& h) { h.Terminal.TxBuffer = "k"; }, false},
    IdleCase{"WhatCanNeverBeSent", false, [](SessionHarness& h) { h.Terminal.TxBuffer = "\x06"; }, true},
    IdleCase{"OutputQueuedForTheDevice", true, [](SessionHarness& h) { h.Port.Queued = 1; }, false},
    IdleCase{"AReceiveBehind", true, [](SessionHarness& h) { h.Terminal.ReceiveBehind = true; }, false}),
    [](const ::testing::TestParamInfo<IdleCase>& info) { return std::string(info.param.Name); });

TEST(Pump, AChattyDeviceHoldsThePasteBack)
{
    SessionHarness h;
    h.Terminal.PasteClipboardText("line\r");
    for (int tick = 0; tick < 20; ++tick) {
        h.Platform.Advance(Session::PumpIntervalMs);
        h.DeviceSends("x");
    }
    EXPECT_EQ(h.Port.Written, "");
    h.QuietTicks(7);
    EXPECT_EQ(h.Port.Written, "line\r");
}

TEST(Pump, PasteWhileDisconnectedDrainsAndIsNeverSent)
{
    SessionHarness h(false);
    h.Terminal.PasteClipboardText("a\rb\r");
    h.QuietTicks(10);
    EXPECT_FALSE(h.Terminal.Paste.Active());
    EXPECT_EQ(h.Terminal.TxBuffer, "a\rb\r");
    h.Connect();
    EXPECT_TRUE(h.Terminal.TxBuffer.empty());
    h.Terminal.Timer3Timer();
    EXPECT_EQ(h.Port.Written, "");
}

TEST(Pump, WhatPilesUpWhileDisconnectedIsDroppedPastItsBound)
{
    SessionHarness h(false);
    for (std::size_t key = 0; key < Session::MaxTxBytesWhileClosed; ++key)
        h.Terminal.KeyPress(5);   // each local ENQ queues an ACK that can never be sent
    h.Terminal.Timer3Timer();
    EXPECT_EQ(h.Terminal.TxBuffer.size(), Session::MaxTxBytesWhileClosed);
    h.Terminal.KeyPress(5);
    h.Terminal.Timer3Timer();
    EXPECT_TRUE(h.Terminal.TxBuffer.empty());
    h.Terminal.PasteClipboardText("after\r");
    h.QuietTicks(7);
    EXPECT_EQ(h.Terminal.TxBuffer, "after\r");
}

TEST(Pump, BreakIsHeldForTenTicks)
{
    SessionHarness h;
    h.Terminal.BreakClock = 0;
    h.Terminal.Timer3Timer();
    EXPECT_EQ(h.Port.Breaks, std::vector<bool>{true});
    for (int tick = 2; tick <= 10; ++tick)
        h.Terminal.Timer3Timer();
    EXPECT_EQ(h.Terminal.BreakClock, 100);
    EXPECT_EQ(h.Port.Breaks.size(), 1u);
    h.Terminal.Timer3Timer();
    EXPECT_EQ(h.Port.Breaks, (std::vector<bool>{true, false}));
    EXPECT_EQ(h.Terminal.BreakClock, -1);
}

TEST(Pump, BreakOnAClosedLineStillRunsOut)
{
    SessionHarness h(false);
    h.Terminal.BreakClock = 0;
    for (int tick = 0; tick < 11; ++tick)
        h.Terminal.Timer3Timer();
    EXPECT_EQ(h.Terminal.BreakClock, -1);
    EXPECT_TRUE(h.Port.Breaks.empty());
}

} // namespace
