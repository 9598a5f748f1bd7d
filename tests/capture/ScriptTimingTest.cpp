/*
 * Checks the text form of script's timing entries in both directions. ReadEntry turns one line,
 * without its line end, into an entry or a fault, never both. AppendEntry and AppendNote add whole
 * lines to a string. Writing takes milliseconds while reading gives microseconds, which the
 * expected numbers here rest on.
 */
#include "capture/ScriptTiming.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

namespace {

using ScriptTiming::Entry;
using ScriptTiming::EntryKind;

// A good line has Read set and leaves Fault at its default, the empty text that ReadEntry gives
// when nothing is wrong.
struct LineCase {
    const char* Line;
    std::optional<Entry> Read;
    const char* Fault = "";
};

TEST(ScriptTiming, ReadsEveryKindOfEntryScriptWritesAndSaysWhatIsWrongWithTheRest)
{
    // Notes and signals keep their delay but count 0 bytes. 18446744073709551616 is one more than
    // 64 bits can hold, so it is refused and not wrapped to 0. A line that begins with a digit is
    // read as the classic format, which is why "0.1x 2" is faulted for its delay and "X 0.1 2" for
    // its kind.
    const LineCase cases[] = {
        {"O 0.012000 42", Entry{EntryKind::Received, 12000, 42}},
        {"I 1.500000 3", Entry{EntryKind::Sent, 1500000, 3}},
        {"H 0.000000 START_TIME 2027-01-04 03:23:06+00:00", Entry{EntryKind::Note, 0, 0}},
        {"S 2.000001 SIGWINCH ROWS=24 COLS=80", Entry{EntryKind::Note, 2000001, 0}},
        {"O 3 7", Entry{EntryKind::Received, 3000000, 7}},
        {"O 0.1234567 1", Entry{EntryKind::Received, 123456, 1}},   // past the microseconds: cut
        {"O 0.0 0", Entry{EntryKind::Received, 0, 0}},
        {"0.010199 2", Entry{EntryKind::Received, 10199, 2}},   // the classic format
        {"", std::nullopt, "no entry of script's timing (O, I, H or S, then the delay)"},
        {"X 0.1 2", std::nullopt, "no entry of script's timing (O, I, H or S, then the delay)"},
        {"o 0.1 2", std::nullopt, "no entry of script's timing (O, I, H or S, then the delay)"},
        {"O", std::nullopt, "no delay"},
        {"O 0.1", std::nullopt, "no byte count"},
        {"O -0.1 2", std::nullopt, "the delay is not a number of seconds"},
        {"O 1e3 2", std::nullopt, "the delay is not a number of seconds"},
        {"O 0. 2", std::nullopt, "the delay is not a number of seconds"},
        {"O .5 2", std::nullopt, "the delay is not a number of seconds"},
        {"O 1234567890123 2", std::nullopt, "the delay is not a number of seconds"},
        {"O 0.1 2x", std::nullopt, "the byte count is not a number"},
        {"O 0.1 -2", std::nullopt, "the byte count is not a number"},
        {"O 0.1 2 3", std::nullopt, "the byte count is not a number"},
        {"O 0.1 2\r", std::nullopt, "the byte count is not a number"},
        {"O 0.1 18446744073709551616", std::nullopt, "the byte count is not a number"},
        {"H 0.000000", std::nullopt, "a header note without its name"},
        {"S 0.1", std::nullopt, "a signal without its name"},
        {"0.1 x", std::nullopt, "the byte count is not a number"},
        {"0.1x 2", std::nullopt, "the delay is not a number of seconds"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.Line);
        const ScriptTiming::ReadLine read = ScriptTiming::ReadEntry(c.Line);
        EXPECT_EQ(read.Fault, c.Fault);
        // Has to be an ASSERT: the lines below dereference read.Read, which is empty if the line
        // was wrongly refused.
        ASSERT_EQ(read.Read.has_value(), c.Read.has_value());
        if (c.Read) {
            EXPECT_EQ(read.Read->Kind, c.Read->Kind);
            EXPECT_EQ(read.Read->DelayMicroseconds, c.Read->DelayMicroseconds);
            EXPECT_EQ(read.Read->Bytes, c.Read->Bytes);
        }
    }
}

TEST(ScriptTiming, WritesEntriesAsScriptDoesAndReadsThemBack)
{
    std::string timing;
    ScriptTiming::AppendEntry(timing, EntryKind::Received, 12, 42);
    // The largest 32-bit tick difference, about 49.7 days. Read back below it is 4294967295000
    // microseconds, which no longer fits in 32 bits.
    ScriptTiming::AppendEntry(timing, EntryKind::Sent, 4294967295u, 1);
    // SecondsText takes milliseconds, so 1005 becomes 1.005000; the note itself is written with a
    // delay of 0.
    ScriptTiming::AppendNote(timing, "DURATION", ScriptTiming::SecondsText(1005));
    EXPECT_EQ(timing, "O 0.012000 42\nI 4294967.295000 1\nH 0.000000 DURATION 1.005000\n");
    const ScriptTiming::ReadLine back = ScriptTiming::ReadEntry("I 4294967.295000 1");
    ASSERT_TRUE(back.Read);
    EXPECT_EQ(back.Read->DelayMicroseconds, 4294967295000u);
}

TEST(ScriptTiming, LocalTimeIsWrittenWithTheOffsetAsScriptWritesIt)
{
    const std::string text = ScriptTiming::LocalTimeText(std::chrono::system_clock::now());
    // Only the shape can be checked, since the time and the offset depend on when and where the
    // test runs.
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d[+-]\d\d:\d\d)"))) << text;
}

} // namespace
