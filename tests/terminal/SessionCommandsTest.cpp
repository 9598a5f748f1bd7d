/*
 * Drives a Session on a fake port and platform and checks what the user's commands bring about:
 * opening a line from an answer, typing, pasting or loading text, logging and closing. The session
 * returns an Outcome instead of showing it. A test either inspects that outcome or has the harness
 * carry it out, after which messages are found in Platform.Messages. Answers scripts the replies
 * to the prompt, Offered records the text each prompt opened with, and Port.Failures makes a
 * chosen step of the port fail.
 */
#include "support/SessionHarness.h"
#include "support/SpecialFiles.h"
#include "support/TempDirectory.h"
#include "terminal/RememberedAnswers.h"
#include "terminal/TextFileLoad.h"

#include <gtest/gtest.h>


namespace {

TEST(ToggleConnection, OpensThePortNamedByTheAnswer)
{
    // False leaves the harness disconnected; without it the session starts on ttyFAKE at 115200.
    SessionHarness h(false);
    h.Answers = {std::string("ttyUSB0:9600")};
    const Outcome asked = h.Terminal.ToggleConnection();
    EXPECT_EQ(asked.What, Outcome::Kind::Ask);
    // Ask is optional: an empty string still means that the prompt opens, with nothing filled in,
    // while no value, as after the open below, means no prompt.
    EXPECT_EQ(asked.Ask, "");
    const Outcome opened = h.Terminal.Answered("ttyUSB0:9600");
    EXPECT_EQ(opened.What, Outcome::Kind::Open);
    EXPECT_EQ(opened.Text, "ttyUSB0 9600 8N1");   // the caption's line
    EXPECT_FALSE(opened.Ask);
    EXPECT_TRUE(h.Terminal.Parts().Link.Connected());
    // A bare name gets /dev/ put before it; a name that already begins with /dev/, as in the next
    // test, is tried as it stands.
    EXPECT_EQ(h.Port.OpenedPath, "/dev/ttyUSB0");
    EXPECT_EQ(h.Port.Applied.BaudRate, 9600u);
    EXPECT_EQ(h.Terminal.Parts().Line.HeldAnswer(), "ttyUSB0:9600");
    // On an open line the same command disconnects. An answer is ready in Answers, so a prompt
    // opened by mistake would leave its text in Offered.
    h.Toggle();
    EXPECT_FALSE(h.Terminal.Parts().Link.Connected());
    EXPECT_TRUE(h.Offered.empty());
}

TEST(ToggleConnection, AsksAgainUntilAPortOpensOrTheUserCancels)
{
    SessionHarness h(false);
    // The failure stays set, so every attempt to open fails and only the final nullopt, a cancel,
    // ends the prompting.
    h.Port.Failures[PortStep::Open] = PortStatus::Failure(2, "No such file or directory");
    h.Answers = {std::string("nocolon"), std::string("tty:115200"), std::string("/dev/ttyX:9600"), std::nullopt};
    h.Toggle();
    EXPECT_FALSE(h.Terminal.Parts().Link.Connected());
    // Each prompt opens with the answer given to the one before: the first is empty, and the
    // fourth, which is cancelled, holds /dev/ttyX:9600.
    EXPECT_EQ(h.Offered, (std::vector<std::string>{"", "nocolon", "tty:115200", "/dev/ttyX:9600"}));
    // Three answers give two messages: nocolon has no colon, so it brings the prompt back without
    // an attempt to open or a message.
    EXPECT_EQ(h.Platform.Messages,
              (std::vector<std::string>{"Serial I/O error: CreateFile failed\r(2)  No such file or directory: /dev/tty",
                                        "Serial I/O error: CreateFile failed\r(2)  No such file or directory: /dev/ttyX"}));
    EXPECT_EQ(h.Terminal.Parts().Line.HeldAnswer(), "/dev/ttyX:9600");   // cancel keeps the last confirmed answer
}

// Opening a USB serial port resets most boards: an answer with a bad field
// is told, naming the field, and the prompt asks again holding it, with
// nothing opened and nothing remembered.
TEST(ToggleConnection, AnAnswerWithABadFieldIsToldAndOpensNothing)
{
    const std::string notAField = "is not a baud rate (1 to 2147483647), a frame (8N1) or a flow control (none, rtscts, "
                                  "xonxoff)";
    const std::string badSetting = "Serial I/O error: BuildCommDCB failed\r";
    const std::string badPort = "Serial I/O error: CreateFile failed\r";
    const std::string badAddress = "Serial I/O error: connect failed\r";
    // The first line of the message depends on what is wrong: BuildCommDCB for the settings,
    // CreateFile for a missing port name, connect for a network address without a port number. The
    // rest quotes the faulty part. The baud rate is tested on both sides of its range, 0 and
    // 2147483648, one above the maximum, and a newline in the answer is quoted as a visible \n.
    const struct {
        std::string Answer;
        std::string Message;
    } cases[] = {
        {"mL:11520x", badSetting + "'11520x' " + notAField},
        {"PORT:115200:9N1", badSetting + "'9N1' " + notAField},
        {"PORT:115200:8X1", badSetting + "'8X1' " + notAField},
        {"PORT:115200:8N1:rts", badSetting + "'rts' " + notAField},
        {"::", badSetting + "'::' needs a baud rate from 1 to 2147483647 after the last colon"},
        {"PORT:115200::", badSetting + "'PORT:115200::' has an empty field after the baud rate"},
        {"tty:0", badSetting + "'0' " + notAField},
        {"tty:2147483648", badSetting + "'2147483648' " + notAField},
        {"PORT:9600 xon=on", badSetting + "'9600 xon=on' " + notAField},
        {"PORT:9600 octs=on rts=hs", badSetting + "'9600 octs=on rts=hs' " + notAField},
        {"PORT:9600 parity=e", badSetting + "'9600 parity=e' " + notAField},
        {"tty:9600\n", badSetting + "'9600\\n' " + notAField},
        {":115200", badPort + "':115200' names no port before the colon"},
        {"tcp://h", badAddress + "'tcp://h' names a network address with no port number"},
        {"tcp://h:9600", badAddress + "'tcp://h:9600' names a network address with no port number: tcp://h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer);
        // A new session for each case keeps the messages, prompts and port steps of one answer out
        // of the next.
        SessionHarness h(false);
        RememberedAnswers remembered(std::nullopt);
        h.Terminal.RememberAnswersIn(remembered);
        // The nullopt cancels the second prompt; the bad answer alone would not end the toggle.
        h.Answers = {c.Answer, std::nullopt};
        h.Toggle();
        EXPECT_FALSE(h.Terminal.Parts().Link.Connected());
        EXPECT_TRUE(h.Port.Sequence.empty()) << "no step of opening ran";
        EXPECT_EQ(h.Platform.Messages, std::vector<std::string>{c.Message});
        EXPECT_EQ(h.Offered, (std::vector<std::string>{"", c.Answer}));
        EXPECT_TRUE(remembered.Newest().empty());
        // Without the prompt: told, and not asked again.
        const Outcome told = h.Terminal.Connect(c.Answer);
        EXPECT_EQ(told.What, Outcome::Kind::Failure);
        EXPECT_EQ(told.Text, c.Message);
        EXPECT_FALSE(told.Ask);
        EXPECT_TRUE(h.Port.Sequence.empty());
    }
}

TEST(ToggleConnection, VeryLongAnswersAreTriedWhole)
{
    SessionHarness h(false);
    // The path has colons of its own and is over 300 characters long, so the test shows both that
    // the settings are split off behind those colons and that nothing is cut short.
    const std::string longPort = "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0" + std::string(300, 'p');
    h.Answers = {std::string(300, 'x'), longPort + ":115200", std::nullopt};
    h.Port.Failures[PortStep::Open] = PortStatus::Failure(36, "File name too long");
    h.Toggle();
    // The prompts opened empty, with the 300 x and with the long port; the last was cancelled.
    EXPECT_EQ(h.Offered.size(), 3u);   // the one without a colon was not tried
    EXPECT_EQ(h.Port.OpenedPath, longPort);
    EXPECT_EQ(h.Platform.Messages,
              std::vector<std::string>{"Serial I/O error: CreateFile failed\r(36)  File name too long: " + longPort});
}

// The core shows nothing: what a tick or the port's wake brought about comes
// back for the window to carry out once the call has returned.
TEST(Outcomes, WhatATickOrAWakeBringsAboutIsHandedBackAndNothingIsShown)
{
    SessionHarness lost;
    lost.Port.Failures[PortStep::Read] = PortStatus::Failure(5, "Input/output error");
    // Terminal.Tick is called directly, not through the harness's Tick, which would carry the
    // outcome out and put its message in Platform.Messages. The check at the end relies on that
    // list staying empty.
    const Outcome failure = lost.Terminal.Tick();
    EXPECT_EQ(failure.What, Outcome::Kind::Failure);
    EXPECT_EQ(failure.Text, "Serial I/O error: ReadFile failed\r(5)  Input/output error: /dev/ttyFAKE");
    EXPECT_FALSE(failure.Ask);
    // The failed read closed the line, so the next tick has nothing to read and nothing to tell,
    // although the failure is still set.
    EXPECT_EQ(lost.Terminal.Tick().What, Outcome::Kind::Nothing);   // told once

    SessionHarness waiting;
    waiting.Terminal.EnableReconnect();
    waiting.Port.Failures[PortStep::Read] = PortStatus::Failure(5, "Input/output error");
    // With reconnecting enabled, the same read error leads to a wait for the port instead of a
    // failure to show.
    EXPECT_EQ(waiting.Terminal.Received().What, Outcome::Kind::Waiting);
    waiting.Port.Failures.clear();
    Outcome back;
    // The limit of 100 ticks turns a reconnect that never comes into a failed check instead of an
    // endless loop.
    for (int tick = 0; tick < 100 && back.What == Outcome::Kind::Nothing; ++tick) {
        waiting.Platform.Advance(Pump::PumpIntervalMs);
        back = waiting.Terminal.Tick();
    }
    EXPECT_EQ(back.What, Outcome::Kind::Open);
    EXPECT_EQ(back.Text, "ttyFAKE 115200 8N1");

    // An open from the prompt that goes on, refused when the port wakes: the
    // message, then the prompt holding the answer.
    SessionHarness later(false);
    // The open itself only reports that it is under way; Progress is what the port answers when it
    // is asked again, and changing it below decides how the open ends.
    later.Port.Failures[PortStep::Open] = PortStatus::InProgress().In("connect");
    later.Port.Progress = PortStatus::InProgress().In("connect");
    EXPECT_EQ(later.Terminal.ToggleConnection().Ask, "");
    EXPECT_EQ(later.Terminal.Answered("tcp://lab-pi:4000:115200").What, Outcome::Kind::Waiting);
    later.Port.Progress = PortStatus::Failure(111, "Connection refused").In("connect");
    const Outcome refused = later.Terminal.Received();
    EXPECT_EQ(refused.What, Outcome::Kind::Failure);
    EXPECT_EQ(refused.Text, "Serial I/O error: connect failed\r(111)  Connection refused: tcp://lab-pi:4000");
    // The prompt gets the whole answer back, baud rate included, while the message names only the
    // address.
    EXPECT_EQ(refused.Ask, "tcp://lab-pi:4000:115200");

    for (const SessionHarness* h : {&lost, &waiting, &later})
        EXPECT_TRUE(h->Platform.Messages.empty());
}

TEST(Keys, TypedCharactersGoOutEchoOrDrop)
{
    SessionHarness connected;
    connected.Terminal.KeyPress('a');
    EXPECT_EQ(connected.Port.Written, "a");
    // On an open line the character goes to the device and is not drawn, because the local echo is
    // off.
    EXPECT_EQ(connected.Row(1), "");

    SessionHarness closed(false);
    closed.Platform.Advance(42);
    closed.Terminal.KeyPress('h');
    closed.Terminal.KeyPress('i');
    closed.Terminal.KeyPress('\r');
    closed.Terminal.KeyPress('\b');
    EXPECT_EQ(closed.Row(1), "hi");
    // The carriage return moved the cursor to column 1 without clearing the row or going down, and
    // the backspace could go no further left.
    EXPECT_EQ(closed.Terminal.Parts().Screen.CursorCol, 1);
    EXPECT_EQ(closed.Terminal.State().LastKeyTime, 42u);
    // 8 is the backspace: keys are noted as the last key even when no port is open to take them.
    EXPECT_EQ(closed.Terminal.State().LastKey, 8);

    SessionHarness pasting;
    pasting.Terminal.PasteClipboardText("queued");
    pasting.Platform.Advance(7);
    pasting.Terminal.KeyPress('z');
    pasting.Terminal.KeyDown(VirtualKey::Up);
    pasting.Terminal.KeyUp(VirtualKey::F1, 0);
    // Keys pressed during a paste are dropped, so they cannot land in the middle of the pasted
    // text. The paste itself is not out yet because no tick has run.
    EXPECT_EQ(pasting.Port.Written, "");
    // The dropped z still counts as the last key, and the cursor and function keys after it do not
    // replace it.
    EXPECT_EQ(pasting.Terminal.State().LastKey, 'z');
    EXPECT_EQ(pasting.Terminal.State().LastKeyTime, 7u);
}

TEST(Keys, CursorAndFunctionKeysOnlyWhileConnected)
{
    SessionHarness h;
    // The cursor key is sent when it goes down and the function key when it comes up, so each is
    // given here by the event that sends it.
    h.Terminal.KeyDown(VirtualKey::Up);
    h.Terminal.KeyUp(VirtualKey::F10, ShiftModifier);
    EXPECT_EQ(h.Port.Written, "\x1b[A\x1b[34~");
    SessionHarness closed(false);
    closed.Terminal.KeyDown(VirtualKey::Up);
    closed.Terminal.KeyUp(VirtualKey::F1, 0);
    // Unlike typed characters, these keys are not echoed while disconnected, and nothing is left
    // queued to go out on a later connection.
    EXPECT_TRUE(closed.Terminal.Parts().Out.Queued().empty());
    EXPECT_EQ(closed.Port.Written, "");
    EXPECT_EQ(closed.Row(1), "");
}

TEST(Keys, AltBStartsABreakAndAltCClearsTheOverlay)
{
    SessionHarness h(false);
    // The active paste and the closed line show that neither holds back the Alt commands, though
    // both affect ordinary keys.
    h.Terminal.PasteClipboardText("busy");
    h.Terminal.Feed("\x10PLOT 1 1\r");
    // The pixel has to be set first, or the check after Alt+C would pass without anything having
    // been cleared.
    ASSERT_NE(h.Terminal.Parts().Overlay.Pixels().At(1, 1), 0u);
    h.Terminal.KeyUp(VirtualKey::B, AltModifier);
    EXPECT_EQ(h.Terminal.Parts().Pumping.BreakClock(), 0);
    h.Terminal.KeyUp(VirtualKey::C, AltModifier);
    EXPECT_EQ(h.Terminal.Parts().Overlay.Pixels().At(1, 1), 0u);
}

TEST(Paste, RefusedWhileAPasteIsActive)
{
    TempDirectory dir;
    WriteWholeFile(dir.File("f.txt"), "file\n");
    SessionHarness h;
    h.Terminal.PasteClipboardText("first");
    h.Terminal.PasteClipboardText("second");
    h.CarryOut(h.Terminal.LoadTextFile(dir.File("f.txt").string()));
    // Neither the second paste nor the file replaced the first text or was added to it.
    EXPECT_EQ(h.Terminal.Parts().Paste.PasteText, "first");
    h.Terminal.CancelPaste();
    h.CarryOut(h.Terminal.LoadTextFile(dir.File("f.txt").string()));
    // Once the paste is cancelled the load is accepted, and the file's newline is queued as a
    // carriage return, as Enter would send it.
    EXPECT_EQ(h.Terminal.Parts().Paste.PasteText, "file\r");
}

// A file that cannot be read, or is not a regular file, queues nothing and
// shows nothing; none of them may block or fill the memory.
TEST(Paste, OnlyARegularFileIsLoaded)
{
    TempDirectory dir;
    MakeFifo(dir.File("fifo"));   // nobody writes: an open that waited would never return
    // The two devices never reach an end of file, so a load that simply read on would not return.
    for (const std::string& path : {dir.File("missing.txt").string(), dir.Path().string(), dir.File("fifo").string(),
                                   std::string("/dev/zero"), std::string("/dev/urandom")}) {
        SessionHarness h;
        h.CarryOut(h.Terminal.LoadTextFile(path));
        EXPECT_FALSE(h.Terminal.Parts().Paste.Active()) << path;
        EXPECT_TRUE(h.Platform.Messages.empty()) << path;
    }
}

TEST(Paste, LoadingStopsAtTheFirstNulWhereverItIs)
{
    TempDirectory dir;
    const std::string beforeNul = "first\n" + std::string(70000, 'x') + "\n";   // past the first block read
    // The length of 10 is needed: built from the literal alone, the string would end at its
    // leading NUL and be empty.
    WriteWholeFile(dir.File("f.txt"), beforeNul + std::string("\0not sent\n", 10));
    SessionHarness h;
    h.CarryOut(h.Terminal.LoadTextFile(dir.File("f.txt").string()));
    EXPECT_EQ(h.Terminal.Parts().Paste.PasteText, "first\r" + std::string(70000, 'x') + "\r");
}

TEST(Paste, AFileAboveTheBoundIsRefusedWithAMessage)
{
    TempDirectory dir;
    const std::string big = dir.File("big.txt").string();
    WriteWholeFile(big, "");
    // One byte above the bound is the smallest size refused: 67108864 bytes are 64 MiB, and this
    // file has 67108865.
    std::filesystem::resize_file(big, TextFileLoad::MaxLoadBytes + 1);   // sparse: no time, no disk
    SessionHarness h;
    h.CarryOut(h.Terminal.LoadTextFile(big));
    EXPECT_FALSE(h.Terminal.Parts().Paste.Active());
    EXPECT_EQ(h.Platform.Messages, std::vector<std::string>{"The file cannot be loaded: " + big +
                                                            "\rIt is larger than 64 MiB, the most a load takes."});

    // At the bound it loads, up to its first NUL.
    const std::string atBound = dir.File("bound.txt").string();
    WriteWholeFile(atBound, "x\n");
    // Growing the file fills it with zero bytes, so the text ends after its first two bytes and x,
    // newline is queued as x, carriage return.
    std::filesystem::resize_file(atBound, TextFileLoad::MaxLoadBytes);
    SessionHarness bound;
    bound.CarryOut(bound.Terminal.LoadTextFile(atBound));
    EXPECT_EQ(bound.Terminal.Parts().Paste.PasteText, "x\r");
    EXPECT_TRUE(bound.Platform.Messages.empty());
}

TEST(Close, WritesTheRejectedListAndCompletesTheLog)
{
    TempDirectory dir;
    // The list is written to the working directory under a fixed name, so the test moves into its
    // own. Declared after dir, this object is destroyed before it.
    ScopedWorkingDirectory inDir(dir.Path());
    // Older contents must be gone after Close: the list is replaced, not appended to.
    WriteWholeFile(dir.File("ErrorList.TXT"), "from an earlier run");
    SessionHarness h;
    h.CarryOut(h.Terminal.StartLogging(dir.File("session.log").string()));
    h.DeviceSends("\x1b[5Hlogged text\r\n");
    h.Terminal.Close();
    EXPECT_FALSE(h.Terminal.Parts().Link.Connected());
    EXPECT_FALSE(h.Port.IsOpen);
    // The rejected sequence is listed with its escape character spelled out. In the log only the
    // escape character is missing; the rest of the sequence went on as ordinary text.
    EXPECT_EQ(ReadWholeFile(dir.File("ErrorList.TXT")), "<ESC>[5H\r\n");
    EXPECT_EQ(ReadWholeFile(dir.File("session.log")), "[5Hlogged text\r\n");
}

TEST(Close, NeverConnectedStillWritesAnEmptyList)
{
    TempDirectory dir;
    ScopedWorkingDirectory inDir(dir.Path());
    SessionHarness h(false);
    h.Terminal.Close();
    EXPECT_TRUE(std::filesystem::exists(dir.File("ErrorList.TXT")));
    EXPECT_EQ(ReadWholeFile(dir.File("ErrorList.TXT")), "");
}

TEST(Logging, WhatReachedTheScreenIsInTheFileAfterEveryCycle)
{
    TempDirectory dir;
    const std::filesystem::path log = dir.File("session.log");
    SessionHarness h;
    h.CarryOut(h.Terminal.StartLogging(log.string()));
    h.DeviceSends("first line\r\n");
    // The file is read while the log is still open, so the text must have been written out by the
    // end of the cycle, not at Close.
    EXPECT_EQ(ReadWholeFile(log), "first line\r\n");
    h.Terminal.Disconnect();
    h.Terminal.KeyPress('k');   // local echo, between two cycles
    // The echoed k reaches the file with the next cycle, even though the line is closed;
    // disconnecting does not end the log.
    h.QuietTicks(1);
    EXPECT_EQ(ReadWholeFile(log), "first line\r\nk");
    EXPECT_TRUE(h.Terminal.Parts().Log.Logging());
}

TEST(Logging, ALogThatCannotBeCreatedTellsWhyAndLeavesLoggingOff)
{
    TempDirectory dir;
    MakeFifo(dir.File("fifo"));   // a reader that stalls would block every write
    const std::pair<std::string, std::string> cases[] = {
        {dir.File("no/such/dir/log.txt").string(), "No such file or directory"},
        {dir.Path().string(), "Is a directory"},
        {dir.File("fifo").string(), "Not a regular file"},
        {"/dev/null", "Not a regular file"},
    };
    for (const auto& [path, reason] : cases) {
        SessionHarness h;
        h.CarryOut(h.Terminal.StartLogging(path));
        EXPECT_FALSE(h.Terminal.Parts().Log.Logging()) << path;
        EXPECT_EQ(h.Platform.Messages, std::vector<std::string>{"The log file cannot be created: " + path + "\r" + reason});
    }
    // The refused FIFO is still there: it was not replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(dir.File("fifo")));
}

} // namespace
