/*
 * Drives a whole terminal session over a fake port and clock to check what the pump does with
 * received bytes, queued answers, pastes and breaks. Bytes put into the port are read by a tick or
 * by Received, decoded onto the screen, and may queue answers that the tick then writes out.
 * Receiving can also run between ticks, but paste lines and the break's clock move with ticks
 * alone. Time passes just when a test or its clock moves it, so budgets and silences come out the
 * same on each run.
 */
#include "support/SessionHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

void StartBreak(SessionHarness& h) { h.Terminal.KeyUp(VirtualKey::B, AltModifier); }

TEST(Pump, ReceivedBytesPassBothDecodersToTheScreen)
{
    SessionHarness h;
    h.Platform.Advance(500);
    // The escape sequence puts the cursor at row 2, column 3, hence two blanks before "ok". The
    // PLOT command moves no text cursor and its CR LF is swallowed, so "next" goes on right behind
    // "ok".
    h.DeviceSends("\x1b[2;3Hok\x10PLOT 5 6\r\nnext");
    EXPECT_EQ(h.Row(2), "  oknext");
    EXPECT_NE(h.Terminal.Parts().Overlay.Pixels().At(5, 6), 0u);
    EXPECT_EQ(h.Terminal.Parts().Pumping.LastRxTime(), 500u);
}

TEST(Pump, EnqIsAnsweredAtTheEndOfTheSameTick)
{
    SessionHarness h;
    h.DeviceSends("\x05");
    EXPECT_EQ(h.Port.Written, "\x06");
    EXPECT_TRUE(h.Terminal.Parts().Out.Queued().empty());
}

TEST(Pump, SizeReplyGoesAheadOfQueuedAnswers)
{
    SessionHarness h;
    // The ENQ arrives first, but its ACK waits in the queue for the end of the tick, while the
    // size reply is written as soon as its command is decoded.
    h.DeviceSends("\x05\x10?\r");
    EXPECT_EQ(h.Port.Written, "640, 288\r\x06");
}

TEST(Pump, TxBufferIsEmptiedEvenWhenTheWriteFails)
{
    SessionHarness h;
    // The failed write closes the link and gives one message; the ACK is dropped with it, not kept
    // for another try.
    h.Port.Failures[PortStep::Write] = PortStatus::Failure(5, "Input/output error");
    h.DeviceSends("\x05");
    EXPECT_TRUE(h.Terminal.Parts().Out.Queued().empty());
    EXPECT_FALSE(h.Terminal.Parts().Link.Connected());
    ASSERT_EQ(h.Platform.Messages.size(), 1u);
    EXPECT_EQ(h.Platform.Messages[0], "Serial I/O error: WriteFile failed\r(5)  Input/output error: /dev/ttyFAKE");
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
    h.Tick();
    const int readsInFirstTick = h.Port.CallsOf(PortStep::Read);
    // The one read above the budget is room for the read that uses up the last millisecond.
    EXPECT_LE(readsInFirstTick, static_cast<int>(Pump::ReceiveBudgetMs) + 1);
    EXPECT_FALSE(h.Port.Incoming.empty());
    while (!h.Port.Incoming.empty())
        h.Tick();
    std::string shown;
    // Ten chunks of three characters and ninety of four make 390: four full rows of 80 and 70
    // characters on the fifth.
    for (int row = 1; row <= 5; ++row)
        shown += h.Row(row);
    EXPECT_EQ(shown, sent);
}

// A clock on which every look finds a millisecond gone, like the clock of a
// pump that works hard on what it reads.
class BusyClock : public FakePlatform {
public:
    // Time passes with each look at the clock, not with reads, so the budget can run out while
    // bytes from a single read are still being decoded.
    std::uint32_t GetTickCount() override { return Now++; }
};

// A connected session on that clock.
struct BusySession {
    // The order matters: Terminal is built from references to Platform and Port, so both must be
    // declared before it.
    BusyClock Platform;
    FakeSerialPort Port;
    Session Terminal{Platform, Port};

    BusySession() { Terminal.Connect("ttyFAKE:115200"); }

    // Nothing fails here: there is nothing to carry out.
    void Tick() { Terminal.Tick(); }
    void Received() { Terminal.Received(); }
};

TEST(Pump, ABigReadIsDecodedInSlicesWithinTheBudget)
{
    BusySession h;
    // Every ENQ decoded is one ACK sent at the end of its tick.
    h.Port.Incoming.emplace_back(SerialLink::ReadAheadBytes, '\x05');
    h.Tick();
    // Written counts the bytes decoded, one ACK each, so this bounds the first tick to one slice
    // for each millisecond of budget and one more.
    EXPECT_LE(h.Port.Written.size(), (Pump::ReceiveBudgetMs + 1) * Pump::ReceiveSliceBytes);
    EXPECT_EQ(h.Port.CallsOf(PortStep::Read), 1);
    // The rest comes from what the link kept. The limit of 64 ticks ends the loop even if decoding
    // stalls, and the comparison below then fails.
    for (int tick = 0; tick < 64 && h.Terminal.Parts().Link.HoldsReceived(); ++tick)
        h.Tick();
    EXPECT_EQ(h.Port.Written, std::string(SerialLink::ReadAheadBytes, '\x06'));
}

TEST(Pump, PasteWaitsForSilenceThenSendsALineEveryTick)
{
    SessionHarness h;
    // A CR LF in the pasted text is sent as a lone CR, and the last line goes out without one, as
    // it had no line end.
    h.Terminal.PasteClipboardText("one\r\ntwo\r\nthree");
    h.Tick();
    EXPECT_EQ(h.Port.Written, "");            // no silence yet
    h.Platform.Advance(60);
    h.Tick();
    EXPECT_EQ(h.Port.Written, "");            // 60 ms is not more than 60
    h.Platform.Advance(1);
    h.Tick();
    EXPECT_EQ(h.Port.Written, "one\r");
    h.Tick();                 // a tick that comes early still takes one line
    EXPECT_EQ(h.Port.Written, "one\rtwo\r");
    h.QuietTicks(1);
    EXPECT_EQ(h.Port.Written, "one\rtwo\rthree");
    EXPECT_FALSE(h.Terminal.Parts().Paste.Active());
}

TEST(Pump, ReceivingBetweenTicksNeitherMovesThePasteNorTimesTheBreak)
{
    SessionHarness h;
    h.Terminal.PasteClipboardText("one\rtwo\r");
    StartBreak(h);
    h.QuietTicks(7);
    // With 10 ms a tick, the seventh is the first to find more than 60 ms of silence, so one line
    // has gone and the break's clock is at 70. The twenty receives must change neither.
    ASSERT_EQ(h.Port.Written, "one\r");
    for (int wake = 0; wake < 20; ++wake)
        h.Received();
    EXPECT_EQ(h.Port.Written, "one\r");
    EXPECT_EQ(h.Terminal.Parts().Pumping.BreakClock(), 70);
}

TEST(Pump, ReceiveSaysWhetherItFellBehindAndTheNextPassGoesOn)
{
    BusySession h;
    h.Port.Incoming.emplace_back(SerialLink::ReadAheadBytes, 'x');
    h.Received();
    EXPECT_TRUE(h.Terminal.Parts().Pumping.ReceiveBehind());   // the budget ran out with bytes read ahead
    EXPECT_TRUE(h.Terminal.Parts().Pumping.MoreToReadNow());
    EXPECT_EQ(h.Terminal.TicksWanted().Pump, Pump::PumpIntervalMs);
    const int column = h.Terminal.Parts().Screen.CursorCol;
    h.Received();
    EXPECT_NE(h.Terminal.Parts().Screen.CursorCol, column);    // the next pass reads on
    for (int pass = 0; pass < 64 && h.Terminal.Parts().Pumping.ReceiveBehind(); ++pass)
        h.Tick();
    EXPECT_FALSE(h.Terminal.Parts().Pumping.ReceiveBehind());  // the rest, and then nothing
    EXPECT_FALSE(h.Terminal.Parts().Pumping.MoreToReadNow());
    EXPECT_FALSE(h.Terminal.Parts().Link.HoldsReceived());
    // The 4096 characters fill 51 rows of 80 and leave 16 on the next, so the cursor, counted from
    // 1, stands in column 17.
    EXPECT_EQ(h.Terminal.Parts().Screen.CursorCol, 4096 % 80 + 1);
}

TEST(Pump, OutputTheDeviceDoesNotTakeHoldsTheReceiveBackForTheTicks)
{
    SessionHarness h;
    // One byte over the bound is enough for the pump to stop reading.
    h.Port.Queued = Pump::MaxQueuedOutputBytes + 1;
    h.Port.Incoming.emplace_back("x");
    h.Received();
    EXPECT_TRUE(h.Terminal.Parts().Pumping.ReceiveBehind());
    // The two answers differ here: the receive is behind, so ticks are still needed, but another
    // pass at once would read nothing until the device takes its output.
    EXPECT_FALSE(h.Terminal.Parts().Pumping.MoreToReadNow());   // no pass would read
    EXPECT_EQ(h.Row(1), "");
    h.Port.Queued = 0;
    h.Tick();
    EXPECT_EQ(h.Row(1), "x");
}

TEST(Pump, KeysLeaveAtOnceBehindTheAnswersAlreadyQueued)
{
    SessionHarness h;
    h.Terminal.Feed("\x05\x10?\r");
    EXPECT_EQ(h.Port.Written, "640, 288\r");   // the size reply goes at once
    h.Terminal.KeyDown(VirtualKey::Up);
    h.Terminal.KeyPress('k');
    // The first key also sends the ACK that was waiting, so the bytes leave in the order they were
    // queued.
    EXPECT_EQ(h.Port.Written, "640, 288\r\x06\x1b[Ak");
    EXPECT_TRUE(h.Terminal.Parts().Out.Queued().empty());
}

TEST(Pump, WhatWasQueuedBeforeAnOpenIsNeverSent)
{
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "the open succeeds" : "the open fails");
        SessionHarness h(false);
        h.Terminal.Feed("\x05");   // the ACK waits, for a line that is closed
        ASSERT_EQ(h.Terminal.Parts().Out.Queued(), "\x06");
        if (!opens)
            h.Port.Failures[PortStep::Open] = PortStatus::Failure(2, "No such file or directory");
        h.Connect();
        EXPECT_TRUE(h.Terminal.Parts().Out.Queued().empty());
        // On the failing round this second open succeeds, and still nothing old is sent: the
        // failed open had already emptied the queue.
        h.Port.Failures.clear();
        h.Connect();
        h.Tick();
        EXPECT_EQ(h.Port.Written, "");
    }
}

struct IdleCase {
    // gtest finds this through the argument's type and prints the case's name instead of the
    // struct's bytes.
    friend void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    bool Connected;
    std::function<void(SessionHarness&)> Arrange;
    bool Idle;
};

class PumpIdleTable : public ::testing::TestWithParam<IdleCase> {};

// A pump tick is due exactly while one would do something.
TEST_P(PumpIdleTable, SaysWhetherATickWouldDoAnything)
{
    SessionHarness h(GetParam().Connected);
    GetParam().Arrange(h);
    // No interval for the pump means that no tick is wanted, which is what Idle states.
    EXPECT_EQ(!h.Terminal.TicksWanted().Pump.has_value(), GetParam().Idle);
}

// A closed line does not by itself mean idle: a paste still has to drain and a break to run out,
// and both need ticks. An answer queued on a closed line needs none, since it can never be sent.
INSTANTIATE_TEST_SUITE_P(Cases, PumpIdleTable, ::testing::Values(
    IdleCase{"Connected", true, [](SessionHarness&) {}, true},
    IdleCase{"Closed", false, [](SessionHarness&) {}, true},
    IdleCase{"Pasting", true, [](SessionHarness& h) { h.Terminal.PasteClipboardText("x\r"); }, false},
    IdleCase{"PastingWhileClosed", false, [](SessionHarness& h) { h.Terminal.PasteClipboardText("x\r"); }, false},
    IdleCase{"ABreakRequested", true, [](SessionHarness& h) { StartBreak(h); }, false},
    IdleCase{"ABreakOn", false, [](SessionHarness& h) { StartBreak(h); h.QuietTicks(5); }, false},
    IdleCase{"SomethingToSend", true, [](SessionHarness& h) { h.Terminal.Feed("\x05"); }, false},
    IdleCase{"WhatCanNeverBeSent", false, [](SessionHarness& h) { h.Terminal.Feed("\x05"); }, true},
    IdleCase{"OutputQueuedForTheDevice", true, [](SessionHarness& h) { h.Port.Queued = 1; }, false},
    IdleCase{"AReceiveBehind", true, [](SessionHarness& h) {
        // The first read uses up the whole budget, so "y" is still in the port when Received
        // returns.
        h.Port.OnRead = [&h] { h.Platform.Advance(Pump::ReceiveBudgetMs); };
        h.Port.Incoming.emplace_back("x");
        h.Port.Incoming.emplace_back("y");
        h.Received();
    }, false}),
    [](const ::testing::TestParamInfo<IdleCase>& info) { return std::string(info.param.Name); });

TEST(Pump, AChattyDeviceHoldsThePasteBack)
{
    SessionHarness h;
    h.Terminal.PasteClipboardText("line\r");
    // The device speaks at each 10 ms step, so the silence never passes 60 ms although 200 ms go
    // by. Seven quiet ticks then make 70 ms and release the line.
    for (int tick = 0; tick < 20; ++tick) {
        h.Platform.Advance(Pump::PumpIntervalMs);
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
    EXPECT_FALSE(h.Terminal.Parts().Paste.Active());
    // Without a line to write to, the paste still moves into the queue at its usual pace, and the
    // open below drops it there.
    EXPECT_EQ(h.Terminal.Parts().Out.Queued(), "a\rb\r");
    h.Connect();
    EXPECT_TRUE(h.Terminal.Parts().Out.Queued().empty());
    h.Tick();
    EXPECT_EQ(h.Port.Written, "");
}

TEST(Pump, WhatPilesUpWhileDisconnectedIsDroppedPastItsBound)
{
    SessionHarness h(false);
    for (std::size_t key = 0; key < Outbound::MaxTxBytesWhileClosed; ++key)
        h.Terminal.KeyPress(5);   // each local ENQ queues an ACK that can never be sent
    h.Tick();
    EXPECT_EQ(h.Terminal.Parts().Out.Queued().size(), Outbound::MaxTxBytesWhileClosed);
    // One byte past the bound drops the whole queue, not just the surplus. Text queued afterwards
    // is kept again, as the last check shows.
    h.Terminal.KeyPress(5);
    h.Tick();
    EXPECT_TRUE(h.Terminal.Parts().Out.Queued().empty());
    h.Terminal.PasteClipboardText("after\r");
    h.QuietTicks(7);
    EXPECT_EQ(h.Terminal.Parts().Out.Queued(), "after\r");
}

TEST(Pump, BreakIsHeldForTenTicks)
{
    SessionHarness h;
    StartBreak(h);
    h.Tick();
    EXPECT_EQ(h.Port.Breaks, std::vector<bool>{true});
    // The first tick switches the break on and already counts 10 ms, so after the tenth the clock
    // is at 100 with the break still on. The eleventh switches it off and sets the clock to -1,
    // which stands for no break.
    for (int tick = 2; tick <= 10; ++tick)
        h.Tick();
    EXPECT_EQ(h.Terminal.Parts().Pumping.BreakClock(), 100);
    EXPECT_EQ(h.Port.Breaks.size(), 1u);
    h.Tick();
    EXPECT_EQ(h.Port.Breaks, (std::vector<bool>{true, false}));
    EXPECT_EQ(h.Terminal.Parts().Pumping.BreakClock(), -1);
}

TEST(Pump, BreakOnAClosedLineStillRunsOut)
{
    SessionHarness h(false);
    StartBreak(h);
    // Ten ticks of holding and one to end it, as on an open line, but the port is never asked to
    // switch a break.
    for (int tick = 0; tick < 11; ++tick)
        h.Tick();
    EXPECT_EQ(h.Terminal.Parts().Pumping.BreakClock(), -1);
    EXPECT_TRUE(h.Port.Breaks.empty());
}

} // namespace
