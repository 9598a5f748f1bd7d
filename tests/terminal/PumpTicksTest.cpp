// When the window's status and pump ticks are due, for each state of the
// session, on the fake clock.
#include "support/SessionHarness.h"
#include "terminal/StatusLine.h"
#include "terminal/TimerArming.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

namespace {

// An empty optional means the tick is not wanted at all, which differs from 0, a tick due at once.
const std::optional<std::uint32_t> None;

void StartBreak(SessionHarness& h) { h.Terminal.KeyUp(VirtualKey::B, AltModifier); }

// Connected with --reconnect; the device then goes away.
void LoseTheLine(SessionHarness& h)
{
    // Needs a harness that starts disconnected, as it connects by itself. Reconnecting has to be
    // on before the line fails, or there would be no wait for the port. The read failure is taken
    // back after one tick, so a line reopened later can read again.
    h.Terminal.EnableReconnect();
    h.Connect();
    h.Port.DevicePresent = false;
    h.Port.Failures[PortStep::Read] = PortStatus::Failure(5, "Input/output error");
    h.Tick();
    h.Port.Failures.erase(PortStep::Read);
}

// A tenth's showing, the labels' own, and a line 2 ms after it.
void LineJustAfterTheLabelsOwnShowing(SessionHarness& h)
{
    // Counted from the call, the showings fall at 0 and 100 ms and the line at 102 ms. No status
    // tick follows, so the caller reads the plan while the line is still unshown.
    h.Terminal.StatusTick();
    h.Platform.Advance(100);
    h.Terminal.StatusTick();
    h.Platform.Advance(2);
    h.Port.Incoming.emplace_back("x");
    h.Received();
}

// One state of the session and the ticks it should ask for. Arrange must leave the clock at the
// moment the plan is read, since both due times count in milliseconds from then.
struct DueCase {
    friend void PrintTo(const DueCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    bool Connected;
    // What happens; the window shows the status where the case says.
    std::function<void(SessionHarness&)> Arrange;
    std::optional<std::uint32_t> Status;
    std::optional<std::uint32_t> Pump;
};

class PumpTicksDue : public ::testing::TestWithParam<DueCase> {};

TEST_P(PumpTicksDue, InEachState)
{
    SessionHarness h(GetParam().Connected);
    GetParam().Arrange(h);
    const TickPlan due = h.Terminal.TicksWanted();
    EXPECT_EQ(due.Status, GetParam().Status);
    EXPECT_EQ(due.Pump, GetParam().Pump);
}

INSTANTIATE_TEST_SUITE_P(Cases, PumpTicksDue, ::testing::Values(
    DueCase{"AtTheStart", true, [](SessionHarness&) {}, 0, None},
    DueCase{"InTheFirstSecondAtTheNextTenth", true, [](SessionHarness& h) {
        // The tenths count below a second too: at 234 ms the next one is at 300 ms, 66 ms on.
        h.Platform.Advance(234);
        h.Terminal.StatusTick();
    }, 66, None},
    DueCase{"WhatHappenedAFrameAfterTheLastShowing", true, [](SessionHarness& h) {
        // Shown at 0 and changed at 5 ms, the window waits for the rest of the frame counted from
        // the last showing, not for a full frame from the byte.
        h.Terminal.StatusTick();
        h.Platform.Advance(5);
        h.Port.Incoming.emplace_back("x");
        h.Received();
    }, Pump::FrameIntervalMs - 5, None},
    DueCase{"AShowingThatCameLateKeepsTheFramesPace", true, [](SessionHarness& h) {
        // This showing comes 3 ms after its frame was up. The next frame still counts from when it
        // was due, so "x" waits until two intervals after the first showing, FrameIntervalMs - 3
        // from now.
        h.Terminal.StatusTick();
        h.Platform.Advance(Pump::FrameIntervalMs + 3);
        h.Port.Incoming.emplace_back("w");
        h.Received();
        h.Terminal.StatusTick();
        h.Port.Incoming.emplace_back("x");
        h.Received();
    }, Pump::FrameIntervalMs - 3, None},
    // A line a second lands a moment after the tick that showed a whole
    // second: shown in the wake it came with.
    DueCase{"WhatHappenedJustAfterTheLabelsOwnShowingShowsAtOnce", true, LineJustAfterTheLabelsOwnShowing, 0, None},
    DueCase{"ThenTheFramesPaceHoldsAgain", true, [](SessionHarness& h) {
        // The showing at 102 ms uses up the at-once exception: "y" at 107 ms waits out the frame
        // begun at 102.
        LineJustAfterTheLabelsOwnShowing(h);
        h.Terminal.StatusTick();
        h.Platform.Advance(5);
        h.Port.Incoming.emplace_back("y");
        h.Received();
    }, Pump::FrameIntervalMs - 5, None},
    DueCase{"PastTheFirstSecondAtTheNextTenth", true, [](SessionHarness& h) {
        h.Platform.Advance(1234);
        h.Terminal.StatusTick();
    }, 66, None},
    DueCase{"TheLastTenthGivesWayToAMinuteAMillisecondEarly", true, [](SessionHarness& h) {
        // The next tenth would be at 61000 ms, 50 ms on, but the label turns to >1min at 60999, so
        // the tick is due in 49.
        h.Platform.Advance(60950);
        h.Terminal.StatusTick();
    }, 49, None},
    DueCase{"ConnectedOnceBothTimesShowAMinute", true, [](SessionHarness& h) {
        h.Platform.Advance(60999);
        h.Terminal.StatusTick();
    }, None, None},
    DueCase{"ConnectedTheTimeSinceTheLastByteCounts", true, [](SessionHarness& h) {
        // At 61050 ms the key time has settled, while the byte is 2050 ms old and its label
        // changes at 2100, in 50 ms.
        h.Platform.Advance(59000);
        h.DeviceSends("x");
        h.Platform.Advance(2050);
        h.Terminal.StatusTick();
    }, 50, None},
    DueCase{"DisconnectedTheTimeSinceTheLastByteIsHidden", true, [](SessionHarness& h) {
        h.Platform.Advance(59000);
        h.DeviceSends("x");
        h.Platform.Advance(2050);
        h.Terminal.Disconnect();
        h.Terminal.StatusTick();
    }, None, None},
    DueCase{"DisconnectedTheTimeSinceTheLastKeyCounts", false, [](SessionHarness& h) {
        h.Platform.Advance(1234);
        h.Terminal.StatusTick();
    }, 66, None},
    DueCase{"WaitingForALostPortOnlyItsChecks", false, [](SessionHarness& h) {
        // The first look for the port comes CheckIntervalMs after the loss, and 120 ms of that
        // have gone. The time labels ask for no status tick during the wait.
        LoseTheLine(h);
        h.Platform.Advance(120);
        h.Terminal.StatusTick();
    }, None, ReconnectWatch::CheckIntervalMs - 120},
    DueCase{"APasteUnderWay", true, [](SessionHarness& h) {
        h.Terminal.PasteClipboardText("one\rtwo\r");
        h.Terminal.StatusTick();
    }, Pump::FrameIntervalMs, Pump::PumpIntervalMs},
    DueCase{"ABreakUnderWay", false, [](SessionHarness& h) {
        // The harness is disconnected here: a break needs the pump even without an open line.
        StartBreak(h);
        h.Platform.Advance(Pump::FrameIntervalMs);
        h.Terminal.StatusTick();
    }, Pump::FrameIntervalMs, Pump::PumpIntervalMs},
    DueCase{"OutputTheDeviceHasNotTakenYet", true, [](SessionHarness& h) {
        h.Port.Queued = 1;
        h.Terminal.StatusTick();
    }, Pump::FrameIntervalMs, Pump::PumpIntervalMs},
    DueCase{"AReceiveCutShortByItsBudget", true, [](SessionHarness& h) {
        // Reading moves the clock on by the whole receive budget, so the first read uses it up and
        // "y" stays behind for the next pump tick.
        h.Port.OnRead = [&h] { h.Platform.Advance(Pump::ReceiveBudgetMs); };
        h.Port.Incoming.emplace_back("x");
        h.Port.Incoming.emplace_back("y");
        h.Received();
        h.Terminal.StatusTick();
    }, Pump::FrameIntervalMs, Pump::PumpIntervalMs},
    DueCase{"AReceiveHeldBackByOutputWaitsATick", true, [](SessionHarness& h) {
        // One byte over the limit of queued output holds the receive back, so "x" is left in the
        // port and a pump tick has to fetch it later.
        h.Port.Queued = Pump::MaxQueuedOutputBytes + 1;
        h.Port.Incoming.emplace_back("x");
        h.Received();
        h.Terminal.StatusTick();
    }, Pump::FrameIntervalMs, Pump::PumpIntervalMs},
    DueCase{"AKeyAtRest", true, [](SessionHarness& h) {
        h.Platform.Advance(61000);
        h.Terminal.StatusTick();
        h.Platform.Advance(100);
        h.Terminal.KeyPress('a');
    }, 0, None},
    DueCase{"TheWheelAtRest", true, [](SessionHarness& h) {
        h.Platform.Advance(61000);
        h.Terminal.StatusTick();
        h.Platform.Advance(100);
        h.Terminal.Wheel(120, false);
    }, 0, None},
    DueCase{"BytesAtRest", true, [](SessionHarness& h) {
        h.Platform.Advance(61000);
        h.Terminal.StatusTick();
        // Only 3 ms have passed since the last showing, so even a session at rest waits out the
        // frame.
        h.Platform.Advance(3);
        h.Port.Incoming.emplace_back("news");
        h.Received();
    }, Pump::FrameIntervalMs - 3, None}),
    [](const ::testing::TestParamInfo<DueCase>& info) { return std::string(info.param.Name); });

// The window's part, with its two repeating timers armed by its own rule
// (ArmTimer) after every tick, the status tick showing the labels.
struct WindowOnTheFakeClock : SessionHarness {
    using SessionHarness::SessionHarness;

    // A repeating timer on the fake clock. NextAt is an absolute time and means something only
    // while Active; whoever handles a firing must move it on by Interval, or the timer stays due.
    struct Timer {
        bool Active = false;
        int Interval = 0;
        std::uint32_t NextAt = 0;

        bool Due(std::uint32_t now) const { return Active && NextAt <= now; }
        void Follow(std::optional<std::uint32_t> dueIn, bool justFired, std::uint32_t now)
        {
            // NextAt - now is unsigned, so an active timer must not be overdue here; RunUntil
            // keeps to this by moving NextAt on before it arms.
            const TimerNow state{Active, Interval, Active ? static_cast<int>(NextAt - now) : 0};
            switch (ArmTimer(state, dueIn, justFired)) {
            case TimerChange::Stop:
                Active = false;
                break;
            case TimerChange::Start:
                Active = true;
                // Start has to come with a value in dueIn, which is dereferenced here. The beat of
                // a timer already running is replaced by one counted from now.
                Interval = static_cast<int>(*dueIn);
                NextAt = now + *dueIn;
                break;
            case TimerChange::Leave:
                break;
            }
        }
    };

    Timer StatusTimer;
    Timer PumpTimer;
    StatusLine Shown;
    std::uint32_t ShownAt = 0;
    int StatusTicks = 0;
    int PumpTicks = 0;
    // The blink, as the window runs it beside the status ticks.
    std::optional<std::uint32_t> BlinkAt;
    std::vector<std::uint32_t> Blinks;
    int BlinkWakes = 0;   // blinks that went off on their own timer

    // One plan serves both timers. Only the one passed as fired counts as just fired; the null
    // default is for arming outside a tick.
    void Arm(const Timer* fired = nullptr)
    {
        const TickPlan due = Terminal.TicksWanted();
        StatusTimer.Follow(due.Status, fired == &StatusTimer, Platform.Now);
        PumpTimer.Follow(due.Pump, fired == &PumpTimer, Platform.Now);
    }

    // Runs the window millisecond by millisecond until `end`, calling
    // `check` after each millisecond's ticks.
    void RunUntil(std::uint32_t end, const std::function<void()>& check = {})
    {
        // Picks up whatever the test did to the session since the last run, as nothing else arms
        // the timers between runs.
        Arm();
        // `end` is exclusive: a tick due at `end` waits for the next run, which is why callers add
        // 1 when they want it included.
        for (; Platform.Now < end; Platform.Advance(1)) {
            if (PumpTimer.Due(Platform.Now)) {
                // The next firing is set before the timer is armed again, so a Leave from ArmTimer
                // keeps the beat.
                PumpTimer.NextAt += static_cast<std::uint32_t>(PumpTimer.Interval);
                ++PumpTicks;
                Tick();
                Arm(&PumpTimer);
            }
            // The status timer is looked at after the pump, so a showing that the pump tick makes
            // due at once happens in the same millisecond.
            if (StatusTimer.Due(Platform.Now)) {
                StatusTimer.NextAt += static_cast<std::uint32_t>(StatusTimer.Interval);
                ++StatusTicks;
                Shown = ReadStatusLine(Terminal.StatusTick());
                ShownAt = Platform.Now;
                Arm(&StatusTimer);
                if (BlinkAt) {
                    const std::uint32_t dueIn = *BlinkAt > Platform.Now ? *BlinkAt - Platform.Now : 0;
                    // The plan is read after the showing, so it names the next status tick. An
                    // overdue blink goes in as 0, which keeps the unsigned subtraction above from
                    // wrapping.
                    const CursorBlink::AtTick blink = CursorBlink::AtStatusTick(dueIn, Terminal.TicksWanted().Status);
                    if (blink.BlinkNow)
                        Blinks.push_back(Platform.Now);
                    BlinkAt = Platform.Now + blink.TimerIn;
                }
            }
            if (BlinkAt && *BlinkAt <= Platform.Now) {
                Blinks.push_back(Platform.Now);
                ++BlinkWakes;
                BlinkAt = Platform.Now + CursorBlink::IntervalMs;
            }
            if (check)
                check();
        }
    }
};

TEST(PumpTicks, TheTimeLabelsCountInPhaseOneTickATenth)
{
    WindowOnTheFakeClock w;
    w.Platform.Advance(450);
    w.DeviceSends("x");   // the two times change 50 ms apart
    // The byte came at 450 ms, so at 1500 ms its time is 1050 ms and both labels are past their
    // first second. The count starts there, with the byte's label at 01.0s.
    w.RunUntil(1501);
    const int ticksBefore = w.StatusTicks;
    int changes = 0;
    StatusLine before = ReadStatusLine(w.Terminal.State());
    w.RunUntil(62000, [&] {
        const StatusLine now = ReadStatusLine(w.Terminal.State());
        changes += now.RxTimeText == before.RxTimeText ? 0 : 1;
        before = now;
        // The later event's time is never behind by more than the frame the
        // last showing began; the other shows with it, at most a tenth late.
        ASSERT_TRUE(w.Shown.RxTimeText == now.RxTimeText || w.Platform.Now - w.ShownAt < Pump::FrameIntervalMs)
            << w.Platform.Now;
        ASSERT_TRUE(w.Shown.KeyTimeText == now.KeyTimeText || w.Platform.Now - w.ShownAt < 100) << w.Platform.Now;
    });
    // The time since the byte from 01.1s to 60.9s and then >1min: one tick
    // each, the key's changes shown with them.
    EXPECT_EQ(changes, 599 + 1);
    EXPECT_EQ(w.StatusTicks - ticksBefore, changes);
    EXPECT_EQ(w.PumpTicks, 0);
    EXPECT_EQ(w.Shown.RxTimeText, ">1min");
    EXPECT_EQ(w.Shown.KeyTimeText, ">1min");
    // A default TickPlan has both ticks empty: nothing is left to wake the window.
    EXPECT_EQ(w.Terminal.TicksWanted(), TickPlan{});
}

TEST(PumpTicks, InTheFirstSecondTheMillisecondsShowAtTheTenths)
{
    WindowOnTheFakeClock w;
    const std::uint32_t start = w.Platform.Now;
    // Ticks fall at 0, 100 and so on up to 900 ms, ten in all. The one at 1000 is left out because
    // the end is exclusive, and the next run picks it up.
    w.RunUntil(start + 1000);
    EXPECT_EQ(w.StatusTicks, 10);
    EXPECT_EQ(w.Shown.KeyTimeText, "900ms");
    EXPECT_EQ(w.PumpTicks, 0);
    w.RunUntil(start + 1001);
    EXPECT_EQ(w.Shown.KeyTimeText, "01.0s");
}

TEST(PumpTicks, WhileTheLabelsCountTheBlinkSharesTheirWakes)
{
    WindowOnTheFakeClock w;
    // The first blink would fall at 500 ms, while the byte at 230 puts its tenths at 430, 530 and
    // so on: the blink has to move by 30 ms to meet them.
    w.BlinkAt = w.Platform.Now + CursorBlink::IntervalMs;
    w.Platform.Advance(230);
    w.DeviceSends("x");   // the tenths now fall 230 ms off the blinks
    const std::uint32_t received = w.Platform.Now;
    w.RunUntil(received + 60000);
    // Every blink a half second after the one before, give or take the
    // half tenth it moves by to meet a tick, and one at most on its own
    // before they meet.
    ASSERT_GT(w.Blinks.size(), 100u);
    for (std::size_t blink = 1; blink < w.Blinks.size(); ++blink) {
        const std::uint32_t gap = w.Blinks[blink] - w.Blinks[blink - 1];
        EXPECT_LE(gap, CursorBlink::IntervalMs + CursorBlink::ShareWithinMs) << blink;
        EXPECT_GE(gap, CursorBlink::IntervalMs - CursorBlink::ShareWithinMs) << blink;
    }
    EXPECT_LE(w.BlinkWakes, 1);
    // Once the labels rest, the blink wakes by itself, every half second.
    w.RunUntil(received + 62000);
    ASSERT_EQ(w.Terminal.TicksWanted(), TickPlan{});
    // With the labels at rest no status tick can take a blink over, so 5000 ms hold exactly ten
    // wakes of 500 ms, wherever the run starts.
    const int restingFrom = w.BlinkWakes;
    w.RunUntil(w.Platform.Now + 5000);
    EXPECT_EQ(w.BlinkWakes - restingFrom, 10);
}

TEST(PumpTicks, AWaitForALostPortTicksOncePerCheck)
{
    WindowOnTheFakeClock w(false);
    LoseTheLine(w);
    // PumpTicks counts only what RunUntil fires, so the tick that lost the line is not among the
    // ten. The extra millisecond at the end takes in the tenth check.
    const std::uint32_t lost = w.Platform.Now;
    w.RunUntil(lost + 10 * ReconnectWatch::CheckIntervalMs + 1);
    EXPECT_EQ(w.PumpTicks, 10);
    EXPECT_EQ(w.Port.ExistsAsked.size(), 10u);
    EXPECT_EQ(w.StatusTicks, 1);   // the wait shown; its labels do not change by themselves
    w.Port.DevicePresent = true;
    w.RunUntil(lost + 11 * ReconnectWatch::CheckIntervalMs + 1);
    EXPECT_TRUE(w.Terminal.Parts().Link.Connected());
    EXPECT_EQ(w.StatusTicks, 2);   // the line back shown
    EXPECT_TRUE(w.Shown.RxTimeVisible);
}

TEST(PumpTicks, APasteGoesOutOneLineAPumpTickThenTheTicksStop)
{
    WindowOnTheFakeClock w;
    w.Platform.Advance(61000);
    w.RunUntil(61010);
    ASSERT_EQ(w.Terminal.TicksWanted(), TickPlan{});
    w.Terminal.PasteClipboardText("1\r2\r3\r4\r5\r");
    // Each pump tick sends one line with its \r, so five lines need five intervals, and the run
    // ends one millisecond past the last of them.
    w.RunUntil(61010 + 5 * Pump::PumpIntervalMs + 1);
    EXPECT_EQ(w.Port.Written, "1\r2\r3\r4\r5\r");
    EXPECT_EQ(w.PumpTicks, 5);
    w.RunUntil(62000);
    EXPECT_EQ(w.PumpTicks, 5);
    EXPECT_FALSE(w.Shown.PasteVisible);
    EXPECT_EQ(w.Terminal.TicksWanted(), TickPlan{});
}

TEST(PumpTicks, ABreakKeepsThePumpTickingUntilItEnds)
{
    WindowOnTheFakeClock w;
    w.Platform.Advance(61000);
    // The break is counted in pump ticks, not in time, so moving the clock on by a minute without
    // ticks leaves it under way.
    StartBreak(w);
    w.Platform.Advance(61000);   // the key's own time label has settled again
    w.RunUntil(w.Platform.Now + 1000);
    EXPECT_EQ(w.Port.Breaks, (std::vector<bool>{true, false}));
    EXPECT_EQ(w.PumpTicks, Pump::BreakTicks + 1);
    EXPECT_EQ(w.Terminal.TicksWanted(), TickPlan{});
}

// A session at rest: connected, both times past a minute, all shown.
struct SessionAtRest : SessionHarness {
    SessionAtRest()
    {
        // Both times are past a minute, so no label counts. The full frame after the showing
        // matters too: without it the next event would wait out the frame rather than be due at
        // once.
        Platform.Advance(61000);
        Terminal.StatusTick();
        Platform.Advance(Pump::FrameIntervalMs);
    }
};

struct WakeCase {
    friend void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::function<void(SessionHarness&)> Act;
    bool LeavesWorkForThePump;
};

class PumpTicksWake : public ::testing::TestWithParam<WakeCase> {};

TEST_P(PumpTicksWake, WhateverHappensIsShownAtOnceAndWhatIsUnderWayKeepsThePump)
{
    SessionAtRest h;
    ASSERT_EQ(h.Terminal.TicksWanted(), TickPlan{});
    GetParam().Act(h);
    // First the event must ask for a showing at once. The pump is judged only after that showing,
    // so what remains is work and not display.
    EXPECT_EQ(h.Terminal.TicksWanted().Status, 0u);
    h.Terminal.StatusTick();
    EXPECT_EQ(h.Terminal.TicksWanted().Pump.has_value(), GetParam().LeavesWorkForThePump);
}

// Only the break and the paste outlast their call. The ENQ, byte 0x05, is answered within
// Received, and a cancel asks for a showing even with no paste under way.
INSTANTIATE_TEST_SUITE_P(Cases, PumpTicksWake, ::testing::Values(
    WakeCase{"BytesFromTheDevice", [](SessionHarness& h) {
        h.Port.Incoming.emplace_back("news");
        h.Received();
    }, false},
    WakeCase{"AKey", [](SessionHarness& h) { h.Terminal.KeyPress('a'); }, false},
    WakeCase{"AnEnqAnsweredAtOnce", [](SessionHarness& h) {
        h.Port.Incoming.emplace_back("\x05");
        h.Received();
    }, false},
    WakeCase{"ABreak", [](SessionHarness& h) { StartBreak(h); }, true},
    WakeCase{"APaste", [](SessionHarness& h) { h.Terminal.PasteClipboardText("line\r"); }, true},
    WakeCase{"TheWheel", [](SessionHarness& h) { h.Terminal.Wheel(120, false); }, false},
    WakeCase{"ACancelledPaste", [](SessionHarness& h) { h.Terminal.CancelPaste(); }, false},
    WakeCase{"Disconnecting", [](SessionHarness& h) { h.Toggle(); }, false}),
    [](const ::testing::TestParamInfo<WakeCase>& info) { return std::string(info.param.Name); });

} // namespace
