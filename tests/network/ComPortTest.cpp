// COM-PORT-OPTION: the line settings sent once the option is agreed, the
// server's answers read, and the break.

#include "CodecHarness.h"

#include "support/ServerAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

using namespace Telnet;

namespace {

// The server's DO completes the WILL COM-PORT-OPTION that the codec already sent in its opening,
// so it counts as an agreement and draws no WILL in return.
const std::string AgreeComPort = Wire({Iac, Do, OptionComPort});

// The questions for the modem lines' states, which go with the settings.
const std::string DtrQuestion = ComPortSub(ComPort::SetControl, {ComPort::ControlDtrState});
const std::string RtsQuestion = ComPortSub(ComPort::SetControl, {ComPort::ControlRtsState});

// 115200 is 00 01 c2 00.
const std::string LineSettingsFor115200 = ComPortSub(ComPort::SetBaudRate, {0, 1, 0xc2, 0}) + ComPortSub(ComPort::SetDataSize, {8})
    + ComPortSub(ComPort::SetParity, {1}) + ComPortSub(ComPort::SetStopSize, {1}) + ComPortSub(ComPort::SetControl, {1})
    + DtrQuestion + RtsQuestion;

// The server's answers that confirm them.
const std::string ConfirmationsFor115200 = ComPortSub(101, {0, 1, 0xc2, 0}) + ComPortSub(102, {8}) + ComPortSub(103, {1}) + ComPortSub(104, {1})
    + ComPortSub(105, {1});

// Keeps only the states, in the order of Settings: baud rate, data size, parity, stop size, flow
// control. A test can then compare all of them at once, and one that changed by mistake shows too.
std::array<AnswerState, LineSettingCount> States(const ComPortStatus& status)
{
    std::array<AnswerState, LineSettingCount> states{};
    for (std::size_t i = 0; i < LineSettingCount; ++i)
        states[i] = status.Settings[i].State;
    return states;
}

constexpr AnswerState Awaiting = AnswerState::Awaiting;
constexpr AnswerState Confirmed = AnswerState::Confirmed;
constexpr AnswerState Differs = AnswerState::Differs;

TEST(ComPort, AgreementSendsTheLineSettingsOnce)
{
    // The first DO agrees to the opening's WILL, so only the settings go out. The DONT is
    // acknowledged with WONT, and the second DO gets a WILL but no second set of settings.
    const FedCodec fed = FeedEverySplit(AgreeComPort + Wire({Iac, Dont, OptionComPort}) + AgreeComPort);
    EXPECT_EQ(fed.Result.ToServer, LineSettingsFor115200 + Wire({Iac, Wont, OptionComPort, Iac, Will, OptionComPort}));
    EXPECT_TRUE(fed.Harness.Codec.ComPortAgreed());
    EXPECT_EQ(States(fed.Harness.Codec.ComPort()),
              (std::array{Awaiting, Awaiting, Awaiting, Awaiting, Awaiting}));
}

TEST(ComPort, AnswersGensiosGreeting)
{
    // What gensiot's RFC 2217 server (the stack of ser2net) sends first.
    const std::string greeting = Wire({Iac, Will, OptionSuppressGoAhead, Iac, Do, OptionSuppressGoAhead, Iac, Will, 1, Iac, Dont,
                                       1, Iac, Do, OptionBinary, Iac, Will, OptionBinary, Iac, Do, OptionComPort});
    const FedCodec fed = FeedEverySplit(greeting);
    // Only two parts of the greeting draw bytes: WILL 1 is refused, and DO COM-PORT-OPTION
    // releases the line settings. The rest agrees to what the opening asked for, or ends an option
    // that was never on.
    EXPECT_EQ(fed.Result.ToServer, Wire({Iac, Dont, 1}) + LineSettingsFor115200);
    EXPECT_TRUE(fed.Harness.Codec.Options().Enabled(OptionSide::Server, OptionBinary));
    EXPECT_TRUE(fed.Harness.Codec.Options().Enabled(OptionSide::Client, OptionBinary));
}

TEST(ComPort, SendsTheFrameAndFlowControlAskedFor)
{
    // The baud travels as four bytes, highest first: 9600 is 0x2580, so 00 00 25 80. The other
    // settings take one byte each.
    CodecHarness h({9600, 7, ComPort::ParityEven, ComPort::StopSizeTwo, ComPort::ControlHardwareFlow});
    EXPECT_EQ(h.AgreeComPort(), ComPortSub(ComPort::SetBaudRate, {0, 0, 0x25, 0x80}) + ComPortSub(ComPort::SetDataSize, {7})
                                    + ComPortSub(ComPort::SetParity, {3}) + ComPortSub(ComPort::SetStopSize, {2})
                                    + ComPortSub(ComPort::SetControl, {3}) + DtrQuestion);   // the handshake has RTS
    // An answer carries the command of its request plus 100, so 101 to 105 answer baud rate, data
    // size, parity, stop size and control. Each value must equal the one sent for its setting to
    // count as confirmed.
    h.Feed(ComPortSub(101, {0, 0, 0x25, 0x80}) + ComPortSub(102, {7}) + ComPortSub(103, {3}) + ComPortSub(104, {2})
           + ComPortSub(105, {3}));
    EXPECT_TRUE(AllSettingsConfirmed(h.Codec.ComPort()));
}

TEST(ComPort, DoublesAnIacInTheBaud)
{
    // The baud's bytes are 00 ff ff 00, and ff is IAC. Each must be sent twice, or the receiver
    // would take it for the start of a command inside the subnegotiation. Four bytes of header and
    // the value grown from four to six bytes make the 10 compared.
    CodecHarness h({0x00ffff00});
    EXPECT_EQ(h.AgreeComPort().substr(0, 10), Wire({Iac, Sb, OptionComPort, ComPort::SetBaudRate, 0, Iac, Iac, Iac, Iac, 0}));
}

// Answers are bytes that reach a codec which has asked for 115200 baud, 8 data bits, no parity, 1
// stop bit and no flow control. States is what each setting must then be, in the order States()
// gives.
struct AnswerCase {
    const char* Name;
    std::string Answers;
    std::array<AnswerState, LineSettingCount> States;
};

// A setting without an answer stays Awaiting, and the last answer to one decides. The bytes 00 00
// e1 00 are 57600, which differs from 115200, until 00 01 c2 00 confirms it. A baud of two bytes
// also counts as differing, not as unanswered. Command 105 carries more than flow control, so its
// values 5, 8 and 13 must leave the fifth state alone.
const AnswerCase AnswerCases[] = {
    {"AllConfirmed", ConfirmationsFor115200, {Confirmed, Confirmed, Confirmed, Confirmed, Confirmed}},
    {"BaudTheServerCannotDo", ComPortSub(101, {0, 0, 0xe1, 0}), {Differs, Awaiting, Awaiting, Awaiting, Awaiting}},
    {"LaterConfirmationMends", ComPortSub(101, {0, 0, 0xe1, 0}) + ComPortSub(101, {0, 1, 0xc2, 0}),
     {Confirmed, Awaiting, Awaiting, Awaiting, Awaiting}},
    {"OtherDataSize", ComPortSub(102, {7}), {Awaiting, Differs, Awaiting, Awaiting, Awaiting}},
    {"OtherParity", ComPortSub(103, {3}), {Awaiting, Awaiting, Differs, Awaiting, Awaiting}},
    {"OtherStopSize", ComPortSub(104, {2}), {Awaiting, Awaiting, Awaiting, Differs, Awaiting}},
    {"HardwareFlowControl", ComPortSub(105, {3}), {Awaiting, Awaiting, Awaiting, Awaiting, Differs}},
    {"BaudOfTheWrongLength", ComPortSub(101, {0xe1, 0}), {Differs, Awaiting, Awaiting, Awaiting, Awaiting}},
    {"BaudWithADoubledIac", ComPortSub(101, {0, Iac, Iac, 0, 0}), {Differs, Awaiting, Awaiting, Awaiting, Awaiting}},
    {"BreakAnswerIsNoSetting", ComPortSub(105, {5}), {Awaiting, Awaiting, Awaiting, Awaiting, Awaiting}},
    {"DtrAnswerIsNoLineSetting", ComPortSub(105, {8}), {Awaiting, Awaiting, Awaiting, Awaiting, Awaiting}},
    {"InboundFlowControlIsNotRead", ComPortSub(105, {13}), {Awaiting, Awaiting, Awaiting, Awaiting, Awaiting}},
    {"ClientCommandFromTheServerIsIgnored", ComPortSub(1, {0, 0, 0xe1, 0}), {Awaiting, Awaiting, Awaiting, Awaiting, Awaiting}},
    {"NotificationsAreNoAnswers", ComPortSub(106, {0x60}) + ComPortSub(107, {0x30}) + ComPortSub(108, {}),
     {Awaiting, Awaiting, Awaiting, Awaiting, Awaiting}},
    {"OtherOptionsAreNotRead", Wire({Iac, Sb, 24, 101, 0, 0, 0xe1, 0, Iac, Se}),
     {Awaiting, Awaiting, Awaiting, Awaiting, Awaiting}},
};

class Answers : public testing::TestWithParam<AnswerCase> {};

TEST_P(Answers, AreCheckedAgainstTheRequests)
{
    // The agreement goes in first, so the settings are already requested when the answers arrive,
    // and the bytes it sends stay out of the result. Both outputs must therefore be empty: answers
    // are neither data for the user nor something to reply to.
    const FedCodec fed = FeedEverySplit(GetParam().Answers, AgreeComPort);
    const ComPortStatus& status = fed.Harness.Codec.ComPort();
    EXPECT_EQ(States(status), GetParam().States);
    const auto& states = GetParam().States;
    // AnySettingDiffers must be true exactly when the expected states hold a Differs. Awaiting
    // alone does not count as a difference.
    EXPECT_EQ(AnySettingDiffers(status), std::find(states.begin(), states.end(), Differs) != states.end());
    EXPECT_EQ(fed.Result.Data, "");
    EXPECT_EQ(fed.Result.ToServer, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, Answers, testing::ValuesIn(AnswerCases), CaseName());

// DTR and RTS through SET-CONTROL: set before the option is agreed, they go
// with the line settings, after it at once; a line not set is asked for its
// state, RTS not while the RTS/CTS handshake drives it.
using SignalChanges = std::vector<std::pair<ModemSignal, bool>>;

// A case runs in a fixed order: Before, the agreement, After, then Answers. Dtr and Rts are what
// the codec must hold in the end, where an empty optional means that the state is not known.
struct SignalCase {
    const char* Name;
    std::uint8_t Flow;
    SignalChanges Before;   // asked for before the option is agreed
    SignalChanges After;
    std::string AtAgreement;   // sent after the line settings
    std::string Later;
    std::string Answers;
    std::optional<bool> Dtr;
    std::optional<bool> Rts;
    bool Differs;   // the last answer to a request named the other state
};

std::string SetControl(int value)
{
    return ComPortSub(ComPort::SetControl, {value});
}

// The same command as SetControl builds, moved into the server's range: ControlAnswer(8) is
// command 105 with value 8.
std::string ControlAnswer(int value)
{
    return ComPortSub(ComPort::SetControl + ComPort::ServerOffset, {value});
}

constexpr std::uint8_t NoFlow = ComPort::ControlNoFlowControl;
constexpr ModemSignal Dtr = ModemSignal::Dtr;
constexpr ModemSignal Rts = ModemSignal::Rts;

// For DTR, 7 asks for the state, 8 is on and 9 is off; for RTS the same are 10, 11 and 12. An
// answer that only repeats 7 or 10 leaves the state unknown. A requested state counts as known
// without an answer, but an answer overrides it: 9 sent and 8 received gives DTR on and Differs.
// In SetAfterAgreementGoesAtOnce, answers 8 and 11 belong to the two questions, and 9, 12 and 8 to
// the three changes.
const SignalCase SignalCases[] = {
    {"NeitherSetBothAskedFor", NoFlow, {}, {}, DtrQuestion + RtsQuestion, "", "", std::nullopt, std::nullopt, false},
    {"TheStatesAnswered", NoFlow, {}, {}, DtrQuestion + RtsQuestion, "", ControlAnswer(8) + ControlAnswer(12), true, false,
     false},
    // gensiot serving a pseudo-terminal, which has no modem lines.
    {"AnsweredWithoutAState", NoFlow, {}, {}, DtrQuestion + RtsQuestion, "", ControlAnswer(7) + ControlAnswer(10),
     std::nullopt, std::nullopt, false},
    {"SetBeforeAgreement", NoFlow, {{Dtr, false}, {Rts, true}}, {}, SetControl(9) + SetControl(11), "", "", false, true, false},
    {"TheLastChangeBeforeAgreementCounts", NoFlow, {{Dtr, false}, {Dtr, true}}, {}, SetControl(8) + RtsQuestion, "", "",
     true, std::nullopt, false},
    {"SetAndAnswered", NoFlow, {{Dtr, false}}, {}, SetControl(9) + RtsQuestion, "", ControlAnswer(9), false, std::nullopt,
     false},
    {"SetAndAnsweredOtherwise", NoFlow, {{Dtr, false}}, {}, SetControl(9) + RtsQuestion, "", ControlAnswer(8), true,
     std::nullopt, true},
    {"SetAfterAgreementGoesAtOnce", NoFlow, {}, {{Dtr, false}, {Rts, false}, {Dtr, true}}, DtrQuestion + RtsQuestion,
     SetControl(9) + SetControl(12) + SetControl(8),
     ControlAnswer(8) + ControlAnswer(11) + ControlAnswer(9) + ControlAnswer(12) + ControlAnswer(8), true, false, false},
    // Only the answer to the last request is judged: the earlier ones
    // answered what the line was before it.
    {"AChangeOnItsWayIsWhatIsKnown", NoFlow, {}, {{Dtr, false}}, DtrQuestion + RtsQuestion, SetControl(9),
     ControlAnswer(8) + ControlAnswer(11), false, true, false},
    {"UnderTheHandshakeRtsIsNotAskedFor", ComPort::ControlHardwareFlow, {}, {}, DtrQuestion, "", ControlAnswer(11), std::nullopt,
     true, false},
};

class ModemLines : public testing::TestWithParam<SignalCase> {};

TEST_P(ModemLines, AreSetAskedForAndAnswered)
{
    const SignalCase& c = GetParam();
    CodecHarness h({HarnessBaud, 8, ComPort::ParityNone, ComPort::StopSizeOne, c.Flow});
    std::string early;
    // Before the agreement a change is accepted but only held, so the call returns true and writes
    // nothing.
    for (const auto& [signal, on] : c.Before)
        EXPECT_TRUE(h.Codec.SetModemSignal(signal, on, early));
    EXPECT_EQ(early, "");
    const std::string settings = ComPortSub(ComPort::SetBaudRate, {0, 1, 0xc2, 0}) + ComPortSub(ComPort::SetDataSize, {8})
        + ComPortSub(ComPort::SetParity, {1}) + ComPortSub(ComPort::SetStopSize, {1}) + SetControl(c.Flow);
    // Comparing the whole output also fixes the order: the five line settings come first, then a
    // change or a question for each modem line.
    EXPECT_EQ(h.AgreeComPort(), settings + c.AtAgreement);
    std::string later;
    // Once the option is agreed, each change is written by its own call, in call order, and none
    // replaces an earlier one.
    for (const auto& [signal, on] : c.After)
        EXPECT_TRUE(h.Codec.SetModemSignal(signal, on, later));
    EXPECT_EQ(later, c.Later);
    // Answers are fed only after all requests are out, so the codec has to match them by count to
    // know which one belongs to the last request.
    const FeedResult answers = h.Feed(c.Answers);
    EXPECT_EQ(answers.ToServer, "");
    const ComPortStatus& status = h.Codec.ComPort();
    EXPECT_EQ(status.SignalOn(Dtr), c.Dtr);
    EXPECT_EQ(status.SignalOn(Rts), c.Rts);
    // A modem line that was answered otherwise shows in its own state only, so both are looked at
    // here and AnySettingDiffers stays false.
    EXPECT_EQ(status[Dtr].State == AnswerState::Differs || status[Rts].State == AnswerState::Differs, c.Differs);
    EXPECT_FALSE(AnySettingDiffers(h.Codec.ComPort()));   // the line settings' own
}

INSTANTIATE_TEST_SUITE_P(Cases, ModemLines, testing::ValuesIn(SignalCases), CaseName());

TEST(ComPort, KeepsTheValueTheServerAnswered)
{
    // The requested and the answered value are kept side by side: the baud stays 115200 as
    // requested beside 57600 as answered. A matching answer is stored too, as the data size shows.
    const FedCodec fed = FeedEverySplit(ComPortSub(101, {0, 0, 0xe1, 0}) + ComPortSub(102, {8}), AgreeComPort);
    const ComPortStatus& status = fed.Harness.Codec.ComPort();
    EXPECT_EQ(status[LineSetting::BaudRate].Requested, 115200u);
    EXPECT_EQ(status[LineSetting::BaudRate].Answered, 57600u);
    EXPECT_EQ(status[LineSetting::DataSize].Answered, 8u);
    EXPECT_FALSE(AllSettingsConfirmed(status));
}

TEST(ComPort, RecordsTheLineAndModemStateAndTheSuspension)
{
    // 106 and 107 each carry one byte, which is kept as it came. 108 has no value and sets
    // Suspended by its arrival alone.
    const FedCodec fed = FeedEverySplit(ComPortSub(106, {0x60}) + ComPortSub(107, {0x31}) + ComPortSub(108, {}), AgreeComPort);
    const ComPortStatus& status = fed.Harness.Codec.ComPort();
    EXPECT_EQ(status.LineState, 0x60);
    EXPECT_EQ(status.ModemState, 0x31);
    EXPECT_TRUE(status.Suspended);
    // The copy goes on from the suspended state, so that 109 is seen to clear the flag which 108
    // set.
    CodecHarness resumed = fed.Harness;
    resumed.Feed(ComPortSub(109, {}));
    EXPECT_FALSE(resumed.Codec.ComPort().Suspended);
}

TEST(ComPort, ValueToldBeforeAskingIsKeptButNotJudged)
{
    // No agreement comes first, so the codec has requested nothing that 9600 could be compared
    // with. The value is stored, but the state stays NotAsked instead of becoming Confirmed or
    // Differs.
    const FedCodec fed = FeedEverySplit(ComPortSub(101, {0, 0, 0x25, 0x80}));
    EXPECT_EQ(fed.Harness.Codec.ComPort()[LineSetting::BaudRate].State, AnswerState::NotAsked);
    EXPECT_EQ(fed.Harness.Codec.ComPort()[LineSetting::BaudRate].Answered, 9600u);
}

TEST(ComPort, BreakGoesOutOnlyOnceAgreed)
{
    CodecHarness h;
    std::string out;
    // A break asked for too early is turned down with false, unlike a modem line or a changed
    // line, which are accepted and held until the agreement.
    EXPECT_FALSE(h.Codec.SetBreak(true, out));
    EXPECT_EQ(out, "");
    // The settings which the agreement sends go into the returned string and not into out, so out
    // holds the two break requests alone.
    h.AgreeComPort();
    EXPECT_TRUE(h.Codec.SetBreak(true, out));
    EXPECT_TRUE(h.Codec.SetBreak(false, out));
    EXPECT_EQ(out, ComPortSub(ComPort::SetControl, {5}) + ComPortSub(ComPort::SetControl, {6}));
    // gensio answers both with BREAK ON: counted, kept, not judged.
    h.Feed(ComPortSub(105, {5}) + ComPortSub(105, {5}));
    EXPECT_EQ(h.Codec.ComPort().BreakAnswers, 2u);
    EXPECT_EQ(h.Codec.ComPort().LastBreakAnswer, 5);
    EXPECT_FALSE(AnySettingDiffers(h.Codec.ComPort()));
}

TEST(ComPort, AChangedLineSendsOnlyWhatChangedAndIsJudgedAnew)
{
    CodecHarness h;
    h.AgreeComPort();
    h.Feed(ConfirmationsFor115200);
    std::string out;
    // Only baud and data size are given; the other fields keep the defaults that the codec was
    // opened with, so they are not sent again and stay Confirmed.
    ASSERT_TRUE(h.Codec.ChangeLine({9600, 7}, out));
    EXPECT_EQ(out, ComPortSub(ComPort::SetBaudRate, {0, 0, 0x25, 0x80}) + ComPortSub(ComPort::SetDataSize, {7}));
    EXPECT_EQ(States(h.Codec.ComPort()), (std::array{Awaiting, Awaiting, Confirmed, Confirmed, Confirmed}));
    // The new answers are judged against the new request: 9600 matches, while 8 data bits,
    // confirmed a moment ago, now differ from the 7 asked for.
    h.Feed(ComPortSub(101, {0, 0, 0x25, 0x80}) + ComPortSub(102, {8}));
    EXPECT_EQ(States(h.Codec.ComPort()), (std::array{Confirmed, Differs, Confirmed, Confirmed, Confirmed}));
    out.clear();
    // The line is compared with what was last requested, not with what the server answered. The
    // data size still differs, yet asking for the same line again sends nothing.
    ASSERT_TRUE(h.Codec.ChangeLine({9600, 7}, out));
    EXPECT_EQ(out, "");
}

TEST(ComPort, ALineChangedBeforeAgreementGoesOutWithTheSettings)
{
    CodecHarness h;
    std::string out;
    // The call succeeds without sending anything and replaces the 115200 given to Open. The
    // agreement then sends 9600 as its first setting, so the old baud does not go out before it.
    ASSERT_TRUE(h.Codec.ChangeLine({9600}, out));
    EXPECT_EQ(out, "");
    EXPECT_EQ(h.AgreeComPort().substr(0, ComPortSub(ComPort::SetBaudRate, {0, 0, 0x25, 0x80}).size()),
              ComPortSub(ComPort::SetBaudRate, {0, 0, 0x25, 0x80}));
}

TEST(ComPort, DeclinedOptionSendsNoSettingsAndNoBreak)
{
    CodecHarness h;
    // The DONT turns down the WILL of the opening, so it needs no answer.
    const FeedResult declined = h.Feed(Wire({Iac, Dont, OptionComPort}));
    EXPECT_EQ(declined.ToServer, "");
    EXPECT_TRUE(h.Codec.Options().Declined(OptionSide::Client, OptionComPort));
    std::string out;
    // After a refusal nothing is held for later: modem line and line changes return false here,
    // though they return true while the agreement is still open. The caller can tell from this
    // that the request will not reach the server.
    EXPECT_FALSE(h.Codec.SetBreak(true, out));
    EXPECT_FALSE(h.Codec.SetModemSignal(ModemSignal::Dtr, false, out));
    EXPECT_FALSE(h.Codec.ChangeLine({9600}, out));
    EXPECT_EQ(out, "");
    EXPECT_EQ(h.Codec.ComPort()[LineSetting::BaudRate].State, AnswerState::NotAsked);
}

} // namespace
