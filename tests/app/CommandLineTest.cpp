/*
 * Checks what ReadCommandLine makes of a list of arguments and the environment's answer: either
 * options for a window, or text to print with an exit status. Most cases go through Read, which
 * puts the program's name in front and hands in an enumerator without ports; the test of the port
 * list calls ReadCommandLine itself, as it needs ports to show. Tables of cases drive the larger
 * tests, and error messages are compared as whole strings, so a new wording has to be entered here
 * too. Read builds its list and enumerator anew for each call, so no case depends on the one
 * before it.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// Takes the place of the machine's real ports, so that results do not depend on what is plugged
// in. The test sets Ports before a call and reads Asked after it.
struct FakeEnumerator : PortEnumerator {
    std::vector<DetectedPort> Ports;
    int Asked = 0;
    std::vector<DetectedPort> AvailablePorts() override
    {
        ++Asked;
        // Returned by value: the caller holds a copy, and the test may clear Ports between two
        // calls.
        return Ports;
    }
};

// Reads a command line as if typed after the program's name: Read({"--scale", "2"}) passes on the
// list quillmoor, --scale, 2. The environment's answer is a plain argument, so the variables of
// the process running the tests are left alone.
CommandLine Read(std::initializer_list<const char*> arguments, const std::string& environment = {})
{
    QStringList list{QStringLiteral("quillmoor")};
    // Decoded as UTF-8, which lets a case hold characters beyond ASCII: the two bytes c2 9b become
    // the one control character U+009B, and the name with an ä must come back out as the bytes c3
    // a4.
    for (const char* argument : arguments)
        list << QString::fromUtf8(argument);
    FakeEnumerator ports;
    return ReadCommandLine(list, environment, ports);
}

// A start that must open the window, with the options expected of it. An initializer_list does not
// own its strings: the array behind it lives as long as the local table that the braces
// initialise. Keep such tables as plain arrays, since a std::vector of rows would hold lists whose
// arrays are already gone.
struct WindowCase {
    std::initializer_list<const char*> Arguments;
    std::string Environment;
    std::string Answer;
    int Scale;
    // Has a default so that rows which do not ask for reconnecting can leave it out.
    bool Reconnect = false;
};

TEST(CommandLine, StartsTheWindowWithTheAnswerAndTheScale)
{
    // Some rows mark limits. 2147483647 is the highest baud rate taken; one more is refused in the
    // table of mistakes. The by-path name is full of colons and passes because a baud rate follows
    // the last one; without it the same name is refused below. The value of --scale may follow a
    // space or an equals sign, and after -- the answer is still read.
    const WindowCase cases[] = {
        {{}, "", "", 1},   // as it always was
        {{}, "ttyACM0:9600", "ttyACM0:9600", 1},
        {{"ttyUSB0:115200"}, "", "ttyUSB0:115200", 1},
        {{"ttyUSB0:115200"}, "ttyACM0:9600", "ttyUSB0:115200", 1},   // the command line wins
        {{"/dev/pts/7:250000", "--scale", "2"}, "", "/dev/pts/7:250000", 2},
        {{"--scale=4"}, "", "", 4},
        {{"--scale", "1"}, "", "", 1},
        {{"--", "ttyS0:1200"}, "", "ttyS0:1200", 1},
        {{"--reconnect", "ttyACM0:115200"}, "", "ttyACM0:115200", 1, true},
        {{"--reconnect"}, "ttyACM0:9600", "ttyACM0:9600", 1, true},
        {{"--reconnect"}, "", "", 1, true},
        {{"/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0:115200"}, "",
         "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0:115200", 1},
        {{}, "tcp-like:4000:9600", "tcp-like:4000:9600", 1},
        {{"rfc2217://lab-pi:3000:115200"}, "", "rfc2217://lab-pi:3000:115200", 1},
        {{"--reconnect", "tcp://[::1]:4000:9600:7E1:rtscts"}, "", "tcp://[::1]:4000:9600:7E1:rtscts", 1, true},
        {{}, "TCP://192.168.4.1:23:115200", "TCP://192.168.4.1:23:115200", 1},
        {{"ttyUSB0:2147483647"}, "", "ttyUSB0:2147483647", 1},
        {{"/dev/serial/by-id/usb-Gerät-if00:9600"}, "", "/dev/serial/by-id/usb-Ger\xc3\xa4t-if00:9600", 1},
    };
    for (const WindowCase& c : cases) {
        const CommandLine result = Read(c.Arguments, c.Environment);
        // Names the row in a failure by its expected answer. Several rows share an answer, so the
        // scale and the reconnect flag in the message may be needed to tell them apart.
        SCOPED_TRACE(c.Answer);
        EXPECT_TRUE(result.OpenWindow);
        EXPECT_EQ(result.ExitStatus, 0);
        EXPECT_EQ(result.Options.ConnectAnswer, c.Answer);
        EXPECT_EQ(result.Options.Scale, c.Scale);
        EXPECT_EQ(result.Options.Reconnect, c.Reconnect);
        // A start that opens the window prints nothing on either stream.
        EXPECT_EQ(result.Output, "");
        EXPECT_EQ(result.Error, "");
    }
}

// A command line that must be refused. Error is the complete text, with the program's name in
// front and the newline at the end.
struct FailureCase {
    std::initializer_list<const char*> Arguments;
    std::string Environment;
    std::string Error;
};

// Beyond the wording, the rows fix which mistake is told when there are several readings of one.
// The answer's fields are judged from the end: in ttyUSB0:115200:7E1:8N1 the 8N1 is taken as the
// frame, so it is 7E1 that is called the second one.
TEST(CommandLine, MistakesEndWithOneLineAndStatusTwo)
{
    // For an answer that ends in a colon with no baud rate before it, as in 'ttyUSB0:' or '::'.
    // Once a baud rate has been given, as in 'ttyUSB0:115200:7E1:', the same colon is told as an
    // empty field instead.
    const std::string baudRange = "needs a baud rate from 1 to 2147483647 after the last colon";
    // For a field that is none of the three kinds. The message puts the field itself in front, so
    // that 'PORT:115200:8N1:rts' blames 'rts' alone.
    const std::string notAField = "is not a baud rate (1 to 2147483647), a frame (8N1) or a flow control (none, rtscts, xonxoff)";
    // Things to keep in mind when changing rows: an unknown option is refused even beside --help,
    // although a bad value there is not looked at, as the help test shows. 2147483648 is one past
    // the highest baud rate, and 4294967296 is 2 to the power 32, which would wrap to 0 in 32
    // bits. The literal with \x9b is split in two because the 2 after it is a hex digit and would
    // be read as part of the escape.
    const FailureCase cases[] = {
        {{"--bogus"}, "", "quillmoor: unknown option '--bogus'; try --help\n"},
        {{"-x", "ttyUSB0:9600"}, "", "quillmoor: unknown option '-x'; try --help\n"},
        {{"--help", "--bogus"}, "", "quillmoor: unknown option '--bogus'; try --help\n"},
        {{"--scale"}, "", "quillmoor: missing value after '--scale'; try --help\n"},
        {{"--scale", "5"}, "", "quillmoor: --scale takes 1, 2, 3 or 4, not '5'; try --help\n"},
        {{"--scale", "0"}, "", "quillmoor: --scale takes 1, 2, 3 or 4, not '0'; try --help\n"},
        {{"--scale", "1.5"}, "", "quillmoor: --scale takes 1, 2, 3 or 4, not '1.5'; try --help\n"},
        {{"ttyUSB0"}, "", "quillmoor: 'ttyUSB0' is not PORT:BAUD; try --help\n"},
        {{""}, "ttyUSB0:9600", "quillmoor: '' is not PORT:BAUD; try --help\n"},
        {{":9600"}, "", "quillmoor: ':9600' names no port before the colon; try --help\n"},
        {{"ttyUSB0:"}, "", "quillmoor: 'ttyUSB0:' " + baudRange + "; try --help\n"},
        {{"::"}, "", "quillmoor: '::' " + baudRange + "; try --help\n"},
        {{"ttyUSB0:115200:7E1:"}, "", "quillmoor: 'ttyUSB0:115200:7E1:' has an empty field after the baud rate; try --help\n"},
        {{"PORT:115200::"}, "", "quillmoor: 'PORT:115200::' has an empty field after the baud rate; try --help\n"},
        {{"p:8N1"}, "", "quillmoor: 'p:8N1' needs a baud rate from 1 to 2147483647 before '8N1'; try --help\n"},
        // Otherwise the field read as the baud is named.
        {{"ttyUSB0:fast"}, "", "quillmoor: 'ttyUSB0:fast': 'fast' " + notAField + "; try --help\n"},
        {{"ttyUSB0:0"}, "", "quillmoor: 'ttyUSB0:0': '0' " + notAField + "; try --help\n"},
        {{"ttyUSB0:2147483648"}, "", "quillmoor: 'ttyUSB0:2147483648': '2147483648' " + notAField + "; try --help\n"},
        {{"ttyUSB0:4294967296"}, "", "quillmoor: 'ttyUSB0:4294967296': '4294967296' " + notAField + "; try --help\n"},
        {{"ttyUSB0:115200:9N1"}, "", "quillmoor: 'ttyUSB0:115200:9N1': '9N1' " + notAField + "; try --help\n"},
        {{"mL:11520x"}, "", "quillmoor: 'mL:11520x': '11520x' " + notAField + "; try --help\n"},
        {{"PORT:115200:8N1:rts"}, "", "quillmoor: 'PORT:115200:8N1:rts': 'rts' " + notAField + "; try --help\n"},
        {{"PORT:9600 xon=on"}, "", "quillmoor: 'PORT:9600 xon=on': '9600 xon=on' " + notAField + "; try --help\n"},
        {{"ttyUSB0:115200:7E1:8N1"}, "", "quillmoor: 'ttyUSB0:115200:7E1:8N1': '7E1' is a second frame; try --help\n"},
        // Control characters are written out, so that the line stays one and the terminal takes nothing for a command.
        {{"ttyUSB0:115200\n"}, "", "quillmoor: 'ttyUSB0:115200\\n': '115200\\n' " + notAField + "; try --help\n"},
        {{}, "tty\x1b]0;owned\x07", "quillmoor: QUILLMOOR_CONNECT: 'tty\\x1b]0;owned\\x07' is not PORT:BAUD; try --help\n"},
        {{"tty\xc2\x9b""2J"}, "", "quillmoor: 'tty\\u009b2J' is not PORT:BAUD; try --help\n"},
        {{"/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0"}, "",
         "quillmoor: '/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0': '1.0-port0' " + notAField + "; try --help\n"},
        {{"ttyUSB0:9600", "ttyUSB1:9600"}, "", "quillmoor: one PORT:BAUD at most, not 2; try --help\n"},
        // A network address is the port: "tcp://host:4000:8N1" forgot the baud, so 4000 is read as it.
        {{"tcp://host:4000:8N1"}, "",
         "quillmoor: 'tcp://host:4000:8N1' names a network address with no port number: tcp://host; try --help\n"},
        {{"rfc2217://lab-pi:99999:115200"}, "",
         "quillmoor: 'rfc2217://lab-pi:99999:115200' names a network address with a port number that is not 1 to "
         "65535: rfc2217://lab-pi:99999; try --help\n"},
        {{"tcp://[::1:4000:9600"}, "",
         "quillmoor: 'tcp://[::1:4000:9600' names a network address with no ] after the IPv6 address: tcp://[::1:4000; "
         "try --help\n"},
        {{"tcp://::1:4000:9600"}, "",
         "quillmoor: 'tcp://::1:4000:9600' names a network address with an IPv6 address without brackets, as in "
         "[::1]: tcp://::1:4000; try --help\n"},
        {{"tcp://:4000:9600"}, "", "quillmoor: 'tcp://:4000:9600' names a network address with no host: tcp://:4000; try --help\n"},
        {{"tcp://h"}, "", "quillmoor: 'tcp://h' names a network address with no port number; try --help\n"},
        {{"tcp://h:9600"}, "", "quillmoor: 'tcp://h:9600' names a network address with no port number: tcp://h; try --help\n"},
        {{"tcp://host:4000:9600:fast"}, "", "quillmoor: 'tcp://host:4000:9600:fast': 'fast' " + notAField + "; try --help\n"},
        {{}, "rfc2217://lab-pi:3000",
         "quillmoor: QUILLMOOR_CONNECT: 'rfc2217://lab-pi:3000' names a network address with no port number: "
         "rfc2217://lab-pi; try --help\n"},
        // The environment's answer is refused as the argument is, saying where it came from.
        {{}, "ttyUSB0", "quillmoor: QUILLMOOR_CONNECT: 'ttyUSB0' is not PORT:BAUD; try --help\n"},
        {{}, ":9600", "quillmoor: QUILLMOOR_CONNECT: ':9600' names no port before the colon; try --help\n"},
        {{"--reconnect"}, "ttyUSB0:2147483648",
         "quillmoor: QUILLMOOR_CONNECT: 'ttyUSB0:2147483648': '2147483648' " + notAField + "; try --help\n"},
        // The terminal's options.
        {{"--dtr", "high"}, "", "quillmoor: --dtr takes on or off, not 'high'; try --help\n"},
        {{"--rts="}, "", "quillmoor: --rts takes on or off, not ''; try --help\n"},
        {{"--enter", "cr-lf"}, "", "quillmoor: --enter takes cr, lf or crlf, not 'cr-lf'; try --help\n"},
        {{"--enter"}, "", "quillmoor: missing value after '--enter'; try --help\n"},
        {{"--log="}, "", "quillmoor: --log needs a file name; try --help\n"},
        {{"--utf8=yes"}, "", "quillmoor: unexpected value after '--utf8'; try --help\n"},
        // Capture and replay.
        {{"--capture="}, "", "quillmoor: --capture needs a file name; try --help\n"},
        {{"--replay", ""}, "", "quillmoor: --replay needs a file name; try --help\n"},
        {{"--speed", "2"}, "", "quillmoor: --speed goes with --replay FILE; try --help\n"},
        {{"--instant", "ttyUSB0:9600"}, "", "quillmoor: --instant goes with --replay FILE; try --help\n"},
        {{"--picture", "out.png"}, "", "quillmoor: --picture goes with --replay FILE; try --help\n"},
        {{"--replay", "cap", "ttyUSB0:9600"}, "",
         "quillmoor: --replay plays a capture in place of a port: no PORT:BAUD with it; try --help\n"},
        {{"--replay", "cap", "--reconnect"}, "", "quillmoor: --reconnect has no port to wait for in a replay; try --help\n"},
        {{"--replay", "cap", "--speed", "2", "--instant"}, "",
         "quillmoor: --speed does not go with --instant, which plays the capture at once; try --help\n"},
        {{"--replay", "cap", "--speed", "2", "--picture", "out.png"}, "",
         "quillmoor: --speed does not go with --picture, which plays the capture at once; try --help\n"},
        {{"--replay", "cap", "--picture", "out.png", "--monitor"}, "",
         "quillmoor: --monitor needs the window, which --picture does without; try --help\n"},
        {{"--replay", "cap", "--speed", "0"}, "",
         "quillmoor: --speed takes a number above 0, such as 2 or 0.5, not '0'; try --help\n"},
        {{"--replay", "cap", "--speed", "-1"}, "",
         "quillmoor: --speed takes a number above 0, such as 2 or 0.5, not '-1'; try --help\n"},
        {{"--replay", "cap", "--speed", "fast"}, "",
         "quillmoor: --speed takes a number above 0, such as 2 or 0.5, not 'fast'; try --help\n"},
        {{"--replay", "cap", "--speed", "inf"}, "",
         "quillmoor: --speed takes a number above 0, such as 2 or 0.5, not 'inf'; try --help\n"},
        // RTS under a handshake cannot be set, wherever the answer comes from.
        {{"--rts", "on", "ttyUSB0:115200:rtscts"}, "",
         "quillmoor: 'ttyUSB0:115200:rtscts': --rts does not go with rtscts flow control, whose handshake drives RTS; "
         "try --help\n"},
        {{"--rts", "on", "tty\tUSB0:9600:rtscts"}, "",
         "quillmoor: 'tty\\tUSB0:9600:rtscts': --rts does not go with rtscts flow control, whose handshake drives RTS; "
         "try --help\n"},
        {{"--rts", "off"}, "ttyUSB0:9600:7E1:RTSCTS",
         "quillmoor: QUILLMOOR_CONNECT: 'ttyUSB0:9600:7E1:RTSCTS': --rts does not go with rtscts flow control, whose "
         "handshake drives RTS; try --help\n"},
    };
    // The expected message doubles as the row's label, and EXPECT rather than ASSERT lets the
    // remaining rows run after a failure.
    for (const FailureCase& c : cases) {
        const CommandLine result = Read(c.Arguments, c.Environment);
        EXPECT_FALSE(result.OpenWindow) << c.Error;
        // The status goes with the message: help, the version and an empty port list all end
        // without a window too, but with 0.
        EXPECT_EQ(result.ExitStatus, 2) << c.Error;
        EXPECT_EQ(result.Output, "") << c.Error;
        EXPECT_EQ(result.Error, c.Error);
    }
}

// Covers both ends: what a window gets when no such option is given, and that each option given
// reaches its own field.
TEST(CommandLine, TheTerminalsOptionsReachTheWindow)
{
    // The two modem lines have three states. Left alone they are nullopt, which differs from
    // false, an explicit off.
    const CommandLine none = Read({"ttyUSB0:115200"});
    EXPECT_EQ(none.Options.Terminal.ModemLines.Dtr, std::nullopt);
    EXPECT_EQ(none.Options.Terminal.ModemLines.Rts, std::nullopt);
    EXPECT_EQ(none.Options.Terminal.Enter, EnterSends::Cr);
    EXPECT_FALSE(none.Options.Terminal.Inbound.LfReturns);
    EXPECT_FALSE(none.Options.Terminal.Inbound.Utf8);
    EXPECT_FALSE(none.Options.Terminal.LogTime);
    EXPECT_FALSE(none.Options.Terminal.Echo);
    EXPECT_FALSE(none.Options.Monitor);
    EXPECT_EQ(none.Options.LogFile, "");

    // Mixes the ways of writing on purpose: a value after a space and after an equals sign, and
    // OFF in capitals. The answer uses xonxoff because --rts would be refused with rtscts.
    const CommandLine all = Read({"--dtr", "OFF", "--rts=on", "--enter", "crlf", "--lf-crlf", "--utf8", "--log",
                                  "/tmp/Gerät.log", "--log-time", "--monitor", "--echo", "ttyUSB0:115200:xonxoff"});
    // Stops here on a refusal, as the options below would then tell nothing, and shows the message
    // that explains it.
    ASSERT_TRUE(all.OpenWindow) << all.Error;
    // Comparing the optional with false holds only if a value is set: nullopt does not equal
    // false, so a --dtr that was dropped would fail here.
    EXPECT_EQ(all.Options.Terminal.ModemLines.Dtr, false);
    EXPECT_EQ(all.Options.Terminal.ModemLines.Rts, true);
    EXPECT_EQ(all.Options.Terminal.Enter, EnterSends::CrLf);
    EXPECT_TRUE(all.Options.Terminal.Inbound.LfReturns);
    EXPECT_TRUE(all.Options.Terminal.Inbound.Utf8);
    EXPECT_EQ(all.Options.LogFile, "/tmp/Ger\xc3\xa4t.log");
    EXPECT_TRUE(all.Options.Terminal.LogTime);
    EXPECT_TRUE(all.Options.Terminal.Echo);
    EXPECT_TRUE(all.Options.Monitor);
    EXPECT_TRUE(Read({"--log-time"}).Options.Terminal.LogTime);   // for a log the menu starts later
    EXPECT_EQ(Read({"--enter", "lf"}).Options.Terminal.Enter, EnterSends::Lf);
    // Neither on nor off goes with rtscts, so ending with off does not lift the clash.
    EXPECT_EQ(Read({"--rts", "on", "ttyUSB0:115200:rtscts", "--rts", "off"}).ExitStatus, 2);   // the last one counts
    // Only RTS belongs to the rtscts handshake; DTR stays free to be set.
    EXPECT_TRUE(Read({"--dtr", "on", "ttyUSB0:115200:rtscts"}).OpenWindow);
    EXPECT_TRUE(Read({"--rts", "on"}).OpenWindow);   // the prompt's answers leave RTS to a handshake
}

// A replay that must open the window, with the pace and the picture file expected. A speed of 1 is
// what a replay gets when --speed is absent.
struct ReplayCase {
    std::initializer_list<const char*> Arguments;
    std::string Environment;
    // Compared exactly, without a tolerance. 2.5 has an exact double, but 0.1 has none, so that
    // row passes only if the text is rounded to the same double as the literal.
    double Speed;
    bool Instant;
    std::string Picture;
};

TEST(CommandLine, AReplayPlaysACaptureInPlaceOfAPortAtItsPace)
{
    // The picture rows expect Instant to be set whether or not --instant is given, since a picture
    // plays the capture at once. That is also why the table of mistakes refuses --speed with
    // either of them.
    const ReplayCase cases[] = {
        {{"--replay", "session.cap"}, "", 1, false, ""},
        {{"--replay", "session.cap"}, "ttyUSB0:9600", 1, false, ""},   // the environment's answer is for a port
        {{"--replay", "session.cap", "--speed", "2.5"}, "", 2.5, false, ""},
        {{"--replay", "session.cap", "--speed=0.1"}, "", 0.1, false, ""},
        {{"--replay", "session.cap", "--instant"}, "", 1, true, ""},
        {{"--replay", "session.cap", "--picture", "out.png", "--scale", "2"}, "", 1, true, "out.png"},
        {{"--replay", "session.cap", "--instant", "--picture", "out.png"}, "", 1, true, "out.png"},
    };
    for (const ReplayCase& c : cases) {
        const CommandLine result = Read(c.Arguments, c.Environment);
        // An ASSERT leaves the whole test, so the rows after a refused one are not tried, nor is
        // the capture below.
        ASSERT_TRUE(result.OpenWindow) << result.Error;
        EXPECT_EQ(result.Options.ReplayFile, "session.cap");
        // The terminal has a flag of its own besides the file name; the two have to agree, and
        // both are checked off for a capture further down.
        EXPECT_TRUE(result.Options.Terminal.Replay);
        // Empty in the row with an environment's answer too: a replay must not carry a port along.
        EXPECT_EQ(result.Options.ConnectAnswer, "");
        EXPECT_EQ(result.Options.Pace.Speed, c.Speed);
        EXPECT_EQ(result.Options.Pace.Instant, c.Instant);
        EXPECT_EQ(result.Options.PictureFile, c.Picture);
    }
    // Capturing goes with a port, unlike replaying, so it must leave the replay's file and flag
    // unset.
    const CommandLine capture = Read({"--capture", "/tmp/Gerät.cap", "ttyUSB0:115200"});
    EXPECT_EQ(capture.Options.CaptureFile, "/tmp/Ger\xc3\xa4t.cap");
    EXPECT_FALSE(capture.Options.Terminal.Replay);
    EXPECT_EQ(capture.Options.ReplayFile, "");
}

TEST(CommandLine, HelpNamesEveryOptionTheAnswerAndTheListFile)
{
    for (const char* help : {"--help", "-h"}) {
        // 9 is no valid scale, so this would be refused with status 2 if the value were judged
        // before the help is given.
        const CommandLine result = Read({help, "--scale", "9"});   // nothing else is read
        EXPECT_FALSE(result.OpenWindow);
        EXPECT_EQ(result.ExitStatus, 0);
        EXPECT_EQ(result.Error, "");
        // With a start position of 0, rfind can match only at the very beginning, so this asks
        // whether the text starts with the usage line.
        EXPECT_EQ(result.Output.rfind("Usage: quillmoor [OPTION]... [PORT:BAUD | @NAME]\n", 0), 0u);
        // A list kept by hand: a new option or key is looked for in the help only once it is added
        // here.
        for (const char* text : {"--help", "--version", "--list", "--scale N", "--reconnect", "--dtr on|off",
                                 "--rts on|off", "--enter cr|lf|crlf", "--lf-crlf", "--utf8", "--log FILE", "--capture FILE",
                                 "--replay FILE", "--speed N", "--instant", "--picture FILE", "--log-time", "--monitor",
                                 "--echo", "scriptreplay", "Alt+P", "Alt+D", "Alt+M", "Alt+X", "Alt+T", "Alt+E", "Alt+S",
                                 "Shift+PgUp",
                                 "Alt+R", "quillmoor ttyUSB0:115200", "rfc2217://HOST:PORT", "tcp://HOST:PORT",
                                 "QUILLMOOR_CONNECT", "QT_SCALE_FACTOR", "@NAME", "quillmoor.conf",
                                 "ErrorList.TXT"})
            EXPECT_NE(result.Output.find(text), std::string::npos) << text;
        std::size_t start = 0;
        // Steps from newline to newline; end - start is the line's length without its newline. The
        // usage line has its newline at 48, so it counts 48 and the next line starts at 49. The
        // length is in bytes, and text after the last newline would not be measured.
        for (std::size_t end; (end = result.Output.find('\n', start)) != std::string::npos; start = end + 1)
            EXPECT_LE(end - start, 80u) << result.Output.substr(start, end - start);
    }
}

TEST(CommandLine, VersionShowsTheNameTheVersionAndTheBuildDate)
{
    const CommandLine result = Read({"--version"});
    EXPECT_FALSE(result.OpenWindow);
    EXPECT_EQ(result.ExitStatus, 0);
    // The macros have to be string literals, as the compiler joins them with the text around them.
    EXPECT_EQ(result.Output, "Quillmoor " QUILLMOOR_VERSION " (built " QUILLMOOR_BUILD_DATE ")\n");
    EXPECT_EQ(std::string(QUILLMOOR_BUILD_DATE).size(), 10u);   // YYYY-MM-DD
}

// Calls ReadCommandLine directly, because Read's enumerator is its own and has no ports. One
// enumerator serves all the runs here, which lets the count at the end cover them together.
TEST(CommandLine, ListShowsTheDetectedPortsAsThePromptOffersThem)
{
    FakeEnumerator ports;
    // One port with everything known, one with nothing but a name, and one with a longer name,
    // which sets the width of the first column.
    ports.Ports = {{"ttyACM0", "Pico", "Raspberry Pi", 0x2e8a, 0x000a}, {"ttyS0", "", "", {}, {}},
                   {"ttyUSB10", "CP2102 USB to UART Bridge Controller", "Silicon Labs", 0x10c4, 0xea60}};
    for (const char* list : {"--list", "-l"}) {
        const CommandLine result = ReadCommandLine({QStringLiteral("quillmoor"), QString::fromLatin1(list)}, {}, ports);
        EXPECT_FALSE(result.OpenWindow);
        EXPECT_EQ(result.ExitStatus, 0);
        // The descriptions line up: ttyACM0:115200 has 14 characters and 4 spaces after it,
        // ttyUSB10:115200 has 15 and 3, so both start at column 18. The port without a description
        // has no trailing spaces, and the ids are padded to four hex digits, 0x000a giving 000a.
        EXPECT_EQ(result.Output, "ttyACM0:115200    Pico (Raspberry Pi) 2e8a:000a\n"
                                 "ttyS0:115200\n"
                                 "ttyUSB10:115200   CP2102 USB to UART Bridge Controller (Silicon Labs) 10c4:ea60\n");
        EXPECT_EQ(result.Error, "");
    }
    ports.Ports.clear();
    const CommandLine none = ReadCommandLine({QStringLiteral("quillmoor"), QStringLiteral("--list")}, {}, ports);
    EXPECT_EQ(none.ExitStatus, 0);
    EXPECT_EQ(none.Output, "");
    // Finding no ports is no failure: the status stays 0, and the notice goes to the error text so
    // that the output holds nothing but ports.
    EXPECT_EQ(none.Error, "quillmoor: no serial ports found\n");
    // Two runs in the loop and one after it: a run that asked for the ports twice would show up
    // here.
    EXPECT_EQ(ports.Asked, 3);
}

} // namespace
