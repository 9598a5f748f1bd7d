/*
 * Checks how a typed connect answer, a port and a baud rate with an optional frame and flow
 * control, becomes a port name and a settings text, or is refused with a reason.
 * SplitConnectAnswer gives the fields as typed, ParseConnectAnswer turns them into the target, and
 * FindConnectAnswerFault words what is wrong when there is no target. The later tests pass the
 * settings text on to ApplySettingsText, so the writer and the reader of that text are held to the
 * same words.
 */
#include "terminal/ConnectAnswer.h"

#include "serial/LineSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A port name with colons of its own, so a reader that cut the answer at the first colon would
// fail on it.
const std::string ByPath = "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0";
// The settings words for 8N1, which also stand when no frame is given. The leading space lets it
// follow "baud=..." directly, and flow control words are appended after it.
const std::string Plain = " parity=n data=8 stop=1";

// Baud, Frame and Flow are expected just as typed, with their letter case and leading zeros, and
// are empty when the answer leaves them out. Settings is the normalised form: 8o2 stays "8o2" in
// Frame but becomes "parity=o data=8 stop=2" here.
struct AnswerCase {
    std::string Answer;
    std::string Port;
    std::string Baud;
    std::string Frame;
    std::string Flow;
    std::string Settings;
};

// Holds both stages to one row, so the split and the parse cannot disagree about the port. A
// failed ASSERT returns from this function only, and the caller's loop goes on with the next row.
void ExpectRead(const AnswerCase& c)
{
    const auto fields = SplitConnectAnswer(c.Answer);
    ASSERT_TRUE(fields.has_value()) << c.Answer;
    EXPECT_EQ(fields->Port, c.Port) << c.Answer;
    EXPECT_EQ(fields->Baud, c.Baud) << c.Answer;
    EXPECT_EQ(fields->Frame, c.Frame) << c.Answer;
    EXPECT_EQ(fields->Flow, c.Flow) << c.Answer;
    const auto target = ParseConnectAnswer(c.Answer);
    ASSERT_TRUE(target.has_value()) << c.Answer;
    EXPECT_EQ(target->Port, c.Port) << c.Answer;
    EXPECT_EQ(target->Settings, c.Settings) << c.Answer;
}

TEST(ParseConnectAnswer, TheBaudFollowsTheLastColonAndThePortIsEverythingBefore)
{
    const AnswerCase cases[] = {
        {"ttyUSB0:115200", "ttyUSB0", "115200", "", "", "baud=115200" + Plain},
        {"/dev/pts/7:9600", "/dev/pts/7", "9600", "", "", "baud=9600" + Plain},
        {ByPath + ":115200", ByPath, "115200", "", "", "baud=115200" + Plain},
        {"/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0:9600", "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0",
         "9600", "", "", "baud=9600" + Plain},
        {"/dev/odd:8N1:115200", "/dev/odd:8N1", "115200", "", "", "baud=115200" + Plain},
        {"/dev/odd:9600:115200", "/dev/odd:9600", "115200", "", "", "baud=115200" + Plain},
        {"ttyUSB0:0009600", "ttyUSB0", "0009600", "", "", "baud=0009600" + Plain},
        {"rfc2217://lab-pi:3000:115200", "rfc2217://lab-pi:3000", "115200", "", "", "baud=115200" + Plain},
        {"tcp://[::1]:4000:9600", "tcp://[::1]:4000", "9600", "", "", "baud=9600" + Plain},
        {"TCP://[fe80::1]:23:300", "TCP://[fe80::1]:23", "300", "", "", "baud=300" + Plain},
    };
    for (const AnswerCase& c : cases)
        ExpectRead(c);
}

// The typed order does not reach the settings text: "7E1:rtscts" and "rtscts:7E1" both give the
// frame words first, then "octs=on rts=hs". A typed "none" is kept in Flow but adds no words, so
// its settings equal those of an answer without flow control.
TEST(ParseConnectAnswer, AFrameAndAFlowControlAfterTheBaudInEitherOrder)
{
    const AnswerCase cases[] = {
        {"ttyUSB0:115200:7E1", "ttyUSB0", "115200", "7E1", "", "baud=115200 parity=e data=7 stop=1"},
        {"ttyUSB0:9600:8o2", "ttyUSB0", "9600", "8o2", "", "baud=9600 parity=o data=8 stop=2"},
        {"ttyUSB0:9600:5m1", "ttyUSB0", "9600", "5m1", "", "baud=9600 parity=m data=5 stop=1"},
        {"ttyUSB0:9600:6S2", "ttyUSB0", "9600", "6S2", "", "baud=9600 parity=s data=6 stop=2"},
        {"ttyUSB0:115200:rtscts", "ttyUSB0", "115200", "", "rtscts", "baud=115200" + Plain + " octs=on rts=hs"},
        {"ttyUSB0:115200:XONXOFF", "ttyUSB0", "115200", "", "XONXOFF", "baud=115200" + Plain + " xon=on"},
        {"ttyUSB0:115200:none", "ttyUSB0", "115200", "", "none", "baud=115200" + Plain},
        {"ttyUSB0:115200:7E1:rtscts", "ttyUSB0", "115200", "7E1", "rtscts", "baud=115200 parity=e data=7 stop=1 octs=on rts=hs"},
        {"ttyUSB0:115200:rtscts:7E1", "ttyUSB0", "115200", "7E1", "rtscts", "baud=115200 parity=e data=7 stop=1 octs=on rts=hs"},
        {"ttyUSB0:115200:8N1:none", "ttyUSB0", "115200", "8N1", "none", "baud=115200" + Plain},
        {ByPath + ":115200:7E1:rtscts", ByPath, "115200", "7E1", "rtscts", "baud=115200 parity=e data=7 stop=1 octs=on rts=hs"},
        {"rfc2217://lab-pi:3000:115200:8N2", "rfc2217://lab-pi:3000", "115200", "8N2", "", "baud=115200 parity=n data=8 stop=2"},
        {"tcp://[::1]:4000:9600:8N1", "tcp://[::1]:4000", "9600", "8N1", "", "baud=9600" + Plain},
        {"tcp://[::1]:4000:9600:xonxoff:8N1", "tcp://[::1]:4000", "9600", "8N1", "xonxoff", "baud=9600" + Plain + " xon=on"},
    };
    for (const AnswerCase& c : cases)
        ExpectRead(c);
}

// The common end of the message for a field that fits none of the three kinds; each row puts the
// quoted field before it. The upper bound is the largest signed 32-bit value, and the row with
// 2147483648 checks the first number past it.
const std::string NotAField = "is not a baud rate (1 to 2147483647), a frame (8N1) or a flow control (none, rtscts, "
                              "xonxoff)";

// In says which part of the answer is at fault. Words is the whole message, with control
// characters shown as escapes, so a typed tab is expected as \t. NamesField is true where the
// message opens with the one bad field and false where it opens with the entire answer.
struct FaultCase {
    std::string Answer;
    ConnectAnswerFault::Part In;
    std::string Words;
    bool NamesField;
};

// Typos in the fields after the port are refused, naming the field, before
// any settings text is made of them; a name with colons is not one.
TEST(ConnectAnswerFault, ABadFieldAfterThePortIsNamed)
{
    using enum ConnectAnswerFault::Part;
    const FaultCase cases[] = {
        {"mL:11520x", LineSettings, "'11520x' " + NotAField, true},
        {"ttyUSB0:fast", LineSettings, "'fast' " + NotAField, true},
        {"ttyUSB0:0", LineSettings, "'0' " + NotAField, true},
        {"ttyUSB0:2147483648", LineSettings, "'2147483648' " + NotAField, true},
        {"ttyUSB0:99999999999999999999", LineSettings, "'99999999999999999999' " + NotAField, true},
        {"ttyUSB0:-5", LineSettings, "'-5' " + NotAField, true},
        {"ttyUSB0:+9600", LineSettings, "'+9600' " + NotAField, true},
        {"ttyUSB0: 9600", LineSettings, "' 9600' " + NotAField, true},
        {"PORT:115200:9N1", LineSettings, "'9N1' " + NotAField, true},
        {"PORT:115200:8X1", LineSettings, "'8X1' " + NotAField, true},
        {"PORT:115200:8N3", LineSettings, "'8N3' " + NotAField, true},
        {"PORT:115200:8N1.5", LineSettings, "'8N1.5' " + NotAField, true},
        {"PORT:115200:8N1:rts", LineSettings, "'rts' " + NotAField, true},
        {"PORT:115200:rts:8N1", LineSettings, "'rts' " + NotAField, true},
        {"PORT:115200:9N1:rtscts", LineSettings, "'9N1' " + NotAField, true},
        {"/dev/ttyACM0:19200:extra", LineSettings, "'extra' " + NotAField, true},
        {ByPath + ":11520x", LineSettings, "'11520x' " + NotAField, true},
        {ByPath + ":115200:7E1:rts", LineSettings, "'rts' " + NotAField, true},
        {"tcp://host:4000:9600:fast", LineSettings, "'fast' " + NotAField, true},
        // Settings text in the baud's place never reaches the line.
        {"PORT:9600 xon=on", LineSettings, "'9600 xon=on' " + NotAField, true},
        {"PORT:9600 octs=on rts=hs", LineSettings, "'9600 octs=on rts=hs' " + NotAField, true},
        {"PORT:9600 parity=e", LineSettings, "'9600 parity=e' " + NotAField, true},
        {"PORT:9600\tdata=7", LineSettings, "'9600\\tdata=7' " + NotAField, true},
        {"PORT:115200\n", LineSettings, "'115200\\n' " + NotAField, true},
        {"ttyUSB0:115200:7E1:8N1", LineSettings, "'7E1' is a second frame", true},
        {"p:9600:none:rtscts", LineSettings, "'none' is a second flow control", true},
        {"ttyUSB0:", LineSettings, "'ttyUSB0:' needs a baud rate from 1 to 2147483647 after the last colon", false},
        {"::", LineSettings, "'::' needs a baud rate from 1 to 2147483647 after the last colon", false},
        {"PORT:115200::", LineSettings, "'PORT:115200::' has an empty field after the baud rate", false},
        {"ttyUSB0:115200:7E1:", LineSettings, "'ttyUSB0:115200:7E1:' has an empty field after the baud rate", false},
        {"p:115200::7E1", LineSettings, "'p:115200::7E1' has an empty field after the baud rate", false},
        {"p:8N1", LineSettings, "'p:8N1' needs a baud rate from 1 to 2147483647 before '8N1'", false},
        {"p:7E1:rtscts", LineSettings, "'p:7E1:rtscts' needs a baud rate from 1 to 2147483647 before '7E1'", false},
        {":9600", Port, "':9600' names no port before the colon", false},
        {"tcp://h", Address, "'tcp://h' names a network address with no port number", false},
        {"tcp://h:9600", Address, "'tcp://h:9600' names a network address with no port number: tcp://h", false},
        {"tcp://[::1]", Address, "'tcp://[::1]' names a network address with no port number", false},
        {"rfc2217://lab-pi:3000", Address, "'rfc2217://lab-pi:3000' names a network address with no port number: rfc2217://lab-pi",
         false},
        {"tcp://host:4000:8N1", Address, "'tcp://host:4000:8N1' names a network address with no port number: tcp://host", false},
        {"tcp://a\x1b[2Jb:4000:9600", Address,
         "'tcp://a\\x1b[2Jb:4000:9600' names a network address with a host that is not a name or an address: "
         "tcp://a\\x1b[2Jb:4000",
         false},
        {"ttyUSB0", Whole, "'ttyUSB0' is not PORT:BAUD", false},
        {"", Whole, "'' is not PORT:BAUD", false},
        {"tty\nUSB0", Whole, "'tty\\nUSB0' is not PORT:BAUD", false},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.Answer);
        const std::optional<ConnectAnswerFault> fault = FindConnectAnswerFault(c.Answer);
        // Stops the whole test when there is no fault, because the lines below dereference it.
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->In, c.In);
        EXPECT_EQ(fault->Words, c.Words);
        EXPECT_EQ(fault->NamesField, c.NamesField);
        // The two functions must agree: an answer with a fault to report may not yield a target as
        // well, or a refused answer could still be opened.
        EXPECT_FALSE(ParseConnectAnswer(c.Answer).has_value());
    }
}

// The link reads what the answer asked for.
TEST(ParseConnectAnswer, TheSettingsTextCarriesTheFrameAndFlowControlToTheLink)
{
    // Runs from the typed answer to the LineSettings value, so a settings word that one side
    // writes and the other does not understand shows up here.
    const struct {
        const char* Answer;
        LineSettings Line;
    } cases[] = {
        {"ttyUSB0:115200", LineSettings{115200, 8, ParityMode::None, StopBitsMode::One, FlowControl::None}},
        {"ttyUSB0:300:7e2:RtsCts", LineSettings{300, 7, ParityMode::Even, StopBitsMode::Two, FlowControl::RtsCts}},
        {"ttyUSB0:2400:xonxoff:5S1", LineSettings{2400, 5, ParityMode::Space, StopBitsMode::One, FlowControl::XonXoff}},
    };
    for (const auto& c : cases) {
        // Starts from values that differ from the first two rows in all five fields, so one that
        // ApplySettingsText left alone would be noticed. The first row also shows that a text
        // without flow control words must turn the earlier XonXoff back to None.
        LineSettings settings{9600, 6, ParityMode::Odd, StopBitsMode::OnePointFive, FlowControl::XonXoff};
        ASSERT_TRUE(ApplySettingsText(ParseConnectAnswer(c.Answer)->Settings, settings)) << c.Answer;
        EXPECT_EQ(settings, c.Line) << c.Answer;
    }
}

// --dtr and --rts: the lines asked for reach the link after the frame and
// flow control; RTS is left to a handshake that drives it.
TEST(ParseConnectAnswer, TheModemLinesAskedForJoinTheSettings)
{
    // Lines holds DTR first, then RTS, and an empty optional means that nothing was asked for. In
    // the last row RTS is asked to be on, but rtscts already drives it: the text keeps "rts=hs",
    // gains no "rts=on", and Rts reads back empty.
    const struct {
        const char* Answer;
        ModemLinesAtOpen Lines;
        std::string Settings;
        std::optional<bool> Dtr, Rts;
    } cases[] = {
        {"ttyUSB0:115200", {}, "baud=115200" + Plain, std::nullopt, std::nullopt},
        {"ttyUSB0:115200", {false, std::nullopt}, "baud=115200" + Plain + " dtr=off", false, std::nullopt},
        {"ttyUSB0:115200", {std::nullopt, true}, "baud=115200" + Plain + " rts=on", std::nullopt, true},
        {"ttyUSB0:9600:7E1:xonxoff", {true, false}, "baud=9600 parity=e data=7 stop=1 xon=on dtr=on rts=off", true, false},
        {"ttyUSB0:9600:rtscts", {false, true}, "baud=9600" + Plain + " octs=on rts=hs dtr=off", false, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto target = ParseConnectAnswer(c.Answer, c.Lines);
        ASSERT_TRUE(target.has_value()) << c.Answer;
        EXPECT_EQ(target->Settings, c.Settings) << c.Answer;
        // Made anew for each row, so a level read from the row before cannot stand in for one that
        // is absent from this text.
        LineSettings settings;
        ASSERT_TRUE(ApplySettingsText(target->Settings, settings)) << c.Settings;
        EXPECT_EQ(settings.Dtr, c.Dtr) << c.Settings;
        EXPECT_EQ(settings.Rts, c.Rts) << c.Settings;
    }
}

TEST(ParseConnectAnswer, NoColonNamesNothing)
{
    // The two tcp answers do contain colons, but these belong to the scheme and the bracketed
    // address and separate no baud rate. A bare "8N1" or "rtscts" is not taken as a field either,
    // since no port stands before it.
    for (const char* answer : {"ttyUSB0", "", "/dev/serial/by-id/usb-board", "8N1", "rtscts", "tcp://h", "tcp://[::1]"}) {
        EXPECT_FALSE(SplitConnectAnswer(answer).has_value()) << answer;
        EXPECT_FALSE(ParseConnectAnswer(answer).has_value()) << answer;
    }
}

} // namespace
