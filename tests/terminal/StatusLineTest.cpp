/*
 * Reads the status line out of the terminal's state and works out when it next needs drawing.
 * ReadStatusLine turns one state into texts and visibility flags, and StatusLineDueIn gives the
 * milliseconds until a time on show changes, or nothing once the times rest. CursorBlink decides
 * from its own phase and the cursor's moves whether the cursor shows, and can join its ticks to
 * those of the status line. Time is moved with Platform.Advance, so the expected values are exact
 * to the millisecond.
 */
#include "support/SessionHarness.h"
#include "terminal/StatusLine.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusLine, ShowsTheSessionState)
{
    SessionHarness h;
    h.Terminal.KeyPress(65);
    h.Terminal.PasteClipboardText("0123456789");
    // The tab takes the cursor from column 1 to 9 and the two letters take it to 11; the last
    // byte, b, is 98.
    h.DeviceSends("\tab");
    h.Platform.Advance(1234);
    const StatusLine status = ReadStatusLine(h.Terminal.State());
    EXPECT_EQ(status.LastCharText, "098");
    EXPECT_EQ(status.RowText, "row=01");
    EXPECT_EQ(status.ColText, "col=11");
    EXPECT_EQ(status.KeyText, "key=065");
    EXPECT_EQ(status.RxTimeText, "01.2s");
    // One of the ten pasted characters has gone by now, which leaves nine.
    EXPECT_EQ(status.PasteText, "[000009]");
    EXPECT_TRUE(status.RxTimeVisible);
    EXPECT_TRUE(status.RunningVisible);
    EXPECT_FALSE(status.LoggingVisible);
    EXPECT_TRUE(status.PasteVisible);
    EXPECT_TRUE(status.CursorOnGrid);
}

TEST(StatusLine, PendingWrapColumnShowsButKeepsTheCursorLabel)
{
    SessionHarness h(false);
    h.DeviceSends("");
    h.Terminal.Feed(std::string(80, 'x'));
    const StatusLine status = ReadStatusLine(h.Terminal.State());
    // The eightieth character fills the row without wrapping yet, so the cursor stands one column
    // past the grid until the next character comes.
    EXPECT_EQ(status.ColText, "col=81");
    EXPECT_FALSE(status.CursorOnGrid);
    EXPECT_FALSE(status.RxTimeVisible);
    EXPECT_FALSE(status.PasteVisible);
}

TEST(StatusLine, ChangesByItselfUntilBothTimesShowAMinute)
{
    SessionHarness h;
    h.Platform.Advance(60998);
    // 60998 ms still reads 60.9s, and one millisecond later the text becomes >1min, which is its
    // last.
    EXPECT_EQ(StatusLineDueIn(h.Terminal.State()), 1u);
    h.Platform.Advance(1);
    EXPECT_EQ(StatusLineDueIn(h.Terminal.State()), std::nullopt);
    h.Terminal.KeyPress('k');
    EXPECT_EQ(StatusLineDueIn(h.Terminal.State()), 100u);   // the milliseconds show at the tenths
    // Brings the key's time to its final text, so that from here on the byte's time alone decides.
    h.Platform.Advance(60999);
    h.DeviceSends("x");
    h.Platform.Advance(1050);
    EXPECT_EQ(StatusLineDueIn(h.Terminal.State()), 50u);
    // 1050 and 59949 make 60999, where the byte's time comes to rest as well.
    h.Platform.Advance(59949);
    EXPECT_EQ(StatusLineDueIn(h.Terminal.State()), std::nullopt);
}

// One wake a tenth for both: at the tenths since the later event, the other
// label showing its own time with it.
TEST(StatusLine, BothTimesAreDueInPhaseWithTheLaterEvent)
{
    SessionHarness h;
    h.Terminal.KeyPress('k');
    h.Platform.Advance(1230);
    h.DeviceSends("x");
    h.Platform.Advance(40);   // 040ms since the byte, 01.2s since the key
    // Counted from the byte, 40 ms ago. The key's own next tenth, at 1300 ms, would be only 30 ms
    // away.
    EXPECT_EQ(StatusLineDueIn(h.Terminal.State()), 60u);
    h.Platform.Advance(60);
    EXPECT_EQ(StatusLineDueIn(h.Terminal.State()), 100u);
    EXPECT_EQ(ReadStatusLine(h.Terminal.State()).RxTimeText, "100ms");
    EXPECT_EQ(ReadStatusLine(h.Terminal.State()).KeyTimeText, "01.3s");
    h.Platform.Advance(905);   // 01.0s since the byte, exactly on its tenth
    // 100 and 905 make 1005 ms since the byte, which leaves 95 to 1100.
    EXPECT_EQ(StatusLineDueIn(h.Terminal.State()), 95u);
    // A key now leads, and the byte's time follows its tenths.
    h.Terminal.KeyPress('j');
    h.Platform.Advance(10);
    // Counted from the new key, 10 ms ago; the byte's time stands at 1015 ms and would be due in
    // 85.
    EXPECT_EQ(StatusLineDueIn(h.Terminal.State()), 90u);
}

TEST(StatusLine, OnlyTheTimesThatShowChangeIt)
{
    SessionHarness h;
    h.Platform.Advance(59000);
    h.DeviceSends("x");
    h.Platform.Advance(2020);   // the key's time shows >1min, the byte's 02.0s
    EXPECT_EQ(StatusLineDueIn(h.Terminal.State()), 80u);
    h.Terminal.Disconnect();   // and is hidden
    EXPECT_EQ(StatusLineDueIn(h.Terminal.State()), std::nullopt);

    SessionHarness waiting(false);
    waiting.Terminal.EnableReconnect();
    waiting.Port.DevicePresent = false;
    waiting.Port.Failures[PortStep::Open] = PortStatus::Failure(2, "No such file or directory");
    ASSERT_EQ(waiting.Terminal.ConnectOrWait("ttyACM0:57600").What, Outcome::Kind::Waiting);
    waiting.Platform.Advance(1234);   // the failure is shown in place of the key's time
    // A key's time of 1234 ms, if it were on show, would be due in 66.
    EXPECT_EQ(StatusLineDueIn(waiting.Terminal.State()), std::nullopt);
}

TEST(CursorBlink, ShowsEveryOtherTickUnlessTheCursorMoved)
{
    SessionHarness h(false);
    CursorBlink blink;
    EXPECT_TRUE(blink.Tick(h.Terminal.TakeCursorMoved()));    // phase 1
    EXPECT_FALSE(blink.Tick(h.Terminal.TakeCursorMoved()));   // phase 0, nothing moved
    EXPECT_TRUE(blink.Tick(h.Terminal.TakeCursorMoved()));
    h.Terminal.Feed("x");
    EXPECT_TRUE(blink.Tick(h.Terminal.TakeCursorMoved()));    // phase 0, but output arrived
    // Taking the flag clears it, so one move keeps the cursor visible for one tick. The phase runs
    // on underneath, which is why the cursor is hidden again two ticks later.
    EXPECT_FALSE(h.Terminal.Parts().Screen.CursorMoved);
    EXPECT_TRUE(blink.Tick(h.Terminal.TakeCursorMoved()));
    EXPECT_FALSE(blink.Tick(h.Terminal.TakeCursorMoved()));
}

TEST(CursorBlink, GoesWithTheStatusTickNearestToIt)
{
    struct Case {
        const char* What;
        std::uint32_t BlinkDueIn;
        // Empty when no label has a change ahead of it.
        std::optional<std::uint32_t> NextTickIn;
        // Whether the blink goes with this tick, and in how many milliseconds it is due after
        // that.
        CursorBlink::AtTick Expected;
    };
    constexpr std::uint32_t Half = CursorBlink::ShareWithinMs;
    // A late blink is put at Half past the next tick, not on it: when that tick comes, the blink
    // is due within Half and goes along. With 60 and 100 the gap is 40, so it waits; with 60 and
    // 120 both gaps are 60, and it keeps its own time.
    const Case cases[] = {
        {"due now", 0, 100, {true, CursorBlink::IntervalMs}},
        {"due within half a tenth: early", Half, 100, {true, CursorBlink::IntervalMs}},
        {"due within half a tenth of the next tick: late", 60, 100, {false, 100 + Half}},
        {"the next tick is as far", 51, 101, {false, 101 + Half}},
        {"between the ticks, far from both", 60, 120, {false, 60}},
        {"after the next tick", 300, 100, {false, 300}},
        {"the labels rest", 300, std::nullopt, {false, 300}},
        {"the labels rest, due soon", 20, std::nullopt, {true, CursorBlink::IntervalMs}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CursorBlink::AtStatusTick(c.BlinkDueIn, c.NextTickIn), c.Expected) << c.What;
}

} // namespace
