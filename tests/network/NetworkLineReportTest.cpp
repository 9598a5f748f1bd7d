// What the status line's tooltip tells of an RFC 2217 line: the settings the
// server set, answered otherwise or left unanswered, and what it refused.

#include "CodecHarness.h"

#include "network/NetworkLineReport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Telnet;

namespace {

const std::string AgreeComPort = Wire({Iac, Do, OptionComPort});
// These match a request of HarnessBaud with its other fields left at their defaults. A case that
// asks for another line needs answers of its own.
const std::string Confirmations = ComPortSub(101, {0, 1, 0xc2, 0}) + ComPortSub(102, {8}) + ComPortSub(103, {1})
    + ComPortSub(104, {1}) + ComPortSub(105, {1});
const std::string AllSet = "the server set 115200 baud, 8 data bits, no parity, 1 stop bit, no flow control";

// Overdue tells the report that the time for answers has passed, which turns "waiting for" into
// "has not answered" or "has not agreed". Lines has a default, so that cases without modem line
// changes can leave it out.
struct ReportCase {
    const char* Name;
    LineRequest Request;
    std::string Received;
    bool Overdue;
    std::string Report;
    std::vector<std::pair<ModemSignal, bool>> Lines = {};   // set before the option is agreed
};

std::string ControlAnswer(int value)
{
    return ComPortSub(ComPort::SetControl + ComPort::ServerOffset, {value});
}

// The last answer to a setting counts: after Confirmations, a baud answer of 57600 takes 115200
// out of the "set" list and gives it a line of its own. Values without a word are shown as
// numbers, such as parity 9. EverySettingSet is overdue and its modem line questions are
// unanswered, yet the report is silent about them; only a requested change is reported as not
// answered. In the last case the option byte 99 puts the first subnegotiation one over
// MaxSubnegotiationLength, and the second is cut short by an IAC that neither SE nor another IAC
// follows.
const ReportCase ReportCases[] = {
    {"NothingYet", {HarnessBaud}, "", false, "waiting for the server's answers"},
    {"NoAgreementInTime", {HarnessBaud}, "", true, "the server has not agreed to COM-PORT-OPTION"},
    {"AgreedAndWaiting", {HarnessBaud}, AgreeComPort, false, "waiting for the server's answers"},
    {"AgreedAndNeverAnswered", {HarnessBaud}, AgreeComPort, true,
     "the server has not answered 115200 baud, 8 data bits, no parity, 1 stop bit, no flow control"},
    {"EverySettingSet", {HarnessBaud}, AgreeComPort + Confirmations, true, AllSet},
    {"SomeAnswered", {HarnessBaud}, AgreeComPort + ComPortSub(101, {0, 1, 0xc2, 0}) + ComPortSub(104, {1}), true,
     "the server set 115200 baud, 1 stop bit\nthe server has not answered 8 data bits, no parity, no flow control"},
    {"ABaudItCannotDo", {HarnessBaud},
     AgreeComPort + Confirmations + ComPortSub(101, {0, 0, 0xe1, 0}), false,
     "the server set 8 data bits, no parity, 1 stop bit, no flow control\n"
     "the server answered 115200 baud with 57600 baud"},
    {"TheFrameAskedFor", {9600, 7, ComPort::ParityEven, ComPort::StopSizeOnePointFive, ComPort::ControlXonXoff},
     AgreeComPort + ComPortSub(101, {0, 0, 0x25, 0x80}) + ComPortSub(102, {7}) + ComPortSub(103, {3})
         + ComPortSub(104, {3}) + ComPortSub(105, {2}),
     false, "the server set 9600 baud, 7 data bits, even parity, 1.5 stop bits, XON/XOFF"},
    {"ValuesWithoutWords", {HarnessBaud, 8, 9, 9, 9}, AgreeComPort + ComPortSub(103, {7}), true,
     "the server answered parity 9 with parity 7\n"
     "the server has not answered 115200 baud, 8 data bits, stop size 9, flow control 9"},
    {"RefusedTheOption", {HarnessBaud}, Wire({Iac, Dont, OptionComPort}), false,
     "the server refused COM-PORT-OPTION: the line keeps the server's settings and modem lines, and no break is sent"},
    {"RefusedBinary", {HarnessBaud}, AgreeComPort + Confirmations + Wire({Iac, Wont, OptionBinary}), false,
     AllSet + "\nthe server refused binary mode: it may change bytes"},
    {"ModemLinesSet", {HarnessBaud}, AgreeComPort + Confirmations + ControlAnswer(9) + ControlAnswer(11), false,
     AllSet + ", DTR off, RTS on", {{ModemSignal::Dtr, false}, {ModemSignal::Rts, true}}},
    {"AModemLineAnsweredOtherwise", {HarnessBaud}, AgreeComPort + Confirmations + ControlAnswer(8), false,
     AllSet + "\nthe server answered DTR off with DTR on", {{ModemSignal::Dtr, false}}},
    {"AModemLineWaitedFor", {HarnessBaud}, AgreeComPort + Confirmations, false, AllSet + "\nwaiting for the server's answers",
     {{ModemSignal::Rts, false}}},
    // gensiot serving a pseudo-terminal answers no change of a modem line.
    {"AModemLineNeverAnswered", {HarnessBaud}, AgreeComPort + Confirmations + ControlAnswer(7), true,
     AllSet + "\nthe server cannot tell DTR\nthe server has not answered RTS off", {{ModemSignal::Rts, false}}},
    {"TheStatesAskedFor", {HarnessBaud}, AgreeComPort + Confirmations + ControlAnswer(8) + ControlAnswer(12), true,
     AllSet + "\nthe server's port has DTR on, RTS off"},
    {"StatesTheServerCannotTell", {HarnessBaud}, AgreeComPort + Confirmations + ControlAnswer(7) + ControlAnswer(10), true,
     AllSet + "\nthe server cannot tell DTR or RTS"},
    {"DroppedSubnegotiations", {HarnessBaud},
     AgreeComPort + Confirmations + Wire({Iac, Sb, 99}) + std::string(MaxSubnegotiationLength, 'x') + Wire({Iac, Se})
         + Wire({Iac, Sb, OptionComPort, 106, Iac, 241}),
     false, AllSet + "\n2 subnegotiations dropped: longer than 64 bytes, or cut short"},
};

// The cases share no codec: each test opens its own with the request of its case.
class Report : public testing::TestWithParam<ReportCase> {};

TEST_P(Report, TellsWhatTheServerMadeOfTheLine)
{
    CodecHarness h(GetParam().Request);
    std::string early;
    // The modem lines must be set before the bytes are fed, because the agreement in Received is
    // what sends them. Set later, they would come after the answers meant for them. In the cases
    // without an agreement there are none to set.
    for (const auto& [line, on] : GetParam().Lines)
        h.Codec.SetModemSignal(line, on, early);
    h.Feed(GetParam().Received);
    // The report is made from the codec's state and the overdue flag alone, so a late server can
    // be tested without waiting.
    EXPECT_EQ(Rfc2217Report(h.Codec, GetParam().Overdue), GetParam().Report);
}

INSTANTIATE_TEST_SUITE_P(Cases, Report, testing::ValuesIn(ReportCases), CaseName());

} // namespace
