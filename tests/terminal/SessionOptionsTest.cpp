// The command line's choices acting in the session: what Enter sends, the
// modem lines at the open and on Alt+D and Alt+R, how received text is read,
// the line the window shows, the answers remembered and a log given at start.

#include "support/SessionHarness.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using LineChanges = std::vector<std::pair<ModemLine, bool>>;

// A session on the fake port, disconnected, with the options given.
struct OptionsSession : SessionHarness {
    // The harness is built disconnected, so the options are in place before a port opens and
    // govern that first open too.
    explicit OptionsSession(const TerminalOptions& options) : SessionHarness(false) { Terminal.UseOptions(options); }
};

TEST(EnterOption, EnterSendsWhatItSaysAndIsEchoedSoWhileDisconnected)
{
    const struct {
        EnterSends Enter;
        std::string Sent;
        int EchoRow;   // where "x", Enter, "y" leave the cursor
        int EchoCol;
    } cases[] = {
        {EnterSends::Cr, "\r", 1, 2},
        {EnterSends::Lf, "\n", 2, 3},
        {EnterSends::CrLf, "\r\n", 2, 2},
    };
    for (const auto& c : cases) {
        TerminalOptions options;
        options.Enter = c.Enter;
        OptionsSession connected(options);
        connected.Connect();
        connected.Terminal.KeyPress('a');
        connected.Terminal.KeyPress('\r');
        connected.Terminal.KeyPress('\n');   // Ctrl+J stays LF
        EXPECT_EQ(connected.Port.Written, "a" + c.Sent + "\n") << c.Sent;

        OptionsSession closed(options);
        for (const std::uint8_t key : {'x', '\r', 'y'})
            closed.Terminal.KeyPress(key);
        EXPECT_EQ(closed.Terminal.Parts().Screen.CursorRow, c.EchoRow) << c.Sent;
        EXPECT_EQ(closed.Terminal.Parts().Screen.CursorCol, c.EchoCol) << c.Sent;
        EXPECT_EQ(closed.Terminal.State().LastKey, 'y');
    }
}

TEST(ModemLineOptions, AreSetRightAfterEveryOpenUnlessAHandshakeDrivesRts)
{
    TerminalOptions options;
    options.ModemLines = {false, true};
    const struct {
        const char* Answer;
        LineChanges Changes;
    } cases[] = {
        {"ttyUSB0:115200", {{ModemLine::Dtr, false}, {ModemLine::Rts, true}}},
        {"ttyUSB0:115200:rtscts", {{ModemLine::Dtr, false}}},
    };
    for (const auto& c : cases) {
        OptionsSession h(options);
        ASSERT_EQ(h.Terminal.Connect(c.Answer).What, Outcome::Kind::Open) << c.Answer;
        EXPECT_EQ(h.Port.LineChanges, c.Changes) << c.Answer;
        EXPECT_EQ(h.Port.Applied.Dtr, false) << c.Answer;
    }

    // The watch reopens a lost line with them too.
    OptionsSession board(options);
    board.Terminal.EnableReconnect();
    ASSERT_EQ(board.Terminal.Connect("ttyACM0:115200").What, Outcome::Kind::Open);
    board.Port.Failures[PortStep::Read] = PortStatus::Failure(5, "Input/output error");
    board.Tick();
    board.Port.Failures.clear();
    board.Port.LineChanges.clear();
    board.QuietTicks(50);
    ASSERT_TRUE(board.Terminal.Parts().Link.Connected());
    EXPECT_EQ(board.Port.LineChanges, (LineChanges{{ModemLine::Dtr, false}, {ModemLine::Rts, true}}));
}

TEST(ModemLineKeys, AltDAndAltRToggleTheLinesAndTheStateSaysSo)
{
    SessionHarness h;
    EXPECT_EQ(h.Terminal.State().ModemLines, "DTR on, RTS on");
    h.Terminal.KeyUp(VirtualKey::D, AltModifier);
    EXPECT_EQ(h.Terminal.State().ModemLines, "DTR off, RTS on");
    h.Terminal.KeyUp(VirtualKey::R, AltModifier);
    h.Terminal.KeyUp(VirtualKey::D, AltModifier);
    EXPECT_EQ(h.Terminal.State().ModemLines, "DTR on, RTS off");
    // Each key press makes one change on its own line, in the order of the keys. The second Alt+D
    // turns DTR on again, so the toggle works from the line's present state.
    EXPECT_EQ(h.Port.LineChanges, (LineChanges{{ModemLine::Dtr, false}, {ModemLine::Rts, false}, {ModemLine::Dtr, true}}));
    EXPECT_EQ(h.Port.Written, "");   // nothing goes to the device
    // Without Alt the key is no command for the lines, so the count stays at the three changes
    // made above.
    h.Terminal.KeyUp(VirtualKey::D, 0);
    EXPECT_EQ(h.Port.LineChanges.size(), 3u);
}

TEST(ModemLineKeys, ChangeNothingWhereThereIsNothingToChange)
{
    const auto expectUnchanged = [](SessionHarness& h, const char* why) {
        h.Terminal.KeyUp(VirtualKey::D, AltModifier);
        h.Terminal.KeyUp(VirtualKey::R, AltModifier);
        EXPECT_TRUE(h.Port.LineChanges.empty()) << why;
        EXPECT_TRUE(h.Platform.Messages.empty()) << why;
    };
    SessionHarness pty(false);
    pty.Port.HasModemLines = false;
    pty.Connect();
    expectUnchanged(pty, "a port without modem lines");
    EXPECT_TRUE(pty.Terminal.Parts().Link.Connected());
    EXPECT_EQ(pty.Terminal.State().ModemLines, "no modem lines");

    SessionHarness closed(false);
    expectUnchanged(closed, "no port open");

    SessionHarness handshake(false);
    handshake.Terminal.Connect("ttyUSB0:115200:rtscts");
    handshake.Terminal.KeyUp(VirtualKey::R, AltModifier);
    EXPECT_TRUE(handshake.Port.LineChanges.empty());
    EXPECT_EQ(handshake.Terminal.State().ModemLines, "DTR on, RTS handshake");
}

TEST(SessionState, TellsThePortAndItsSettingsOnlyWhileConnected)
{
    SessionHarness h(false);
    EXPECT_EQ(h.Terminal.State().Line, "");
    EXPECT_EQ(h.Terminal.State().ModemLines, "");
    h.Terminal.Connect("ttyUSB0:9600:7E1:rtscts");
    EXPECT_EQ(h.Terminal.State().Line, "ttyUSB0 9600 7E1 rtscts");
    h.Terminal.Disconnect();
    EXPECT_EQ(h.Terminal.State().Line, "");
    h.Connect();
    EXPECT_EQ(h.Terminal.State().Line, "ttyFAKE 115200 8N1");
    // A line lost on a failed read is closed too.
    h.Port.Failures[PortStep::Read] = PortStatus::Failure(5, "Input/output error");
    h.Tick();
    EXPECT_EQ(h.Terminal.State().Line, "");
    EXPECT_EQ(h.Terminal.State().ModemLines, "");
}

// A far end may answer for the modem lines after the open (a network
// server's answers): the status line's look follows what the port tells.
TEST(SessionState, TheModemLinesFollowThePortAtEachLookOfTheStatusLine)
{
    SessionHarness h;
    EXPECT_EQ(h.Terminal.StatusTick().ModemLines, "DTR on, RTS on");
    h.Port.Lines.Rts = false;
    EXPECT_EQ(h.Terminal.State().ModemLines, "DTR on, RTS on");   // until the next look
    EXPECT_EQ(h.Terminal.StatusTick().ModemLines, "DTR on, RTS off");
    h.Terminal.Disconnect();
    EXPECT_EQ(h.Terminal.StatusTick().ModemLines, "");
}

TEST(InboundOptions, ReachTheInterpreterAndHoldAcrossReads)
{
    TerminalOptions options;
    options.Inbound = {true, true};
    OptionsSession h(options);
    h.Connect();
    h.DeviceSends("caf\xc3");
    h.DeviceSends("\xa9\n\xe2\x94");
    h.DeviceSends("\x80!");
    EXPECT_EQ(h.Row(1), "caf\x82");
    EXPECT_EQ(h.Row(2), "\xc4!");
    EXPECT_EQ(h.Terminal.Parts().Screen.CursorCol, 3);
}

// A character cut short by an escape sequence or a graphics line, which the
// decoders take before the interpreter sees them, ends there as one U+FFFD,
// as one cut by any other byte below 0x80 does: its bytes never join those
// after the sequence, and what follows is read afresh. In runs as byte by byte.
TEST(InboundOptions, AnEscapeSequenceOrAGraphicsLineEndsACharacterCutShort)
{
    TerminalOptions options;
    options.Inbound.Utf8 = true;
    const struct {
        const char* Name;
        std::string Between;
    } cases[] = {
        {"escape sequence", "\x1b[1m"},
        {"graphics line", "\x10PLOT 1 1\r"},
        {"rejected escape", "\x1b[9q"},
    };
    for (const auto& c : cases) {
        const std::string stream = "\xe4\xb8" + c.Between + "\xad\xc3\xa9";
        for (const bool eachByte : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (eachByte ? ", byte by byte" : ", in runs"));
            OptionsSession h(options);
            eachByte ? h.Terminal.FeedEachByte(stream) : h.Terminal.Feed(stream);
            const TextScreen& screen = h.Terminal.Parts().Screen;
            EXPECT_EQ(screen.CharacterAt(1, 1), Utf8Decoder::Replacement);   // the cut sequence
            const int after = screen.CursorCol - 2;   // the lone continuation byte, then é
            EXPECT_EQ(screen.CharacterAt(after, 1), Utf8Decoder::Replacement);
            EXPECT_EQ(screen.CellAt(after + 1, 1).Char, 0x82);
            EXPECT_NE(screen.CharacterAt(2, 1), U'\u4e2d');
        }
    }
}

// --utf8 covers what goes out too: typed and pasted characters leave as
// UTF-8, and without it as they always did, a Latin-1 byte or "?". A typed
// character echoed while disconnected shows as the device's would.
TEST(Utf8Option, TypedAndPastedTextGoOutAsItSays)
{
    const std::u32string typed = U"\u00e9\u03b2\u20ac\U0001F600";
    const std::string pasted = "\xc3\xa9\xce\xb2\xe2\x82\xac\xf0\x9f\x98\x80\n";
    const struct {
        bool Utf8;
        std::string Sent;
        char32_t Echoed;   // the β typed while disconnected
        std::uint8_t Glyph;
    } cases[] = {
        {false, "\xe9???", U'?', '?'},
        {true, "\xc3\xa9\xce\xb2\xe2\x82\xac\xf0\x9f\x98\x80", U'\u03b2', 0xe1},
    };
    for (const auto& c : cases) {
        TerminalOptions options;
        options.Inbound.Utf8 = c.Utf8;
        OptionsSession h(options);
        h.Connect();
        for (const char32_t character : typed)
            h.Terminal.KeyPress(character);
        EXPECT_EQ(h.Port.Written, c.Sent) << c.Utf8;
        EXPECT_EQ(h.Terminal.State().LastKey, '?') << "the last key's code, as the terminal always sent it";
        h.Port.Written.clear();
        h.Terminal.PasteClipboardText(pasted);
        h.QuietTicks(10);
        EXPECT_EQ(h.Port.Written, c.Sent + "\r") << c.Utf8;

        OptionsSession closed(options);
        closed.Terminal.KeyPress(U'\u03b2');
        EXPECT_EQ(closed.Terminal.Parts().Screen.CellAt(1, 1).Char, c.Glyph) << c.Utf8;
        EXPECT_EQ(closed.Terminal.Parts().Screen.CharacterAt(1, 1), c.Echoed) << c.Utf8;
    }
}

// The session and the answers it remembers, kept in memory only.
struct RememberingSession : SessionHarness {
    RememberedAnswers Remembered{std::nullopt};
    RememberingSession() : SessionHarness(false) { Terminal.RememberAnswersIn(Remembered); }

    // With --reconnect, an answer at start whose port is not there yet.
    void WaitAtStartFor(const std::string& answer)
    {
        Terminal.EnableReconnect();
        Port.DevicePresent = false;
        Port.Failures[PortStep::Open] = PortStatus::Failure(2, "No such file or directory");
        ASSERT_EQ(Terminal.ConnectOrWait(answer).What, Outcome::Kind::Waiting);
        ASSERT_TRUE(Terminal.Parts().Reconnect.Waiting());
    }

    void PortIsThere()
    {
        Port.DevicePresent = true;
        Port.Failures.clear();
    }
};

TEST(RememberedAnswers, EveryAnswerAPortOpensWithAndNoOther)
{
    RememberingSession h;
    h.Terminal.Connect("ttyUSB0:9600");
    h.Port.Failures[PortStep::Open] = PortStatus::Failure(2, "No such file or directory");
    h.Terminal.Connect("ttyUSB1:9600");
    h.Port.Failures.clear();
    h.Answers = {std::string("ttyACM0:115200")};
    h.Toggle();
    EXPECT_EQ(h.Remembered.Newest(), (std::vector<std::string>{"ttyACM0:115200", "ttyUSB0:9600"}));
    h.Terminal.Connect("ttyUSB0:fast");   // settings that never open
    EXPECT_EQ(h.Remembered.Newest().size(), 2u);
}

TEST(RememberedAnswers, TheAnswerAtStartOnceItsPortOpens)
{
    RememberingSession there;
    there.Terminal.EnableReconnect();
    ASSERT_EQ(there.Terminal.ConnectOrWait("ttyACM0:115200").What, Outcome::Kind::Open);
    EXPECT_EQ(there.Remembered.Newest(), std::vector<std::string>{"ttyACM0:115200"});

    RememberingSession waited;
    waited.WaitAtStartFor("ttyACM0:115200");
    waited.QuietTicks(50);
    EXPECT_TRUE(waited.Remembered.Newest().empty());
    waited.PortIsThere();
    waited.QuietTicks(50);
    ASSERT_TRUE(waited.Terminal.Parts().Link.Connected());
    EXPECT_EQ(waited.Remembered.Newest(), std::vector<std::string>{"ttyACM0:115200"});
}

TEST(RememberedAnswers, AWaitTheUserEndedLeavesItsAnswerUnremembered)
{
    RememberingSession h;
    h.WaitAtStartFor("ttyACM0:115200");
    h.Toggle();   // stops the wait
    h.PortIsThere();
    ASSERT_EQ(h.Terminal.Connect("ttyUSB0:9600").What, Outcome::Kind::Open);
    // That line is lost and brought back: the same answer, not the old one.
    h.Port.Failures[PortStep::Read] = PortStatus::Failure(5, "Input/output error");
    h.Tick();
    h.Port.Failures.clear();
    h.QuietTicks(50);
    ASSERT_TRUE(h.Terminal.Parts().Link.Connected());
    EXPECT_EQ(h.Remembered.Newest(), std::vector<std::string>{"ttyUSB0:9600"});
}

AnswerOptions Options(EnterSends enter, bool echo, bool utf8, ModemLinesAtOpen lines = {})
{
    return {enter, echo, utf8, lines};
}

TEST(RememberedAnswers, KeepTheOptionsInForceWhenTheirPortOpens)
{
    RememberingSession h;
    TerminalOptions options;
    options.Enter = EnterSends::Lf;
    options.Inbound.Utf8 = true;
    options.ModemLines.Dtr = false;
    h.Terminal.UseOptions(options);
    h.Terminal.Connect("ttyUSB0:9600");
    h.Terminal.KeyUp(VirtualKey::E, AltModifier);   // the echo on, as the user has it now
    h.Terminal.Connect("ttyACM0:115200");
    const std::vector<AnswerWithOptions> expected = {
        {"ttyACM0:115200", Options(EnterSends::Lf, true, true, {false, std::nullopt})},
        {"ttyUSB0:9600", Options(EnterSends::Lf, false, true, {false, std::nullopt})},
    };
    EXPECT_EQ(h.Remembered.NewestWithOptions(), expected);
}

// As the connect prompt answers with a remembered answer picked: its options
// hold before its port opens, and it is remembered with them again.
TEST(RememberedAnswers, APickedAnswerBringsItsOptions)
{
    const AnswerOptions picked = Options(EnterSends::CrLf, true, true, {false, true});
    const struct {
        const char* Name;
        std::string Answer;
        std::optional<AnswerOptions> Options;
        AnswerOptions After;
    } cases[] = {
        {"picked", "ttyUSB0:9600", picked, picked},
        {"typed", "ttyUSB0:9600", std::nullopt, {}},
        {"picked and edited to a bad field", "ttyUSB0:96OO", picked, {}},
    };
    for (const auto& c : cases) {
        RememberingSession h;
        h.Terminal.ToggleConnection();
        h.Terminal.Answered(c.Answer, c.Options);
        EXPECT_EQ(h.Terminal.OptionsInForce(), c.After) << c.Name;
        EXPECT_EQ(h.Terminal.State().Echo, c.After.Echo) << c.Name;
        if (!h.Terminal.Parts().Link.Connected())
            continue;
        EXPECT_EQ(h.Port.Applied.Dtr, c.After.ModemLines.Dtr) << c.Name;
        EXPECT_EQ(h.Remembered.NewestWithOptions().at(0).Options.value_or(AnswerOptions{}), c.After) << c.Name;
        h.Port.Written.clear();
        h.Terminal.KeyPress(U'\u03b2');
        h.Terminal.KeyPress(U'\r');
        EXPECT_EQ(h.Port.Written, c.Options ? "\xce\xb2\r\n" : "?\r") << c.Name;
    }
}

TEST(LogOption, AFileCreatedBeforehandLogsAsTheMenusDoes)
{
    TempDirectory dir;
    const std::filesystem::path log = dir.File("start.log");
    // An empty failure text means that the file was created. The open file is then moved into the
    // session, which writes to it from there on.
    SafeFile::Opened opened = SafeFile::CreateRegularForWriting(log.string());
    ASSERT_EQ(opened.Failure, "");
    SessionHarness h;
    h.Terminal.StartLogging(std::move(opened.File));
    EXPECT_TRUE(h.Terminal.State().Logging);
    h.DeviceSends("from the start\r\n");
    // The log is read while the session is still logging, so the received bytes must have reached
    // the file by then, without waiting for a close.
    EXPECT_EQ(ReadWholeFile(log), "from the start\r\n");
}

} // namespace
