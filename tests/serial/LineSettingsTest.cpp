/*
 * Applies texts of key=value pairs to serial line settings and checks both the outcome and the
 * settings left behind. One parameterised test serves three tables, for accepted texts, flow
 * control with modem lines, and rejected texts. The tests after them cover flow control that a
 * text does not mention, and the way back from settings to text.
 */
#include "serial/LineSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

// Parity, data bits and stop bits all differ from those of a default LineSettings, so a key that
// was wrongly reset to its default would be noticed.
const LineSettings Before{4800, 7, ParityMode::Odd, StopBitsMode::Two};

struct TextCase {
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::string Text;
    std::optional<LineSettings> After;   // none: rejected
};

class SettingsTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(SettingsTextTable, LaysThePairsOverTheSettingsOrRejectsTheText)
{
    const TextCase& c = GetParam();
    LineSettings settings = Before;
    EXPECT_EQ(ApplySettingsText(c.Text, settings), c.After.has_value());
    // A rejected text must leave the settings exactly as they were, even when good pairs came
    // before the bad one. The pairs therefore cannot take effect until the whole text has passed.
    EXPECT_EQ(settings, c.After.value_or(Before));
}

// A key that is not named keeps its value from Before, and of two pairs with the same key the
// later one counts. Spaces and tabs separate pairs, also at either end. The largest rate accepted
// is 2147483647.
INSTANTIATE_TEST_SUITE_P(Accepted, SettingsTextTable, ::testing::Values(
    TextCase{"TheTerminalsOwnText", "baud=115200 parity=n data=8 stop=1",
             LineSettings{115200, 8, ParityMode::None, StopBitsMode::One}},
    TextCase{"OddRate", "baud=250000 parity=n data=8 stop=1", LineSettings{250000, 8, ParityMode::None, StopBitsMode::One}},
    TextCase{"KeysAndValuesInAnyCase", "BAUD=300 Parity=E DATA=7 STOP=2", LineSettings{300, 7, ParityMode::Even, StopBitsMode::Two}},
    TextCase{"AnyOrderAndBlanks", "  stop=1.5\tparity=m   data=5 baud=110 ", LineSettings{110, 5, ParityMode::Mark, StopBitsMode::OnePointFive}},
    TextCase{"SpaceParityAndSixBits", "parity=s data=6", LineSettings{4800, 6, ParityMode::Space, StopBitsMode::Two}},
    TextCase{"OnlyTheNamedKeysChange", "baud=9600", LineSettings{9600, 7, ParityMode::Odd, StopBitsMode::Two}},
    TextCase{"ALaterPairWins", "baud=115200 parity=e parity=n", LineSettings{115200, 7, ParityMode::None, StopBitsMode::Two}},
    TextCase{"LeadingZeros", "baud=0009600", LineSettings{9600, 7, ParityMode::Odd, StopBitsMode::Two}},
    TextCase{"LargestRate", "baud=2147483647", LineSettings{2147483647u, 7, ParityMode::Odd, StopBitsMode::Two}},
    TextCase{"EmptyTextChangesNothing", "", Before}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.Name); });

// The settings of Before with only flow control and the modem lines replaced. An empty dtr or rts
// means that the text gave the line no fixed state.
LineSettings BeforeWith(FlowControl flow, std::optional<bool> dtr = std::nullopt, std::optional<bool> rts = std::nullopt)
{
    LineSettings settings = Before;
    settings.Flow = flow;
    settings.Dtr = dtr;
    settings.Rts = rts;
    return settings;
}

// The RTS/CTS handshake needs both octs=on and rts=hs, in either order, and leaves Rts empty
// because the handshake drives that line. The combination is judged after the last pair: rts=on
// followed by rts=hs is accepted, and rts=hs followed by rts=off ends with no flow control and RTS
// off.
INSTANTIATE_TEST_SUITE_P(FlowAndModemLines, SettingsTextTable, ::testing::Values(
    TextCase{"XonXoff", "xon=on", BeforeWith(FlowControl::XonXoff)},
    TextCase{"RtsCtsIsTheHandshakeOnBothWires", "octs=on rts=hs", BeforeWith(FlowControl::RtsCts)},
    TextCase{"HandshakeKeysInEitherOrderAndCase", "RTS=HS Octs=On", BeforeWith(FlowControl::RtsCts)},
    TextCase{"OffKeysLeaveFlowControlOff", "xon=off octs=off", BeforeWith(FlowControl::None)},
    TextCase{"ModemLines", "dtr=on rts=off", BeforeWith(FlowControl::None, true, false)},
    TextCase{"ModemLinesWithXonXoff", "xon=on dtr=off rts=on", BeforeWith(FlowControl::XonXoff, false, true)},
    TextCase{"DtrWithRtsCts", "dtr=off octs=on rts=hs", BeforeWith(FlowControl::RtsCts, false)},
    TextCase{"ALaterRtsWins", "octs=on rts=on rts=hs", BeforeWith(FlowControl::RtsCts)},
    TextCase{"ALaterRtsLeavesTheHandshake", "rts=hs rts=off", BeforeWith(FlowControl::None, std::nullopt, false)},
    TextCase{"AllTogether", "baud=115200 parity=e data=7 stop=2 xon=on dtr=on rts=on",
             LineSettings{115200, 7, ParityMode::Even, StopBitsMode::Two, FlowControl::XonXoff, true, true}}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.Name); });

// 2147483648 would fit an unsigned 32-bit rate but is above the signed limit, and 4294967296 would
// wrap to 0 in 32 bits, so range has to be checked before narrowing. Half a handshake is refused,
// as are both kinds of flow control together. In CtsHandshakeWithRtsSetByHand the final rts=on
// replaces rts=hs and leaves octs=on without its partner.
INSTANTIATE_TEST_SUITE_P(Rejected, SettingsTextTable, ::testing::Values(
    TextCase{"BaudLetters", "baud=abc parity=n data=8 stop=1", std::nullopt},
    TextCase{"BaudZero", "baud=0 parity=n data=8 stop=1", std::nullopt},
    TextCase{"BaudNegative", "baud=-5 parity=n data=8 stop=1", std::nullopt},
    TextCase{"BaudEmpty", "baud= parity=n data=8 stop=1", std::nullopt},
    TextCase{"BaudWithPlus", "baud=+9600", std::nullopt},
    TextCase{"BaudFraction", "baud=1.5", std::nullopt},
    TextCase{"BaudTrailingText", "baud=115200:8", std::nullopt},
    TextCase{"BaudBeyondASigned32BitRate", "baud=2147483648", std::nullopt},
    TextCase{"BaudLargestUnsigned32Bit", "baud=4294967295", std::nullopt},
    TextCase{"BaudTooLarge", "baud=4294967296", std::nullopt},
    TextCase{"BaudFarTooLarge", "baud=99999999999999999999999", std::nullopt},
    TextCase{"UnknownParity", "parity=x", std::nullopt},
    TextCase{"TooManyDataBits", "data=9", std::nullopt},
    TextCase{"TooFewDataBits", "data=4", std::nullopt},
    TextCase{"UnknownStopBits", "stop=3", std::nullopt},
    TextCase{"UnknownKey", "speed=9600", std::nullopt},
    TextCase{"KeyWithoutValue", "baud", std::nullopt},
    TextCase{"ValueWithoutKey", "=9600", std::nullopt},
    TextCase{"ABadPairAfterGoodOnes", "baud=115200 parity=n data=8 stop=1 odsr=on", std::nullopt},
    TextCase{"CtsHandshakeAlone", "octs=on", std::nullopt},
    TextCase{"RtsHandshakeAlone", "rts=hs", std::nullopt},
    TextCase{"CtsHandshakeWithRtsSetByHand", "octs=on rts=hs rts=on", std::nullopt},
    TextCase{"BothFlowControls", "xon=on octs=on rts=hs", std::nullopt},
    TextCase{"DtrHandshake", "dtr=hs", std::nullopt},
    TextCase{"RtsToggle", "rts=tg", std::nullopt},
    TextCase{"OnMisspelt", "xon=yes", std::nullopt},
    TextCase{"ModemLineWithoutValue", "dtr=", std::nullopt}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.Name); });

// Flow control is off unless the text turns it on, as the system's own
// parser of these texts has it: a port another program left handshaking
// opens without.
TEST(SettingsText, FlowControlTheTextDoesNotNameIsOff)
{
    for (const FlowControl flow : {FlowControl::RtsCts, FlowControl::XonXoff}) {
        // DTR and RTS are given fixed states to show the difference: they survive a text that does
        // not name them, while flow control goes back to none.
        LineSettings settings = BeforeWith(flow, true, false);
        ASSERT_TRUE(ApplySettingsText("baud=9600", settings));
        EXPECT_EQ(settings, (LineSettings{9600, 7, ParityMode::Odd, StopBitsMode::Two, FlowControl::None, true, false}));
    }
}

TEST(SettingsText, FrameAndFlowPairsReadBackAsTheSettingsTheyCameFrom)
{
    for (const int dataBits : {5, 6, 7, 8})
        for (const ParityMode parity : {ParityMode::None, ParityMode::Odd, ParityMode::Even, ParityMode::Mark, ParityMode::Space})
            for (const StopBitsMode stopBits : {StopBitsMode::One, StopBitsMode::OnePointFive, StopBitsMode::Two})
                for (const FlowControl flow : {FlowControl::None, FlowControl::RtsCts, FlowControl::XonXoff}) {
                    // Runs through all 4 * 5 * 3 * 3 = 180 combinations. DTR and RTS stay empty,
                    // as FrameAndFlowPairs is only tried here with frame and flow values.
                    const LineSettings written{300, dataBits, parity, stopBits, flow};
                    // The pairs contain no rate, so one is put in front; 300 differs from the 4800
                    // in Before and shows that it was read.
                    const std::string text = "baud=300 " + FrameAndFlowPairs(written);
                    // Starting from Before instead of from the written settings makes a pair
                    // missing from the text show up as a difference.
                    LineSettings read = Before;
                    EXPECT_TRUE(ApplySettingsText(text, read)) << text;
                    EXPECT_EQ(read, written) << text;
                }
    // Pins the exact text and order. Without flow control no flow key is written, which still
    // reads back correctly because an unnamed flow control counts as off.
    EXPECT_EQ(FrameAndFlowPairs(LineSettings{}), "parity=n data=8 stop=1");
    EXPECT_EQ(FrameAndFlowPairs(LineSettings{9600, 7, ParityMode::Even, StopBitsMode::One, FlowControl::RtsCts}),
              "parity=e data=7 stop=1 octs=on rts=hs");
}

} // namespace
