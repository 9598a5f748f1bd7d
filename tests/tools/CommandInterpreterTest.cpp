/*
 * Takes the terminal's side against CommandInterpreter: it types bytes and compares the device's
 * whole answer. Receive and Tick hand over input and time, and the output is then fetched in
 * pieces with TakeOutput until HasOutput is false. Tests that interrupt a command half-way call
 * these directly, since Type would run the command to its end. Waits are measured on a clock the
 * fixture moves, so both sides of a limit can be checked to the millisecond.
 */
#include "simdevice/Checksum.h"
#include "simdevice/CommandInterpreter.h"
#include "simdevice/DemoDrawing.h"
#include "simdevice/DeviceTexts.h"
#include "simdevice/TextStream.h"

#include <gtest/gtest.h>

namespace {

// The reset of the text attributes comes first, so colours of the output cut short do not carry
// over to the message and the prompt.
const std::string BreakReply = "\x1b[0m\r\n*BREAK*\r\n> ";
// Two literals, because C is a hexadecimal digit and would otherwise be read as part of the \x10
// escape.
const std::string ClearLayer = "\x10" "CLEAR 0 0 640 288\r\n";

// A connected device whose clock the test moves by hand.
class Device : public ::testing::Test {
protected:
    // Connecting sends the banner and a prompt; they are dropped here so that a test sees only
    // what its own input brings.
    Device() { Interpreter.Connect(); Drain(); }

    // Everything the device sends, a running command's output to its end.
    std::string Drain()
    {
        std::string out;
        while (Interpreter.HasOutput())
            out += Interpreter.TakeOutput();
        return out;
    }

    std::string Type(std::string_view bytes)
    {
        Interpreter.Receive(bytes);
        return Drain();
    }

    // Changing the clock sends nothing by itself; Tick lets the device notice that a wait has run
    // out.
    std::string AfterMs(std::uint64_t ms)
    {
        Now += ms;
        Interpreter.Tick();
        return Drain();
    }

    // Stands before Interpreter so that it has its value before the clock function can read it.
    std::uint64_t Now = 0;
    CommandInterpreter Interpreter{[this] { return Now; }};
};

struct ExchangeCase {
    friend void PrintTo(const ExchangeCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::string Typed;
    std::string Sent;
};

class DeviceExchanges : public Device, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(DeviceExchanges, AnswerAsExpected)
{
    EXPECT_EQ(Type(GetParam().Typed), GetParam().Sent);
}

// The echo comes first, with Enter echoed as a carriage return and line feed. Finished commands
// end with the prompt; ping and run end without one because they still wait for an answer. Erasing
// sends backspace, blank, backspace, which wipes the character and leaves the cursor in its place.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceExchanges, ::testing::Values(
    ExchangeCase{"EchoesTypedCharacters", "ab", "ab"},
    ExchangeCase{"BackspaceErasesTheLastCharacter", "ab\b", "ab\b \b"},
    ExchangeCase{"DelErasesLikeBackspace", "ab\x7f", "ab\b \b"},
    ExchangeCase{"BackspaceOnAnEmptyLineSendsNothing", "\b", ""},
    ExchangeCase{"EnterOnAnEmptyLineGivesANewPrompt", "\r", "\r\n> "},
    ExchangeCase{"UnknownCommandIsNamed", "foo\r", "foo\r\nunknown command \"foo\", type help for the list\r\n> "},
    ExchangeCase{"ErasedCharactersAreNotPartOfTheCommand", "fooo\b\r",
                 "fooo\b \b\r\nunknown command \"foo\", type help for the list\r\n> "},
    ExchangeCase{"CommandsIgnoreCaseAndBlanks", "  CLEAR \r", "  CLEAR \r\n\x1b[2J" + ClearLayer + "> "},
    ExchangeCase{"CursorKeysAreIgnoredOnTheLine", "a\x1b[Db\x1b[11~", "ab"},
    ExchangeCase{"OtherControlCharactersAreIgnored", "a\tb\n\x01", "ab"},
    ExchangeCase{"CtrlCDropsTheTypedLine", "abc\x03" "\r", "abc" + BreakReply + "\r\n> "},
    ExchangeCase{"StreamRefusesABadCount", "stream 12x\r",
                 "stream 12x\r\nstream: \"12x\" is not a byte count (digits, then k or M)\r\n> "},
    ExchangeCase{"StreamOfNothingReturnsAtOnce", "stream 0\r", "stream 0\r\n> "},
    ExchangeCase{"PingSendsEnq", "ping\r", "ping\r\n\x05"},
    ExchangeCase{"RunAsksForTheLayerSize", "run\r", "run\r\n\x10?\r\n"},
    ExchangeCase{"ListShowsTheProgram", "list\r", "list\r\n" + ProgramListing() + "> "},
    ExchangeCase{"BannerGreetsAgain", "banner\r", "banner\r\n" + Banner() + "> "},
    // The demo drawing is cleared first, so that it does not cover the table.
    ExchangeCase{"ColorsShowsTheTable", "colors\r", "colors\r\n" + ClearLayer + ColourTable() + "> "}),
    [](const ::testing::TestParamInfo<ExchangeCase>& info) { return std::string(info.param.Name); });

TEST_F(Device, FullLineAnswersWithBell)
{
    std::string full(LineEditor::MaxLength, 'x');
    EXPECT_EQ(Type(full + "y"), full + "\a");
}

TEST_F(Device, HelpListsEveryCommand)
{
    std::string help = Type("help\r");
    // 6 is the length of the echoed help line and 10 that of the heading with its carriage return.
    EXPECT_EQ(help.substr(0, 6 + ClearLayer.size() + 10), "help\r\n" + ClearLayer + "commands:\r");
    for (const char* name : {"help", "banner", "list", "run", "clear", "stream", "colors", "keys", "recv", "ping"})
        EXPECT_NE(help.find("\r\n  " + std::string(name)), std::string::npos) << name;
    EXPECT_EQ(help.substr(help.size() - 4), "\r\n> ");
}

TEST_F(Device, PingReportsTheAck)
{
    Type("ping\r");
    EXPECT_EQ(AfterMs(999), "");
    EXPECT_EQ(Type("\x06"), "ACK received\r\n> ");
    // The answer has ended the wait, so no late report of a missing one follows.
    EXPECT_EQ(AfterMs(5000), "");
}

TEST_F(Device, PingGivesUpAfterOneSecond)
{
    Type("ping\r");
    // Another byte is swallowed: it is not echoed and neither ends nor prolongs the wait.
    EXPECT_EQ(Type("x"), "");
    EXPECT_EQ(AfterMs(999), "");
    EXPECT_EQ(AfterMs(1), "no answer\r\n> ");
    EXPECT_EQ(Type("\x06"), "");
}

TEST_F(Device, StreamSendsExactlyTheCountThenPrompts)
{
    TextStream stream(200);
    std::string expected;
    while (!stream.Done())
        expected += stream.Next(1000);
    EXPECT_EQ(Type("stream 200\r"), "stream 200\r\n" + expected + "\r\n> ");
}

TEST_F(Device, StreamDefaultsToTenMegabytes)
{
    std::string out = Type("stream\r");
    // The two extra bytes are the prompt alone, without the line break that precedes it after the
    // stream of 200 bytes.
    EXPECT_EQ(out.size(), std::string("stream\r\n").size() + CommandInterpreter::DefaultStreamBytes + 2);
}

TEST_F(Device, CtrlCStopsAStreamAtALineEnd)
{
    Interpreter.Receive("stream 1M\r");
    std::string first = Interpreter.TakeOutput();
    EXPECT_EQ(first.back(), '\n');
    // The q is ignored while the stream runs, and the break drops the rest of the output.
    Interpreter.Receive("q\x03");
    EXPECT_EQ(Drain(), BreakReply);
    // The answer to an empty line shows that the q was not kept as typed text.
    EXPECT_EQ(Type("\r"), "\r\n> ");
}

TEST_F(Device, RunDrawsForTheSizeTheTerminalReports)
{
    Type("run\r");
    EXPECT_EQ(Type("1280, 576\r"), DemoDrawing({1280, 576}) + "\r\n> ");
}

TEST_F(Device, RunFallsBackToTheDefaultSize)
{
    Type("run\r");
    EXPECT_EQ(AfterMs(999), "");
    EXPECT_EQ(AfterMs(1), DemoDrawing(DefaultGraphicsSize) + "\r\n> ");
}

TEST_F(Device, RunTakesAGarbledReplyForTheDefault)
{
    Type("run\r");
    EXPECT_EQ(Type("640 x 288\r"), DemoDrawing(DefaultGraphicsSize) + "\r\n> ");
    Type("run\r");
    // One digit more than the limit ends the wait at once, without a carriage return.
    EXPECT_EQ(Type(std::string(CommandInterpreter::MaxSizeReplyLength + 1, '9')),
              DemoDrawing(DefaultGraphicsSize) + "\r\n> ");
}

TEST_F(Device, CtrlCStopsRunWhileItWaitsOrDraws)
{
    Type("run\r");
    EXPECT_EQ(Type("\x03"), BreakReply);
    EXPECT_EQ(AfterMs(2000), "");

    Type("run\r");
    Interpreter.Receive("640, 288\r");
    // A small limit leaves most of the drawing unsent. The piece still ends with a whole line, so
    // a break cannot cut a drawing command in two.
    std::string drawn = Interpreter.TakeOutput(100);
    EXPECT_EQ(drawn.back(), '\n');
    Interpreter.Receive("\x03");
    EXPECT_EQ(Drain(), BreakReply);
}

TEST_F(Device, RecvCountsSilentlyAndReportsAfterTwoQuietSeconds)
{
    EXPECT_EQ(Type("recv\r"), "recv\r\nreceiving; paste the text now\r\n");
    EXPECT_EQ(Type("one\rtwo\r"), "");
    EXPECT_EQ(AfterMs(1999), "");
    // New input starts the two quiet seconds again, so 1999 ms twice over bring no report.
    EXPECT_EQ(Type("three"), "");
    EXPECT_EQ(AfterMs(1999), "");
    // 4, 4 and 5 bytes make 13, and the last line counts although no carriage return ends it.
    EXPECT_EQ(AfterMs(1), "received 3 lines, 13 bytes, checksum " + ChecksumText(Checksum("one\rtwo\rthree")) + "\r\n> ");
}

TEST_F(Device, RecvWithoutInputReportsNothingReceived)
{
    Type("recv\r");
    EXPECT_EQ(AfterMs(2000), "received 0 lines, 0 bytes, checksum " + ChecksumText(ChecksumStart) + "\r\n> ");
}

TEST_F(Device, KeysShowsEachKeyUntilQ)
{
    EXPECT_EQ(Type("keys\r"), "keys\r\npress keys to see their bytes; q ends\r\n");
    EXPECT_EQ(Type("\x1b[A"), "1B 5B 41     ESC[A\r\n");
    EXPECT_EQ(Type("\x1b[11~\r"), "1B 5B 31 31 7E  ESC[11~\r\n0D           ^M\r\n");
    // With nothing after it in the same input, ESC counts as a key of its own and is shown without
    // a wait.
    EXPECT_EQ(Type("\x1b"), "1B           ESC\r\n");
    // While keys runs, Ctrl-C is shown like another key and does not break off the command.
    EXPECT_EQ(Type("\x03 "), "03           ^C\r\n20           SPACE\r\n");
    EXPECT_EQ(Type("q"), "> ");
}

TEST_F(Device, ConnectDropsARunningCommand)
{
    Interpreter.Receive("stream 1M\r");
    // Takes one piece first, so that the stream is under way when the new connection drops it.
    Interpreter.TakeOutput();
    Interpreter.Connect();
    EXPECT_EQ(Drain(), Banner() + "> ");
}

TEST_F(Device, ScriptGoesOutInsteadOfTheBanner)
{
    Interpreter.ConnectWithScript("\x10LINE 0 0 9 9\r\nhello");
    EXPECT_EQ(Drain(), "\x10LINE 0 0 9 9\r\nhello");
    // The script is followed by no prompt, yet the device already takes and echoes typed
    // characters.
    EXPECT_EQ(Type("x"), "x");
}

} // namespace
