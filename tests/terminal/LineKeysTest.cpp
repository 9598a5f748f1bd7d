/*
 * Drives sessions through key events on a fake port and a fake clock, and checks the Alt keys for
 * break, DTR, RTS and echo, the notices they leave in the status line, and the local echo of typed
 * text. The port records line changes and written bytes, which the tests compare with the screen
 * and the session's state. Platform.Advance moves the clock without a tick, Tick runs what is due
 * at the present time, and QuietTicks moves the clock by a pump interval for each tick.
 */
#include "support/SessionHarness.h"
#include "terminal/StatusLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace {

using LineChanges = std::vector<std::pair<ModemLine, bool>>;

// Changes lists what reached the port, in order. A key that is turned down leaves it empty, so the
// notice and the port's record together show whether the key took effect.
struct NoticeCase {
    friend void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    const char* Answer;   // nullptr: not connected
    bool ModemLines;
    std::vector<int> Keys;   // Alt+ each, in turn
    std::string Notice;      // after the last
    LineChanges Changes;
    std::string LinesText;   // the running indicator's tooltip's modem lines
};

class LineKeyNotices : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(LineKeyNotices, SayWhatTheKeyDidInTheStatusLineAndNothingOnTheScreen)
{
    const NoticeCase& c = GetParam();
    // Starts unconnected, so that a row can settle whether the port has modem lines before the
    // line opens, or leave it closed.
    SessionHarness h(false);
    h.Port.HasModemLines = c.ModemLines;
    if (c.Answer != nullptr) {
        h.CarryOut(h.Terminal.Connect(c.Answer));
        ASSERT_TRUE(h.Connected());
    }
    // The notice is read only after the last key, while the port's record keeps the changes made
    // by all of them.
    for (const int key : c.Keys)
        h.Terminal.KeyUp(key, AltModifier);
    const StatusLine status = ReadStatusLine(h.Terminal.State());
    EXPECT_EQ(status.NoticeText, c.Notice);
    EXPECT_TRUE(status.NoticeVisible);
    EXPECT_EQ(h.Port.LineChanges, c.Changes);
    EXPECT_EQ(h.Terminal.State().ModemLines, c.LinesText);
    EXPECT_EQ(h.Row(1), "");
    EXPECT_EQ(h.Port.Written, "");
}

// Names no flow control, so RTS is free to be switched by hand; the handshake row brings its own
// answer.
constexpr const char* Line = "ttyFAKE:115200";
using enum ModemLine;

// With rtscts the handshake owns RTS, so Alt+R reports that and changes nothing. The Pulse row
// sees only the drop of DTR, because no time passes in this test and the pulse has not ended.
INSTANTIATE_TEST_SUITE_P(Keys, LineKeyNotices, ::testing::Values(
    NoticeCase{"Break", Line, true, {VirtualKey::B}, "break", {}, "DTR on, RTS on"},
    NoticeCase{"BreakWhileClosed", nullptr, true, {VirtualKey::B}, "not connected", {}, ""},
    NoticeCase{"DtrOff", Line, true, {VirtualKey::D}, "DTR off", {{Dtr, false}}, "DTR off, RTS on"},
    NoticeCase{"DtrBackOn", Line, true, {VirtualKey::D, VirtualKey::D}, "DTR on", {{Dtr, false}, {Dtr, true}}, "DTR on, RTS on"},
    NoticeCase{"RtsOff", Line, true, {VirtualKey::R}, "RTS off", {{Rts, false}}, "DTR on, RTS off"},
    NoticeCase{"RtsUnderHandshake", "ttyFAKE:115200:rtscts", true, {VirtualKey::R}, "RTS is handshake", {}, "DTR on, RTS handshake"},
    NoticeCase{"DtrWithoutModemLines", Line, false, {VirtualKey::D}, "no modem lines", {}, "no modem lines"},
    NoticeCase{"PulseWithoutModemLines", Line, false, {VirtualKey::T}, "no modem lines", {}, "no modem lines"},
    NoticeCase{"PulseWhileClosed", nullptr, true, {VirtualKey::T}, "not connected", {}, ""},
    NoticeCase{"Pulse", Line, true, {VirtualKey::T}, "DTR pulse", {{Dtr, false}}, "DTR off, RTS on"},
    NoticeCase{"TheLatestKeySays", Line, true, {VirtualKey::D, VirtualKey::B}, "break", {{Dtr, false}}, "DTR off, RTS on"},
    NoticeCase{"EchoOn", Line, true, {VirtualKey::E}, "echo on", {}, "DTR on, RTS on"}));

TEST(LineNotice, ShowsForTwoSecondsAndTheStatusLineIsDueWhenItGoes)
{
    SessionHarness h;
    h.Terminal.KeyUp(VirtualKey::D, AltModifier);
    h.Platform.Advance(LineKeys::NoticeMs - 1);
    EXPECT_EQ(h.Terminal.State().Notice, "DTR off");
    h.Platform.Advance(1);
    EXPECT_EQ(h.Terminal.State().Notice, "");
    EXPECT_FALSE(ReadStatusLine(h.Terminal.State()).NoticeVisible);
    // A new key tells anew, for its own two seconds.
    h.Terminal.KeyUp(VirtualKey::D, AltModifier);
    // This is 1500 ms past the end of the first notice, so what shows can only come from the
    // second press, which also switched DTR back on.
    h.Platform.Advance(1500);
    EXPECT_EQ(h.Terminal.State().Notice, "DTR on");
}

TEST(LineNotice, TheStatusTickComesWhenTheNoticeEnds)
{
    SessionHarness h;
    h.Terminal.KeyUp(VirtualKey::B, AltModifier);
    h.QuietTicks(Pump::BreakTicks + 2);   // the break is over
    h.Terminal.StatusTick();
    // Takes off the time already spent in the ticks above, which leaves the clock exactly 30 ms
    // before the notice ends. The sum works only while the break's ticks and these 30 ms fit into
    // NoticeMs.
    h.Platform.Advance(LineKeys::NoticeMs - Pump::PumpIntervalMs * (Pump::BreakTicks + 2) - 30);
    EXPECT_EQ(h.Terminal.TicksWanted().Status, 30u);
    h.Platform.Advance(30);
    EXPECT_EQ(h.Terminal.State().Notice, "");
}

TEST(DtrPulse, DtrGoesOffForAHundredMillisecondsThenOnThroughThePumpTicks)
{
    SessionHarness h;
    h.Terminal.KeyUp(VirtualKey::T, AltModifier);
    EXPECT_EQ(h.Port.LineChanges, (LineChanges{{ModemLine::Dtr, false}}));
    // The pump asks to be woken when the pulse ends, not at each interval, so an otherwise idle
    // session does not poll.
    EXPECT_EQ(h.Terminal.TicksWanted().Pump, LineKeys::PulseMs);
    h.Platform.Advance(LineKeys::PulseMs - 1);
    h.Tick();
    EXPECT_EQ(h.Port.LineChanges.size(), 1u);
    // A tick that comes too early leaves the line alone and asks again for just the remaining
    // millisecond.
    EXPECT_EQ(h.Terminal.TicksWanted().Pump, 1u);
    h.Platform.Advance(1);
    h.Tick();
    EXPECT_EQ(h.Port.LineChanges, (LineChanges{{ModemLine::Dtr, false}, {ModemLine::Dtr, true}}));
    EXPECT_EQ(h.Terminal.State().ModemLines, "DTR on, RTS on");
    EXPECT_EQ(h.Terminal.State().Notice, "DTR pulse");
    EXPECT_FALSE(h.Terminal.TicksWanted().Pump);   // nothing under way any more
}

TEST(DtrPulse, APressDuringAPulseLengthensItAndALineClosedMeanwhileIsLeftAlone)
{
    SessionHarness h;
    h.Terminal.KeyUp(VirtualKey::T, AltModifier);
    h.Platform.Advance(60);
    h.Terminal.KeyUp(VirtualKey::T, AltModifier);
    h.Platform.Advance(60);
    // By now 120 ms have passed since the first press but only 60 since the second, and the second
    // one counts: DTR stays off until 40 ms more make up the hundred.
    h.Tick();
    EXPECT_FALSE(h.Port.Lines.Dtr);
    h.Platform.Advance(40);
    h.Tick();
    EXPECT_TRUE(h.Port.Lines.Dtr);

    SessionHarness closing;
    closing.Terminal.KeyUp(VirtualKey::T, AltModifier);
    closing.Terminal.Disconnect();
    closing.Platform.Advance(LineKeys::PulseMs);
    // The pulse's end falls due after the disconnect. It must not raise DTR on a closed port, so
    // the record still holds only the drop.
    closing.Tick();
    EXPECT_EQ(closing.Port.LineChanges, (LineChanges{{ModemLine::Dtr, false}}));
    EXPECT_FALSE(closing.Terminal.TicksWanted().Pump);
}

// The utf8 flag sets the inbound option, yet the echo test relies on it for typed text too: with
// it on, é goes out as two bytes.
TerminalOptions Echoing(bool utf8 = false)
{
    TerminalOptions options;
    options.Echo = true;
    options.Inbound.Utf8 = utf8;
    return options;
}

// Goes through KeyPress one character at a time, the path that echoes; pasted text and hex sends
// enter by other calls.
void Type(Session& terminal, std::u32string_view text)
{
    for (const char32_t character : text)
        terminal.KeyPress(character);
}

TEST(LocalEcho, OffNothingTypedIsDrawnOnTheScreen)
{
    SessionHarness h;
    Type(h.Terminal, U"ab\r");
    EXPECT_EQ(h.Port.Written, "ab\r");
    EXPECT_EQ(h.Row(1), "");
    EXPECT_FALSE(h.Terminal.State().Echo);
}

TEST(LocalEcho, OnTypedTextIsSentAndDrawnAsIfTheDeviceHadSentItBack)
{
    SessionHarness h;
    h.Terminal.UseOptions(Echoing());
    // The backspace goes back to column 2, the tab moves on to column 9 and the b is gone, so c
    // lands in column 9. The carriage return then puts the cursor back in column 1.
    Type(h.Terminal, U"ab\b\tc\r");
    EXPECT_EQ(h.Port.Written, "ab\b\tc\r");
    EXPECT_EQ(h.Row(1), "a       c");
    EXPECT_EQ(h.Terminal.Parts().Screen.CursorCol, 1);

    SessionHarness utf8;
    utf8.Terminal.UseOptions(Echoing(true));
    Type(utf8.Terminal, U"\u00e9");
    EXPECT_EQ(utf8.Port.Written, "\xc3\xa9");
    EXPECT_EQ(utf8.Terminal.Parts().Screen.CellAt(1, 1).Char, 0x82);   // é in code page 437
}

TEST(LocalEcho, ControlCharactersAreCommandsForTheDeviceAndNotDrawnNorAnswered)
{
    SessionHarness h;
    h.Terminal.UseOptions(Echoing());
    // Coming from the device, ENQ would call for an answer, BEL would beep and ESC would open a
    // sequence. Typed, they must only be sent.
    Type(h.Terminal, U"\x05\x03\x07\x1b");
    // Gives a queued answer or beep the ticks to come out, so that finding none means something.
    h.QuietTicks(2);
    EXPECT_EQ(h.Port.Written, "\x05\x03\x07\x1b");   // no answer to the ENQ
    EXPECT_TRUE(h.Platform.Beeps.empty());
    EXPECT_EQ(h.Terminal.Parts().Screen.CursorCol, 1);
}

TEST(LocalEcho, TheEchoDoesNotBreakASequenceTheDeviceIsSending)
{
    SessionHarness h;
    h.Terminal.UseOptions(Echoing());
    h.DeviceSends("\x1b[2");
    // Typed between the two halves of ESC [2;5H. The x must be drawn at the cursor without
    // entering the half-read sequence, which then still puts y in row 2, column 5.
    Type(h.Terminal, U"x");
    h.DeviceSends(";5Hy");
    EXPECT_TRUE(h.Terminal.Parts().Errors.Entries().empty());
    EXPECT_EQ(h.Row(1), "x");
    EXPECT_EQ(h.Row(2), "    y");
}

TEST(LocalEcho, PasteHexSendAndTheCursorKeysAreNotDrawnAndAltETogglesIt)
{
    SessionHarness h;
    h.Terminal.UseOptions(Echoing());
    h.Terminal.KeyDown(VirtualKey::Up);
    EXPECT_EQ(h.Terminal.SendHex("41 42").Text, "");
    h.Terminal.PasteClipboardText("pasted\r");
    // Pasted text leaves the queue over several ticks, so the comparison has to wait for it.
    h.QuietTicks(20);
    EXPECT_EQ(h.Port.Written, "\x1b[AABpasted\r");
    EXPECT_EQ(h.Row(1), "");

    h.Terminal.KeyUp(VirtualKey::E, AltModifier);
    EXPECT_FALSE(h.Terminal.State().Echo);
    EXPECT_EQ(h.Terminal.State().Notice, "echo off");
    Type(h.Terminal, U"z");
    EXPECT_EQ(h.Row(1), "");
    h.Terminal.KeyUp(VirtualKey::E, AltModifier);
    // The row then holds a single z, which shows that the one typed while echo was off was not
    // kept back and drawn later.
    Type(h.Terminal, U"z");
    EXPECT_EQ(h.Row(1), "z");
}

} // namespace
