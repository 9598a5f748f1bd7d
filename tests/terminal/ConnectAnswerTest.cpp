/*
 * Checks how a typed answer of port, baud and optional frame and flow control becomes a port name
 * and a settings text. Tables of cases go through ExpectRead, which puts the same answer to
 * SplitConnectAnswer for the fields as typed and to ParseConnectAnswer for the text built from
 * them. Later tests hand that text on to ApplySettingsText, where a bad baud is finally refused.
 * Splitting itself fails only for the answers here that have no colon.
 */
#include "terminal/ConnectAnswer.h"

#include "serial/LineSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The path has colons of its own, so a split at the first colon would cut the port short.
const std::string ByPath = "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0";
// The text for an answer that names no frame, which is the same as for 8N1. Its leading space lets
// it follow the baud directly.
const std::string Plain = " parity=n data=8 stop=1";

// The first four fields after the answer hold the text as typed, with its case kept, and are empty
// where the answer leaves that part out. Settings is the normalised text expected for the link.
struct AnswerCase {
    std::string Answer;
    std::string Port;
    std::string Baud;
    std::string Frame;
    std::string Flow;
    std::string Settings;
};

// Both functions must agree on the port. A failed ASSERT returns from this helper alone, so the
// caller's loop still goes on to its next case.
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

// The last field of these answers is neither a frame nor a flow control, so it is the baud
// whatever it holds: "p:abc" gives the baud "abc" and "COM3:" an empty one. In
// "/dev/odd:8N1:115200" the 8N1 is not last, so it stays in the port. "::" splits at its second
// colon and leaves ":" as the port.
TEST(ParseConnectAnswer, TheBaudFollowsTheLastColonAndThePortIsEverythingBefore)
{
    const AnswerCase cases[] = {
        {"ttyUSB0:115200", "ttyUSB0", "115200", "", "", "baud=115200" + Plain},
        {"/dev/pts/7:9600", "/dev/pts/7", "9600", "", "", "baud=9600" + Plain},
        {":9600", "", "9600", "", "", "baud=9600" + Plain},
        {"COM3:", "COM3", "", "", "", "baud=" + Plain},
        {"p:abc", "p", "abc", "", "", "baud=abc" + Plain},
        {ByPath + ":115200", ByPath, "115200", "", "", "baud=115200" + Plain},
        {"/dev/ttyACM0:19200:extra", "/dev/ttyACM0:19200", "extra", "", "", "baud=extra" + Plain},
        {"/dev/odd:8N1:115200", "/dev/odd:8N1", "115200", "", "", "baud=115200" + Plain},
        {"::", ":", "", "", "", "baud=" + Plain},
        {"rfc2217://lab-pi:3000:115200", "rfc2217://lab-pi:3000", "115200", "", "", "baud=115200" + Plain},
        {"tcp://[::1]:4000:9600", "tcp://[::1]:4000", "9600", "", "", "baud=9600" + Plain},
    };
    for (const AnswerCase& c : cases)
        ExpectRead(c);
}

// Optional fields are recognised from the end of the answer, at most one of each kind, and what
// stands before them is port and baud. In "ttyUSB0:115200:rtscts:7E1" the 7E1 is the frame, rtscts
// the flow control, 115200 the baud and ttyUSB0 the port. Letters match in either case, but the
// settings text is written in lower case: "8o2" gives "parity=o data=8 stop=2". The answer "none"
// is kept as the flow field yet adds nothing to the settings.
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

// A field that is neither a frame nor a flow control, or a second one of a
// kind, is where the baud is read, and fails as a bad baud does.
TEST(ParseConnectAnswer, AMalformedOrRepeatedFieldIsReadAsTheBaud)
{
    // In "p:9600:8N1:7E1" the 7E1 is taken as the frame, so 8N1 is a second one and becomes the
    // baud, which pushes 9600 into the port. In "p:115200::7E1" the empty field before the frame
    // is the baud, and 115200 again goes to the port.
    const AnswerCase cases[] = {
        {"ttyUSB0:115200:9N1", "ttyUSB0:115200", "9N1", "", "", "baud=9N1" + Plain},
        {"ttyUSB0:115200:8X1", "ttyUSB0:115200", "8X1", "", "", "baud=8X1" + Plain},
        {"ttyUSB0:115200:8N3", "ttyUSB0:115200", "8N3", "", "", "baud=8N3" + Plain},
        {"ttyUSB0:115200:8N1.5", "ttyUSB0:115200", "8N1.5", "", "", "baud=8N1.5" + Plain},
        {"ttyUSB0:115200:rts", "ttyUSB0:115200", "rts", "", "", "baud=rts" + Plain},
        {"ttyUSB0:115200:7E1:9N1", "ttyUSB0:115200:7E1", "9N1", "", "", "baud=9N1" + Plain},
        {"ttyUSB0:115200:9N1:rtscts", "ttyUSB0:115200", "9N1", "", "rtscts", "baud=9N1" + Plain + " octs=on rts=hs"},
        {"p:9600:8N1:7E1", "p:9600", "8N1", "7E1", "", "baud=8N1 parity=e data=7 stop=1"},
        {"p:9600:none:rtscts", "p:9600", "none", "", "rtscts", "baud=none" + Plain + " octs=on rts=hs"},
        {"p:115200::7E1", "p:115200", "", "7E1", "", "baud= parity=e data=7 stop=1"},
        // The baud keeps its colon: a field alone after the port is the baud.
        {"p:8N1", "p", "8N1", "", "", "baud=8N1" + Plain},
        {"p:rtscts", "p", "rtscts", "", "", "baud=rtscts" + Plain},
        {"p:7E1:rtscts", "p", "7E1", "", "rtscts", "baud=7E1" + Plain + " octs=on rts=hs"},
    };
    for (const AnswerCase& c : cases) {
        ExpectRead(c);
        LineSettings settings;
        // The answer still splits, and it is the settings text that is refused, because its baud
        // is empty or not a number.
        EXPECT_FALSE(ApplySettingsText(ParseConnectAnswer(c.Answer)->Settings, settings)) << c.Answer;
    }
}

// The link reads what the answer asked for.
TEST(ParseConnectAnswer, TheSettingsTextCarriesTheFrameAndFlowControlToTheLink)
{
    const struct {
        const char* Answer;
        LineSettings Line;
    } cases[] = {
        {"ttyUSB0:115200", LineSettings{115200, 8, ParityMode::None, StopBitsMode::One, FlowControl::None}},
        {"ttyUSB0:300:7e2:RtsCts", LineSettings{300, 7, ParityMode::Even, StopBitsMode::Two, FlowControl::RtsCts}},
        {"ttyUSB0:2400:xonxoff:5S1", LineSettings{2400, 5, ParityMode::Space, StopBitsMode::One, FlowControl::XonXoff}},
    };
    for (const auto& c : cases) {
        // The starting values differ from the expected ones, apart from the flow control of the
        // last case, so a setting the text failed to carry would show. The first case also proves
        // that text naming no flow control turns the earlier XonXoff into None.
        LineSettings settings{9600, 6, ParityMode::Odd, StopBitsMode::OnePointFive, FlowControl::XonXoff};
        ASSERT_TRUE(ApplySettingsText(ParseConnectAnswer(c.Answer)->Settings, settings)) << c.Answer;
        EXPECT_EQ(settings, c.Line) << c.Answer;
    }
}

// --dtr and --rts: the lines asked for reach the link after the frame and
// flow control; RTS is left to a handshake that drives it.
TEST(ParseConnectAnswer, TheModemLinesAskedForJoinTheSettings)
{
    // With rtscts the text already says rts=hs, so the requested rts=on is dropped and Rts stays
    // unset, while dtr=off is still added. With xonxoff RTS is free, so rts=off is written after
    // xon=on.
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
        LineSettings settings;
        ASSERT_TRUE(ApplySettingsText(target->Settings, settings)) << c.Settings;
        // An unset line must come back as nullopt and not as false, since false is a request to
        // switch the line off.
        EXPECT_EQ(settings.Dtr, c.Dtr) << c.Settings;
        EXPECT_EQ(settings.Rts, c.Rts) << c.Settings;
    }
}

// Even "8N1" and "rtscts", which are valid fields after a baud, name nothing alone. An empty port
// is a different matter: ":9600" has its colon and does split.
TEST(ParseConnectAnswer, NoColonNamesNothing)
{
    for (const char* answer : {"ttyUSB0", "", "/dev/serial/by-id/usb-board", "8N1", "rtscts"}) {
        EXPECT_FALSE(SplitConnectAnswer(answer).has_value()) << answer;
        EXPECT_FALSE(ParseConnectAnswer(answer).has_value()) << answer;
    }
}

} // namespace
