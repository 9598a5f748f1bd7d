// When the window's status and pump ticks may rest, and what wakes them.
#include "support/SessionHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// A connected session whose times have passed the minute after which the
// status line no longer changes by itself.
struct SettledSession : SessionHarness {
    SettledSession() { Platform.Advance(61000); }

    // What the window does after each status refresh.
    bool RestsAfterARefresh()
    {
        Terminal.RestIfIdle();
        return !Terminal.TicksWanted();
    }
};

TEST(PumpRest, OnlyOnceTheTimeLabelsCanNoLongerChange)
{
    SessionHarness h;
    EXPECT_TRUE(h.Terminal.TicksWanted());
    h.Platform.Advance(60998);
    h.Terminal.RestIfIdle();
    EXPECT_TRUE(h.Terminal.TicksWanted());   // ">1min" is still to come
    h.Platform.Advance(1);
    h.Terminal.RestIfIdle();
    EXPECT_FALSE(h.Terminal.TicksWanted());
}

struct WakeCase {
    friend void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::function<void(SessionHarness&)> Act;
    bool StaysAwakeAfterARefresh;   // it left work for the ticks
};

class PumpWake : public ::testing::TestWithParam<WakeCase> {};

TEST_P(PumpWake, EverythingThatGivesTheTicksWorkWakesThem)
{
    SettledSession h;
    ASSERT_TRUE(h.RestsAfterARefresh());
    GetParam().Act(h);
    EXPECT_TRUE(h.Terminal.TicksWanted());
    EXPECT_EQ(h.RestsAfterARefresh(), !GetParam().StaysAwakeAfterARefresh);
}

INSTANTIATE_TEST_SUITE_P(Cases, PumpWake, ::testing::Values(
    WakeCase{"BytesFromTheDevice", [](SessionHarness& h) {
        h.Port.Incoming.emplace_back("news");
        h.Terminal.Received();
    }, true},
    WakeCase{"AKey", [](SessionHarness& h) { h.Terminal.KeyPress('a'); }, true},
    WakeCase{"ABreak", [](SessionHarness& h) { h.Terminal.KeyUp(VirtualKey::B, AltModifier); }, true},
    WakeCase{"APaste", [](SessionHarness& h) { h.Terminal.PasteClipboardText("line\r"); }, true},
    WakeCase{"TheWheel", [](SessionHarness& h) { h.Terminal.Wheel(120, false); }, false},
    WakeCase{"ACancelledPaste", [](SessionHarness& h) { h.Terminal.CancelPaste(); }, false},
    WakeCase{"Disconnecting", [](SessionHarness& h) {
        h.Terminal.ToggleConnection([](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    }, false}),
    [](const ::testing::TestParamInfo<WakeCase>& info) { return std::string(info.param.Name); });

TEST(PumpRest, APasteKeepsTheTicksUntilItsLastLineHasGone)
{
    SettledSession h;
    h.Terminal.PasteClipboardText("one\rtwo\r");
    for (int tick = 0; tick < 2; ++tick) {
        EXPECT_FALSE(h.RestsAfterARefresh());
        h.QuietTicks(2);
    }
    EXPECT_EQ(h.Port.Written, "one\rtwo\r");
    EXPECT_TRUE(h.RestsAfterARefresh());
}

TEST(PumpRest, ABreakKeepsTheTicksUntilItEnds)
{
    SettledSession h;
    h.Terminal.KeyUp(VirtualKey::B, AltModifier);
    h.Platform.Advance(61000);   // the key's own time label has settled again
    for (int tick = 0; tick <= Pump::BreakTicks; ++tick) {
        EXPECT_FALSE(h.RestsAfterARefresh());
        h.QuietTicks(1);
    }
    EXPECT_EQ(h.Port.Breaks, (std::vector<bool>{true, false}));
    EXPECT_TRUE(h.RestsAfterARefresh());
}

} // namespace
