/*
 * Tests of the rows that scroll off the screen and of the view that moves back over them. Bytes
 * are fed to a session through a harness, the history is read from the session's parts, and wheel
 * turns or keys then move the view, whose offset counts rows up from the live screen. Nearly all
 * of them start from numbered lines, so a row's text tells which line it was. Keys are also
 * checked for what they send to the port, because a key either moves the view or goes to the
 * device.
 */
#include "support/SessionHarness.h"
#include "terminal/StatusLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

// Index 0 is the oldest row, so the result reads from top to bottom as the text once did.
std::vector<std::string> HistoryTexts(const ScrollHistory& history)
{
    std::vector<std::string> rows;
    for (std::size_t index = 0; index < history.Size(); ++index)
        rows.push_back(HistoryRowText(history, index));
    return rows;
}

// Lines "L1" .. "Ln" joined by CR LF: the first n - 24 scroll off.
std::string Lines(int count)
{
    // No CR LF follows the last line, or one more row would scroll off. Lines(26) thus leaves L1
    // and L2 in the history and L3 at the top of the screen.
    std::string text;
    for (int line = 1; line <= count; ++line)
        text += (line > 1 ? "\r\n" : "") + ("L" + std::to_string(line));
    return text;
}

// GoogleTest finds PrintTo by argument lookup and prints the case's name in place of its raw
// bytes.
struct HistoryCase {
    friend void PrintTo(const HistoryCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::string Stream;
    std::vector<std::string> Rows;   // the history afterwards, oldest first
    std::vector<std::string> Screen = {};   // the screen's first rows afterwards
    std::optional<Cell> FirstCell = {};     // of the newest history row
};

class HistoryStream : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(HistoryStream, KeepsWhatScrollsOffTheTopOfTheWholeScreen)
{
    const HistoryCase& c = GetParam();
    SessionHarness h(false);
    h.Terminal.Feed(c.Stream);
    const ScrollHistory& history = h.Terminal.Parts().Screen.History();
    EXPECT_EQ(HistoryTexts(history), c.Rows);
    // Compares as many rows as the case lists, so an empty Screen checks nothing. Rows of the
    // harness count from 1.
    for (std::size_t row = 0; row < c.Screen.size(); ++row)
        EXPECT_EQ(h.Row(static_cast<int>(row) + 1), c.Screen[row]) << "row " << row + 1;
    if (c.FirstCell) {
        // Size is unsigned, so on an empty history Size() - 1 would wrap round to a huge index.
        // The assertion ends the test first.
        ASSERT_GT(history.Size(), 0u);
        EXPECT_EQ(history.Row(history.Size() - 1)[0], *c.FirstCell);
    }
}

// Puts the cursor in the first column of the bottom row, where a line feed or an index moves the
// whole screen up.
const std::string ToRow24 = "\x1b[24;1H";

// A row is kept when the whole screen moves up, not when a smaller band or an erase removes it.
// Colours are stored as shown: bold turns yellow 3 into 11, and reverse swaps red 1 into the
// background with 0 in front. The literal is broken before D because D is a hex digit and would be
// read as part of \x1b.
INSTANTIATE_TEST_SUITE_P(Streams, HistoryStream, ::testing::Values(
    HistoryCase{"LineFeedsAtTheBottom", Lines(26), {"L1", "L2"}, {"L3", "L4"}},
    HistoryCase{"WrapAtRow24", "top" + ToRow24 + std::string(80, 'a') + "b", {"top"}, {""}},
    HistoryCase{"ColoursAndStyleKept", "\x1b[1;33;44mcolour\x1b[0m" + ToRow24 + "\n", {"colour"}, {},
                Cell{'c', 11, 4, StyleBold}},
    HistoryCase{"ReverseAndFaintKept", "\x1b[2;7;31mrev\x1b[0m" + ToRow24 + "\n", {"rev"}, {}, Cell{'r', 0, 1, 0}},
    HistoryCase{"IndexOfTheWholeScreen", "first" + ToRow24 + "\x1b" "D", {"first"}},
    HistoryCase{"MarginsAroundTheWholeScreen", "first\x1b[1;24r" + ToRow24 + "\x1b" "D", {"first"}},
    HistoryCase{"LineFeedIgnoresMargins", "first\x1b[5;20r" + ToRow24 + "\n", {"first"}},
    HistoryCase{"BandFromTheTopKeepsNothing", "first\x1b[1;20r\x1b[20;1H\x1b" "D\x1b" "D", {}, {"", "", "", ""}},
    HistoryCase{"BandToTheBottomKeepsNothing", "first\x1b[5;24r" + ToRow24 + "\x1b" "D", {}, {"first"}},
    HistoryCase{"ReverseIndexKeepsNothing", "first" + ToRow24 + "last\x1b[1;1H\x1bM", {}, {"", "first"}},
    HistoryCase{"EraseKeepsTheHistory", Lines(25) + "\x1b[2J\x1b[H", {"L1"}, {"", ""}},
    HistoryCase{"EraseAddsNothing", "text\x1b[2J\x1b[Hmore\x1b[K", {}, {"more"}}));

TEST(History, HoldsTheNewestTenThousandRows)
{
    SessionHarness h(false);
    // 10030 lines leave 24 on the screen and push 10006 rows. The oldest 6 make room, so the
    // history runs from L7 to L10006 and the screen starts at L10007.
    h.Terminal.Feed(Lines(ScrollHistory::Capacity + 30));
    const ScrollHistory& history = h.Terminal.Parts().Screen.History();
    EXPECT_EQ(history.Size(), ScrollHistory::Capacity);
    EXPECT_EQ(history.TotalPushed(), ScrollHistory::Capacity + 6);
    EXPECT_EQ(HistoryRowText(history, 0), "L7");
    EXPECT_EQ(HistoryRowText(history, ScrollHistory::Capacity - 1), "L10006");
    EXPECT_EQ(h.Row(1), "L10007");
}

// 120 units are one notch and positive ones go back into the history. A notch moves three rows, or
// a whole screen with Page.
struct Turn {
    int Units;
    bool Page;
};

struct WheelCase {
    friend void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    int HistoryRows;
    std::vector<Turn> Turns;
    int Offset;
};

class WheelTurns : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelTurns, MoveTheViewWithinTheHistory)
{
    const WheelCase& c = GetParam();
    SessionHarness h(false);
    // The last ScreenRows lines stay on the screen, which leaves exactly HistoryRows in the
    // history.
    h.Terminal.Feed(Lines(c.HistoryRows + ScreenRows));
    ASSERT_EQ(h.Terminal.Parts().Screen.History().Size(), static_cast<std::size_t>(c.HistoryRows));
    for (const Turn& turn : c.Turns)
        h.Terminal.Wheel(turn.Units, turn.Page);
    EXPECT_EQ(h.Terminal.Parts().View.Offset(), c.Offset);
    EXPECT_EQ(h.Terminal.Parts().View.InHistory(), c.Offset != 0);
    // The status line must agree with the view: "-3" at offset 3, and nothing shown on the live
    // screen.
    const StatusLine status = ReadStatusLine(h.Terminal.State());
    EXPECT_EQ(status.HistoryVisible, c.Offset != 0);
    EXPECT_EQ(status.HistoryText, c.Offset != 0 ? "-" + std::to_string(c.Offset) : "");
}

// Parts of a notch are saved up: 60, 30 and 30 units make 120 and move three rows, while 119 move
// none. The offset is held between 0 and the size of the history. Turning down on the live screen
// leaves no debt, so the next notch up still gives 3, and five pages of 24 stop at 100.
INSTANTIATE_TEST_SUITE_P(Cases, WheelTurns, ::testing::Values(
    WheelCase{"OneNotchIsThreeRows", 100, {{120, false}}, 3},
    WheelCase{"NotchesAddUp", 100, {{120, false}, {240, false}}, 9},
    WheelCase{"ShiftTurnsAPage", 100, {{120, true}}, 24},
    WheelCase{"FineTurnsMakeANotch", 100, {{60, false}, {30, false}, {30, false}}, 3},
    WheelCase{"FineTurnsShortOfANotch", 100, {{119, false}}, 0},
    WheelCase{"BackDownToTheScreen", 100, {{360, false}, {-240, false}, {-120, false}}, 0},
    WheelCase{"DownBelowTheScreenStaysThere", 100, {{-1200, false}, {120, false}}, 3},
    WheelCase{"NoFurtherThanTheOldestRow", 100, {{120, true}, {120, true}, {120, true}, {120, true}, {120, true}}, 100},
    WheelCase{"AHugeTurn", 100, {{2147483647, false}}, 100},
    WheelCase{"NoHistoryNoView", 0, {{120, false}, {120, true}}, 0}));

struct ScrollKeyCase {
    friend void PrintTo(const ScrollKeyCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::vector<int> Keys;   // with Shift, in turn
    int Offset;
};

class ShiftScrollKeys : public ::testing::TestWithParam<ScrollKeyCase> {};

TEST_P(ShiftScrollKeys, MoveTheViewAsTheWheelDoesAndAreNotSent)
{
    const ScrollKeyCase& c = GetParam();
    SessionHarness h;
    h.DeviceSends(Lines(100 + ScreenRows));
    // Drops anything written while the lines came in, so what is found below was sent by the keys.
    h.Port.Written.clear();
    for (const int key : c.Keys) {
        // Press and release both, since some keys, such as F1, send on release.
        h.Terminal.KeyDown(key, ShiftModifier);
        h.Terminal.KeyUp(key, ShiftModifier);
    }
    EXPECT_EQ(h.Terminal.Parts().View.Offset(), c.Offset);
    EXPECT_EQ(h.Port.Written, "");
}

using namespace VirtualKey;

// There are 100 rows to go back over. Home goes to 100, PageDown from there to 76, and End to 0
// from anywhere.
INSTANTIATE_TEST_SUITE_P(Keys, ShiftScrollKeys, ::testing::Values(
    ScrollKeyCase{"PageUpIsAScreen", {PageUp}, ScreenRows},
    ScrollKeyCase{"PageUpsStopAtTheOldestRow", {PageUp, PageUp, PageUp, PageUp, PageUp}, 100},
    ScrollKeyCase{"PageDownComesBack", {PageUp, PageUp, PageDown}, ScreenRows},
    ScrollKeyCase{"PageDownStopsAtTheScreen", {PageUp, PageDown, PageDown}, 0},
    ScrollKeyCase{"HomeIsTheOldestRow", {Home}, 100},
    ScrollKeyCase{"EndIsTheScreen", {Home, PageDown, End}, 0},
    ScrollKeyCase{"LiveStaysLive", {PageDown, End}, 0}));

TEST(View, PlainPageKeysStillGoToTheDeviceAndReturnTheViewToTheScreen)
{
    SessionHarness h;
    h.DeviceSends(Lines(30 + ScreenRows));
    h.Terminal.Wheel(120, false);
    h.Terminal.KeyDown(VirtualKey::PageUp, ShiftModifier);
    EXPECT_EQ(h.Terminal.Parts().View.Offset(), 3 + ScreenRows);   // on from where the wheel left it
    h.Port.Written.clear();
    h.Terminal.KeyDown(VirtualKey::PageUp, 0);
    // Shift moves the view when it is held alone. With Ctrl as well, Home goes to the device like
    // a plain one.
    h.Terminal.KeyDown(VirtualKey::Home, CtrlModifier | ShiftModifier);
    EXPECT_EQ(h.Port.Written, "\x1b[5~\x1b[1~");
    EXPECT_FALSE(h.Terminal.Parts().View.InHistory());
}

TEST(View, KeepsItsPlaceWhileRowsScrollInBeneath)
{
    SessionHarness h;
    h.DeviceSends(Lines(24 + 50));   // L1 .. L50 in the history
    h.Terminal.Wheel(2 * 120, false);
    ASSERT_EQ(h.Terminal.Parts().View.Offset(), 6);   // L45 at the top
    h.DeviceSends("\r\nnew1\r\nnew2");
    // Two rows scrolled in below, so the offset grows from 6 to 8 and the same text stays in view:
    // of 52 rows, index 44 is L45.
    EXPECT_EQ(h.Terminal.Parts().View.Offset(), 8);
    EXPECT_EQ(HistoryRowText(h.Terminal.Parts().Screen.History(), h.Terminal.Parts().Screen.History().Size() - 8), "L45");
    EXPECT_EQ(h.Row(24), "new2");   // received bytes still reach the screen
    h.Terminal.Wheel(-2 * 120, false);
    // Two notches down take 6 of the 8 rows, so the view is still in the history.
    EXPECT_EQ(h.Terminal.Parts().View.Offset(), 2);
}

TEST(View, FollowsTheOldestRowOnceItsRowsAreNoLongerKept)
{
    SessionHarness h(false);
    h.Terminal.Feed(Lines(ScrollHistory::Capacity + ScreenRows));
    // Asks for three times as many rows as there are, which leaves the view on the oldest one, L1.
    h.Terminal.Wheel(ScrollHistory::Capacity * 120, false);
    ASSERT_EQ(h.Terminal.Parts().View.Offset(), static_cast<int>(ScrollHistory::Capacity));
    // These push out L1 and L2. The offset is already at its limit and cannot grow, so the view
    // now begins at L3.
    h.Terminal.Feed("\r\nmore\r\nmore");
    EXPECT_EQ(h.Terminal.Parts().View.Offset(), static_cast<int>(ScrollHistory::Capacity));
    EXPECT_EQ(HistoryRowText(h.Terminal.Parts().Screen.History(), 0), "L3");
}

// BackToLive and Sent are given apart, because a key can return the view without sending: typed
// while the port is closed, it is echoed on the screen.
struct KeyCase {
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    bool Connected;
    bool Pasting;
    std::function<void(Session&)> Key;
    bool BackToLive;
    std::string Sent;   // what the key sends
};

class KeysInHistory : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeysInHistory, ThoseThatAreSentReturnToTheScreen)
{
    const KeyCase& c = GetParam();
    SessionHarness h(c.Connected);
    h.Terminal.Feed(Lines(24 + 10));
    if (c.Pasting)
        h.Terminal.PasteClipboardText("pasted");
    // Turned back after the paste has begun, so that only the key under test can return the view
    // to the screen.
    h.Terminal.Wheel(120, false);
    ASSERT_TRUE(h.Terminal.Parts().View.InHistory());
    // Removes what the paste has already sent; Sent is compared with the key's own bytes.
    h.Port.Written.clear();
    c.Key(h.Terminal);
    EXPECT_EQ(h.Terminal.Parts().View.InHistory(), !c.BackToLive);
    EXPECT_EQ(h.Port.Written, c.Sent);
}

// Keys that do nothing leave the view alone: a cursor key with the port closed, a character
// dropped during a paste, Shift by itself. The two Alt keys send nothing and keep the view as
// well.
INSTANTIATE_TEST_SUITE_P(Keys, KeysInHistory, ::testing::Values(
    KeyCase{"TypedCharacter", true, false, [](Session& s) { s.KeyPress('a'); }, true, "a"},
    KeyCase{"CursorKey", true, false, [](Session& s) { s.KeyDown(VirtualKey::Up); }, true, "\x1b[A"},
    KeyCase{"FunctionKey", true, false, [](Session& s) { s.KeyUp(VirtualKey::F1, 0); }, true, "\x1b[11~"},
    KeyCase{"EchoedWhileClosed", false, false, [](Session& s) { s.KeyPress('a'); }, true, ""},
    KeyCase{"CursorKeyWhileClosed", false, false, [](Session& s) { s.KeyDown(VirtualKey::Up); }, false, ""},
    KeyCase{"DroppedWhilePasting", true, true, [](Session& s) { s.KeyPress('a'); }, false, ""},
    KeyCase{"Shift", true, false, [](Session& s) { s.KeyDown(VirtualKey::Shift); s.KeyUp(VirtualKey::Shift, ShiftModifier); }, false, ""},
    KeyCase{"AltB", true, false, [](Session& s) { s.KeyUp(VirtualKey::B, AltModifier); }, false, ""},
    KeyCase{"AltC", true, false, [](Session& s) { s.KeyUp(VirtualKey::C, AltModifier); }, false, ""}));

} // namespace
