#include "screen/ScrollHistory.h"
#include "support/AllocationCount.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

namespace {

// Lines "0", "1", ... each ended by CR LF, from the top of a new screen: the
// first count - 23 of them scroll off.
void EmitNumberedLines(ScreenHarness& s, std::size_t first, std::size_t count)
{
    for (std::size_t line = first; line < first + count; ++line)
        s.Emit(std::to_string(line) + "\r\n");
}

TEST(ScrollHistory, KeepsTheNewestRowsInOrderUpToItsCapacity)
{
    ScreenHarness s;
    constexpr std::size_t Extra = 5;
    EmitNumberedLines(s, 0, ScrollHistory::Capacity + Extra + ScreenRows - 1);
    const ScrollHistory& history = s.Screen.History();
    ASSERT_EQ(history.Size(), ScrollHistory::Capacity);
    EXPECT_EQ(history.TotalPushed(), ScrollHistory::Capacity + Extra);
    EXPECT_EQ(HistoryRowText(history, 0), std::to_string(Extra));
    EXPECT_EQ(HistoryRowText(history, 1), std::to_string(Extra + 1));
    EXPECT_EQ(HistoryRowText(history, ScrollHistory::Capacity - 1), std::to_string(ScrollHistory::Capacity + Extra - 1));
    // The screen goes on from the newest history row.
    EXPECT_EQ(s.Row(1), std::to_string(ScrollHistory::Capacity + Extra));
    // The last line emitted; the CR LF after it leaves row 24 blank.
    EXPECT_EQ(s.Row(23), std::to_string(ScrollHistory::Capacity + Extra + 22));
    EXPECT_EQ(s.Row(24), "");
}

TEST(ScrollHistory, AllocatesInBlocksAndNotAtAllOnceFull)
{
    if (!AllocationCount::Available)
        GTEST_SKIP() << "allocations are not counted in this build";
    ScreenHarness s;
    const std::size_t lines = ScrollHistory::Capacity + ScreenRows - 1;
    // Built before counting starts, so the growth of this string is not charged to the history.
    const std::string text = [&] {
        std::string all;
        for (std::size_t line = 0; line < lines; ++line)
            all += "filling the history\r\n";
        return all;
    }();
    {
        const AllocationCount::Scope count;
        s.Emit(text);
        ASSERT_EQ(s.Screen.History().Size(), ScrollHistory::Capacity);
        // The blocks and the table of rows.
        EXPECT_LE(count.Allocations(), ScrollHistory::Capacity / ScrollHistory::BlockRows + 1);
    }
    {
        const AllocationCount::Scope count;
        // The cursor is already on the bottom row, so every line scrolls and displaces an old row,
        // whose storage must be reused.
        s.Emit(text);
        EXPECT_EQ(count.Allocations(), 0u);
    }
    // The first pass pushed Capacity rows, as 23 lines stayed on the screen; the second pushed all
    // Capacity + 23.
    EXPECT_EQ(s.Screen.History().TotalPushed(), 2 * ScrollHistory::Capacity + ScreenRows - 1);
}

// The characters that arrived for glyphs standing for others (UTF-8's β in
// the glyph of ß) are kept beside a row's cells, made once for each row
// buffer: a history full of them, filled again, allocates nothing.
TEST(ScrollHistory, CharactersKeptBesideTheCellsCostOnceARowBuffer)
{
    if (!AllocationCount::Available)
        GTEST_SKIP() << "allocations are not counted in this build";
    ScreenHarness s;
    s.Interpreter.SetMode({false, true});
    std::string text;
    for (std::size_t line = 0; line < ScrollHistory::Capacity + ScreenRows; ++line)
        text += "\xce\xb2 kept\r\n";
    s.Emit(text);
    {
        const AllocationCount::Scope count;
        s.Emit(text);
        EXPECT_EQ(count.Allocations(), 0u);
    }
    EXPECT_EQ(s.Screen.History().Row(0).CharacterAt(0), U'\u03b2');
    EXPECT_EQ(s.Screen.History().Row(ScrollHistory::Capacity - 1).CharacterAt(0), U'\u03b2');
}

TEST(ScrollHistory, AScreenThatNeverScrollsAllocatesNothing)
{
    if (!AllocationCount::Available)
        GTEST_SKIP() << "allocations are not counted in this build";
    // Opened before the harness, so that constructing the screen and its empty history is counted
    // too.
    const AllocationCount::Scope count;
    ScreenHarness s;
    s.Emit("text on one row\r\n");
    EXPECT_EQ(count.Allocations(), 0u);
    EXPECT_EQ(s.Screen.History().Size(), 0u);
}

TEST(ScrollHistory, ACopyOfTheScreenHasItsOwnHistory)
{
    ScreenHarness s;
    s.Screen.FontBold = true;
    EmitNumberedLines(s, 0, ScreenRows + 1);   // lines 0 and 1 scroll off
    TextScreen copy(s.Screen);
    EmitNumberedLines(s, ScreenRows + 1, 3);
    ASSERT_EQ(copy.History().Size(), 2u);
    EXPECT_EQ(copy.History().TotalPushed(), 2u);
    EXPECT_EQ(HistoryRowText(copy.History(), 0), "0");
    EXPECT_EQ(HistoryRowText(copy.History(), 1), "1");
    EXPECT_EQ(copy.History().Row(1)[0].Style, StyleBold);
    EXPECT_EQ(RowText(copy, 1), "2");
    EXPECT_EQ(s.Screen.History().Size(), 5u);

    // With the characters its rows keep.
    s.Interpreter.SetMode({false, true});
    s.Screen.SetCursor(1, 1);
    s.Emit("\xce\xb2");
    for (int row = 0; row < ScreenRows; ++row)
        s.Emit("\n");
    const TextScreen withKept(s.Screen);
    EXPECT_EQ(withKept.History().Row(withKept.History().Size() - 1).CharacterAt(0), U'\u03b2');
}

} // namespace
