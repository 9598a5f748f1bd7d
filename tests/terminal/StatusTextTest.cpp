/*
 * Formats elapsed times, padded numbers and counters for the status line. The announced moment of
 * the next change is checked against the text itself, so ElapsedTime and ElapsedTimeTenthIn have
 * to be altered together.
 */
#include "services/PlatformServices.h"
#include "terminal/StatusText.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusText, ElapsedTimeSteps)
{
    // Tenths are cut, not rounded: 1999 stays 01.9s. The seconds run on past 60 until 60999.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "000ms"},      {7, "007ms"},       {999, "999ms"},   {1000, "01.0s"},         {1999, "01.9s"},
        {12345, "12.3s"},  {59999, "59.9s"},   {60000, "60.0s"}, {60998, "60.9s"},        {60999, ">1min"},
        {4294967295u, ">1min"},
    };
    for (auto [ms, text] : cases)
        EXPECT_EQ(StatusText::ElapsedTime(ms), text) << ms;
}

TEST(StatusText, ElapsedTimeChangesExactlyAtTheTenthsFromTheFirstSecondOn)
{
    // Every step of the text is announced, none is missed, and none comes early.
    for (std::uint64_t ms = 1000; ms < StatusText::ElapsedTimeFinalMs; ++ms) {
        const auto tenthIn = StatusText::ElapsedTimeTenthIn(ms);
        ASSERT_TRUE(tenthIn.has_value()) << ms;
        EXPECT_NE(StatusText::ElapsedTime(ms + *tenthIn), StatusText::ElapsedTime(ms)) << ms;
        EXPECT_EQ(StatusText::ElapsedTime(ms + *tenthIn - 1), StatusText::ElapsedTime(ms)) << ms;
    }
    // In the first second the milliseconds show at the tenths, and the last one leads to the seconds.
    for (std::uint64_t ms = 0; ms < 1000; ++ms)
        EXPECT_EQ(StatusText::ElapsedTimeTenthIn(ms), 100 - ms % 100) << ms;
    EXPECT_EQ(StatusText::ElapsedTime(999 + *StatusText::ElapsedTimeTenthIn(999)), "01.0s");
    EXPECT_EQ(StatusText::ElapsedTimeTenthIn(1000), 100u);
    // 49 and not 50, because the text turns to >1min at 60999, one millisecond before the full
    // tenth.
    EXPECT_EQ(StatusText::ElapsedTimeTenthIn(60950), 49u);
    EXPECT_EQ(StatusText::ElapsedTimeTenthIn(StatusText::ElapsedTimeFinalMs), std::nullopt);
    EXPECT_EQ(StatusText::ElapsedTimeTenthIn(4294967295u), std::nullopt);
}

TEST(StatusText, ElapsedMsAcrossTheTickWrap)
{
    // 296 ms lead up to the wrap at 4294967296 and 500 follow it, 796 together.
    EXPECT_EQ(ElapsedMs(500, 4294967000u), 796u);
    EXPECT_EQ(StatusText::ElapsedTime(ElapsedMs(500, 4294967000u)), "796ms");
    EXPECT_EQ(ElapsedMs(10, 10), 0u);
    // A reading just before the start comes out as almost a full turn, not as a negative number.
    EXPECT_EQ(ElapsedMs(9, 10), 4294967295u);
}

TEST(StatusText, PaddedNumbersAndCounters)
{
    EXPECT_EQ(StatusText::Padded(7, 3), "007");
    EXPECT_EQ(StatusText::Padded(255, 3), "255");
    EXPECT_EQ(StatusText::Padded(81, 2), "81");
    EXPECT_EQ(StatusText::Padded(1234, 2), "1234");
    // The width counts digits; the sign is added in front.
    EXPECT_EQ(StatusText::Padded(-5, 3), "-005");
    EXPECT_EQ(StatusText::PasteCounter(10, 1), "[000009]");
    // The difference is held between 0 and 999999, so the counter keeps its six digits.
    EXPECT_EQ(StatusText::PasteCounter(5000000, 1), "[999999]");
    EXPECT_EQ(StatusText::PasteCounter(3, 9), "[000000]");
    EXPECT_EQ(StatusText::MousePosition(-3, 250), "(-3,250)");
}

} // namespace
