/*
 * Drives Terminal.ChangeSettings on a session that is already connected and checks what the fake
 * port was asked to do. The table separates three outcomes: settings applied to the open line, the
 * port closed and opened anew, and an answer that changes nothing. The remaining tests cover
 * refused answers, a change of Enter alone, reconnecting after a failure and a session that is
 * closed. Call counts belong to the change alone because the fixture connects first and then
 * empties the call list.
 */
#include "support/SessionHarness.h"
#include "terminal/RememberedAnswers.h"
#include "terminal/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

// A session on ttyFAKE at 115200 8N1, with what its port was asked since.
struct SettingsSession : SessionHarness {
    // Handed over in the constructor body, since the base and its Terminal exist before this
    // member does.
    RememberedAnswers Remembered{std::nullopt};

    SettingsSession() : SessionHarness(false)
    {
        // Comes before Connect so that the first answer is remembered too: the tests expect one
        // entry without a change and two after one.
        Terminal.RememberAnswersIn(Remembered);
        Connect();
        // Without this the Open and ApplySettings of the first connection would be counted as part
        // of the change.
        Port.Calls.clear();
    }

    void Change(const std::string& answer, EnterSends enter = EnterSends::Cr)
    {
        CarryOut(Terminal.ChangeSettings({answer, enter}));
    }

    std::string Caption() const { return std::string(Terminal.State().Line); }
};

struct Change {
    const char* Answer;
    const char* Caption;   // the line as the caption shows it after
    // Also true where nothing changed, since the port is then neither closed nor opened.
    bool InPlace;          // set on the open line, else opened anew
    // False when the answer only spells out what already runs, as 115200:8N1:none does.
    bool Changed;
    friend void PrintTo(const Change& c, std::ostream* os) { *os << c.Answer; }
};

class ChangedSettings : public testing::TestWithParam<Change> {};

TEST_P(ChangedSettings, AreSetOnTheOpenLineWhereThePortCanElseItOpensAnew)
{
    const Change& c = GetParam();
    SettingsSession s;
    s.Port.Written.clear();
    s.Change(c.Answer);
    EXPECT_TRUE(s.Platform.Messages.empty());
    ASSERT_TRUE(s.Connected());
    EXPECT_EQ(s.Caption(), c.Caption);
    EXPECT_EQ(s.Port.CallsOf(PortStep::Close), c.InPlace ? 0 : 1);
    EXPECT_EQ(s.Port.CallsOf(PortStep::Open), c.InPlace ? 0 : 1);
    // Opening anew applies settings as well, so ttyOTHER:9600 counts one here just as a change in
    // place does.
    EXPECT_EQ(s.Port.CallsOf(PortStep::ApplySettings), c.Changed ? 1 : 0);
    // What the prompt offers next, what is remembered, what the settings show.
    EXPECT_EQ(s.Terminal.Parts().Line.HeldAnswer(), c.Answer);
    EXPECT_EQ(s.Remembered.Newest().size(), c.Changed ? 2u : 1u);
    // The newest answer stands first. An unchanged line leaves the shorter earlier answer in the
    // list, although HeldAnswer above has taken the longer one.
    EXPECT_EQ(s.Remembered.Newest().front(), c.Changed ? c.Answer : "ttyFAKE:115200");
}

INSTANTIATE_TEST_SUITE_P(Answers, ChangedSettings,
                         testing::Values(Change{"ttyFAKE:9600", "ttyFAKE 9600 8N1", true, true},
                                         Change{"ttyFAKE:115200:7E2", "ttyFAKE 115200 7E2", true, true},
                                         Change{"ttyFAKE:115200:rtscts", "ttyFAKE 115200 8N1 rtscts", true, true},
                                         Change{"ttyFAKE:57600:xonxoff:8O1", "ttyFAKE 57600 8O1 xonxoff", true, true},
                                         Change{"ttyFAKE:115200:8N1:none", "ttyFAKE 115200 8N1", true, false},
                                         Change{"ttyOTHER:9600", "ttyOTHER 9600 8N1", false, true}));

TEST(Settings, ShowTheLineAsItRunsEveryFieldGivenAndNothingWhileClosed)
{
    SettingsSession s;
    // The session was opened as ttyFAKE:115200; the frame and the flow control are filled in with
    // the values in force.
    EXPECT_EQ(s.Terminal.CurrentSettings(), (LineChoice{"ttyFAKE:115200:8N1:none", EnterSends::Cr}));
    s.Change("ttyFAKE:300:7E1:rtscts", EnterSends::CrLf);
    EXPECT_EQ(s.Terminal.CurrentSettings(), (LineChoice{"ttyFAKE:300:7E1:rtscts", EnterSends::CrLf}));
    s.Terminal.Disconnect();
    EXPECT_EQ(s.Terminal.CurrentSettings().Answer, "");
}

TEST(Settings, APortThatCannotChangeInPlaceIsOpenedAnewWithTheAnswer)
{
    SettingsSession s;
    s.Port.ChangesInPlace = false;
    s.Change("ttyFAKE:9600:7E1");
    ASSERT_TRUE(s.Connected());
    EXPECT_EQ(s.Caption(), "ttyFAKE 9600 7E1");
    EXPECT_EQ(s.Port.CallsOf(PortStep::Close), 1);
    EXPECT_EQ(s.Port.CallsOf(PortStep::Open), 1);
    EXPECT_EQ(s.Port.Applied.BaudRate, 9600u);
    EXPECT_EQ(s.Port.Applied.DataBits, 7);
}

TEST(Settings, ABadAnswerIsToldAndTouchesNeitherTheLineNorEnter)
{
    SettingsSession s;
    s.Port.Sequence.clear();
    // Both bad answers ask for Lf, so the check of Enter below shows that a refusal drops that
    // choice too.
    s.Change("ttyFAKE:96x00", EnterSends::Lf);
    s.Change("ttyFAKE", EnterSends::Lf);
    EXPECT_EQ(s.Platform.Messages,
              (std::vector<std::string>{"Serial I/O error: BuildCommDCB failed\r'96x00' is not a baud rate (1 to 2147483647), "
                                        "a frame (8N1) or a flow control (none, rtscts, xonxoff)",
                                        "Serial I/O error: CreateFile failed\r'ttyFAKE' is not PORT:BAUD"}));
    EXPECT_TRUE(s.Port.Sequence.empty());
    EXPECT_EQ(s.Caption(), "ttyFAKE 115200 8N1");
    EXPECT_EQ(s.Terminal.CurrentSettings().Enter, EnterSends::Cr);
    EXPECT_EQ(s.Remembered.Newest(), std::vector<std::string>{"ttyFAKE:115200"});
}

TEST(Settings, EnterSendsWhatTheyChoseWithoutTouchingTheLine)
{
    SettingsSession s;
    s.Port.Sequence.clear();
    // Without a frame or flow control the answer means 8N1 and none, which equals the running line
    // and leaves Enter as the one difference.
    s.Change("ttyFAKE:115200", EnterSends::CrLf);
    EXPECT_TRUE(s.Port.Sequence.empty());
    s.Terminal.KeyPress(U'\r');
    s.Tick();
    EXPECT_EQ(s.Port.Written.substr(s.Port.Written.size() - 2), "\r\n");
}

TEST(Settings, WhatChangedInPlaceIsWhatAReconnectOpens)
{
    SettingsSession s;
    s.Terminal.Disconnect();
    s.Terminal.EnableReconnect();
    s.Connect();
    s.Change("ttyFAKE:9600:7E1");
    // The failing read ends the connection at the next tick. The failures are then cleared, or the
    // watch could not open and read the port again.
    s.Port.Failures[PortStep::Read] = PortStatus::Failure(5, "Input/output error");
    s.Tick();
    s.Port.Failures.clear();
    ASSERT_TRUE(s.Terminal.Parts().Reconnect.Waiting());
    // Two check intervals, expressed in pump ticks, leave room for at least one check of the port.
    s.QuietTicks(2 * ReconnectWatch::CheckIntervalMs / Pump::PumpIntervalMs);
    ASSERT_TRUE(s.Connected());
    // A watch that kept the answer given to Connect would bring back 115200 8N1 here.
    EXPECT_EQ(s.Caption(), "ttyFAKE 9600 7E1");
}

TEST(Settings, WhileClosedTheAnswerOpensAsConnectWould)
{
    SettingsSession s;
    s.Terminal.Disconnect();
    s.Change("ttyFAKE:9600");
    ASSERT_TRUE(s.Connected());
    EXPECT_EQ(s.Caption(), "ttyFAKE 9600 8N1");
}

} // namespace
