/*
 * Checks the words that stand for serial line settings, in both directions: frame and flow words
 * read into a LineSettings, and settings written out as a caption or as prose. Most tests walk a
 * table whose rows pair an input with the exact result, and start each row from fresh settings so
 * that rows cannot affect one another. The round-trip test joins the two directions by feeding
 * written words to the readers.
 */
#include "serial/LineWords.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The part of a LineSettings that a frame word may change; baud, flow control and the rest must
// come through untouched.
struct Frame {
    int DataBits;
    ParityMode Parity;
    StopBitsMode StopBits;
};

TEST(LineWords, AFrameIsDataBitsParityAndStopBitsInAnyCase)
{
    const struct {
        const char* Word;
        std::optional<Frame> Read;   // none: not a frame
    } cases[] = {
        {"8N1", Frame{8, ParityMode::None, StopBitsMode::One}},
        {"7E1", Frame{7, ParityMode::Even, StopBitsMode::One}},
        {"8o2", Frame{8, ParityMode::Odd, StopBitsMode::Two}},
        {"5M1", Frame{5, ParityMode::Mark, StopBitsMode::One}},
        {"6s2", Frame{6, ParityMode::Space, StopBitsMode::Two}},
        {"8n1", Frame{8, ParityMode::None, StopBitsMode::One}},
        {"9N1", std::nullopt},
        {"4N1", std::nullopt},
        {"8X1", std::nullopt},
        {"8N3", std::nullopt},
        {"8N0", std::nullopt},
        {"8N1.5", std::nullopt},
        {"8N", std::nullopt},
        {"8N11", std::nullopt},
        {"N81", std::nullopt},
        {"", std::nullopt},
        {"115200", std::nullopt},
        {"none", std::nullopt},
    };
    for (const auto& c : cases) {
        // The starting values differ from what the accepted words give: no accepted row has 1.5
        // stop bits, for instance, so a reader that forgot to store the stop bits would show.
        const LineSettings before{4800, 6, ParityMode::Space, StopBitsMode::OnePointFive, FlowControl::XonXoff, true};
        LineSettings settings = before;
        EXPECT_EQ(ApplyFrameWord(c.Word, settings), c.Read.has_value()) << c.Word;
        // Expected starts as a copy of the old settings, so a refused word must leave nothing half
        // written: "8N3" may not store its 8 before failing on the 3. For "7E1" the result is 7
        // data bits, even parity and one stop bit, still at 4800 baud with XON/XOFF.
        LineSettings expected = before;
        if (c.Read) {
            expected.DataBits = c.Read->DataBits;
            expected.Parity = c.Read->Parity;
            expected.StopBits = c.Read->StopBits;
        }
        EXPECT_EQ(settings, expected) << c.Word;
    }
}

TEST(LineWords, AFlowControlIsNoneRtsCtsOrXonXoffInAnyCase)
{
    const struct {
        const char* Word;
        std::optional<FlowControl> Read;
    } cases[] = {
        {"none", FlowControl::None},
        {"rtscts", FlowControl::RtsCts},
        {"xonxoff", FlowControl::XonXoff},
        {"RTSCTS", FlowControl::RtsCts},
        {"XonXoff", FlowControl::XonXoff},
        {"NONE", FlowControl::None},
        {"rts", std::nullopt},
        {"xon", std::nullopt},
        {"hardware", std::nullopt},
        {"rts/cts", std::nullopt},
        {"", std::nullopt},
        {"8N1", std::nullopt},
    };
    for (const auto& c : cases) {
        LineSettings settings;
        // Flow begins at RTS/CTS so that a refused word has a known value to leave alone, and so
        // that "none" has to store something.
        settings.Flow = FlowControl::RtsCts;
        EXPECT_EQ(ApplyFlowWord(c.Word, settings), c.Read.has_value()) << c.Word;
        EXPECT_EQ(settings.Flow, c.Read.value_or(FlowControl::RtsCts)) << c.Word;
    }
}

TEST(LineWords, TheSummaryNamesPortRateFrameAndAFlowControlOtherThanNone)
{
    // Rows that give four values leave flow control at its default, and their summaries end after
    // the frame. The port is shown exactly as given, even a long path with colons in it.
    const struct {
        const char* Port;
        LineSettings Settings;
        const char* Summary;
    } cases[] = {
        {"ttyUSB0", LineSettings{115200, 8, ParityMode::None, StopBitsMode::One}, "ttyUSB0 115200 8N1"},
        {"ttyUSB0", LineSettings{9600, 7, ParityMode::Even, StopBitsMode::One, FlowControl::RtsCts},
         "ttyUSB0 9600 7E1 rtscts"},
        {"/dev/pts/7", LineSettings{300, 5, ParityMode::Mark, StopBitsMode::Two, FlowControl::XonXoff},
         "/dev/pts/7 300 5M2 xonxoff"},
        {"COM3", LineSettings{110, 8, ParityMode::Space, StopBitsMode::OnePointFive}, "COM3 110 8S1.5"},
        {"/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0", LineSettings{57600, 6, ParityMode::Odd, StopBitsMode::One},
         "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0 57600 6O1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineSummary(c.Port, c.Settings), c.Summary);
}

// What the caption shows can be typed back into an answer.
TEST(LineWords, FrameAndFlowWordsReadBackAsWritten)
{
    // Walks 4 x 5 x 2 x 3 = 120 combinations. One and a half stop bits are left out because the
    // frame reader refuses "8N1.5", although the summary can write it.
    for (const int dataBits : {5, 6, 7, 8})
        for (const ParityMode parity : {ParityMode::None, ParityMode::Odd, ParityMode::Even, ParityMode::Mark, ParityMode::Space})
            for (const StopBitsMode stopBits : {StopBitsMode::One, StopBitsMode::Two})
                for (const FlowControl flow : {FlowControl::None, FlowControl::RtsCts, FlowControl::XonXoff}) {
                    const LineSettings written{9600, dataBits, parity, stopBits, flow};
                    // Neither word carries a baud rate, so the comparison below holds because the
                    // default settings already have the 9600 used in written.
                    LineSettings read;
                    EXPECT_TRUE(ApplyFrameWord(FrameWord(written), read)) << FrameWord(written);
                    EXPECT_TRUE(ApplyFlowWord(FlowWord(flow), read)) << FlowWord(flow);
                    EXPECT_EQ(read, written) << FrameWord(written);
                }
}

TEST(LineWords, WhatTheDeviceKeptIsNamedSettingBySetting)
{
    const LineSettings asked{115200, 7, ParityMode::Even, StopBitsMode::Two, FlowControl::RtsCts};
    // Words name just the settings that differ from asked, in the order baud, data bits, parity,
    // stop bits, flow control. Commas separate them and "and" comes before the last; equal
    // settings give an empty text.
    const struct {
        LineSettings Kept;
        const char* Words;
    } cases[] = {
        {asked, ""},
        {{115200, 8, ParityMode::None, StopBitsMode::Two, FlowControl::RtsCts}, "8 data bits and no parity"},
        {{9600, 7, ParityMode::Even, StopBitsMode::Two, FlowControl::RtsCts}, "9600 baud"},
        {{115200, 7, ParityMode::Odd, StopBitsMode::OnePointFive, FlowControl::XonXoff},
         "odd parity, 1.5 stop bits and XON/XOFF flow control"},
        {{9600, 8, ParityMode::Mark, StopBitsMode::One, FlowControl::None},
         "9600 baud, 8 data bits, mark parity, 1 stop bit and no flow control"},
        {{115200, 7, ParityMode::Space, StopBitsMode::Two, FlowControl::RtsCts, true, false}, "space parity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeptSettingsWords(asked, c.Kept), c.Words);
    // Swaps the roles: asked is now what the device kept. All five settings differ, which also
    // covers the wording for even parity, 2 stop bits and RTS/CTS.
    const LineSettings plain{9600, 8, ParityMode::None, StopBitsMode::One};
    EXPECT_EQ(KeptSettingsWords(plain, asked), "115200 baud, 7 data bits, even parity, 2 stop bits and RTS/CTS flow control");
}

} // namespace
