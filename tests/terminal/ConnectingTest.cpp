// A line whose open goes on in the event loop, as a board on the network's
// does: the session is connecting meanwhile, and the open's end is told as
// a local port's would be, then the prompt comes back; with --reconnect a
// lost network line is tried again, ever less often.

#include "support/SessionHarness.h"
#include "terminal/RememberedAnswers.h"
#include "terminal/StatusLine.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

const std::string Board = "rfc2217://lab-pi:3000:115200";
const std::string Refused = "Serial I/O error: connect failed\r(111)  Connection refused: rfc2217://lab-pi:3000";

// What the network port answers: its steps are a socket's.
PortStatus StillConnecting() { return PortStatus::InProgress().In("connect"); }
PortStatus RefusedStatus() { return PortStatus::SystemFailure(ECONNREFUSED).In("connect"); }
PortStatus ClosedStatus() { return PortStatus::ClosedByFarEnd("Connection closed by the server").In("recv"); }

// A session on a port whose opens go on until Progress says how they end.
struct ConnectingSession : SessionHarness {
    RememberedAnswers Remembered{std::nullopt};

    ConnectingSession() : SessionHarness(false)
    {
        Port.Failures[PortStep::Open] = StillConnecting();
        Port.Progress = StillConnecting();
        Terminal.RememberAnswersIn(Remembered);
    }

    std::vector<std::string> Opened() const { return Remembered.Newest(); }
};

TEST(Connecting, TheSessionIsNeitherConnectedNorIdleUntilTheOpenEnds)
{
    ConnectingSession s;
    s.Answers = {Board};
    s.Toggle();
    EXPECT_EQ(s.Offered.size(), 1u);
    const SessionState state = s.Terminal.State();
    EXPECT_FALSE(state.Connected);
    EXPECT_TRUE(state.Connecting);
    EXPECT_TRUE(state.CanDisconnect);
    const StatusLine status = ReadStatusLine(state);
    EXPECT_TRUE(status.Connecting);
    EXPECT_TRUE(status.RunningVisible);
    EXPECT_FALSE(status.RxTimeVisible);
    EXPECT_EQ(s.Terminal.TicksWanted().Pump, Pump::PumpIntervalMs);   // the open's bound is timed by the ticks

    // Typing goes nowhere meanwhile, not even to the screen.
    s.Terminal.KeyPress('x');
    s.QuietTicks(10);
    EXPECT_EQ(s.Row(1), "");
    EXPECT_TRUE(s.Terminal.Parts().Out.Queued().empty());

    s.Port.Progress = PortStatus::Success();
    s.QuietTicks(1);
    EXPECT_TRUE(s.Terminal.Parts().Link.Connected());
    EXPECT_FALSE(s.Terminal.State().Connecting);
    EXPECT_EQ(s.Opened(), std::vector<std::string>{Board});
    EXPECT_EQ(s.Offered.size(), 1u);
    EXPECT_TRUE(s.Platform.Messages.empty());
    EXPECT_EQ(s.Port.Applied.BaudRate, 115200u);
    EXPECT_EQ(s.Terminal.State().Line, "rfc2217://lab-pi:3000 115200 8N1");
    s.Terminal.KeyPress('k');
    EXPECT_EQ(s.Port.Written, "k");
}

TEST(Connecting, AFailureIsToldAndThePromptComesBackHoldingTheAnswer)
{
    ConnectingSession s;
    s.Answers = {Board};
    s.Toggle();
    s.QuietTicks(3);
    s.Port.Progress = RefusedStatus();
    // The port's wake ends it as a tick does.
    s.Received();
    EXPECT_EQ(s.Platform.Messages, std::vector<std::string>{Refused});
    EXPECT_EQ(s.Offered, (std::vector<std::string>{"", Board}));
    EXPECT_FALSE(s.Terminal.State().CanDisconnect);
    EXPECT_TRUE(s.Opened().empty());

    // Asked again, the user picks a local port.
    s.Port.Failures.clear();
    s.Answers = {std::string("ttyUSB0:9600")};
    s.Toggle();
    EXPECT_TRUE(s.Terminal.Parts().Link.Connected());
    EXPECT_EQ(s.Opened(), std::vector<std::string>{"ttyUSB0:9600"});
}

TEST(Connecting, ADeadHostIsGivenUpAfterTheBoundAndAskedAgain)
{
    ConnectingSession s;
    s.Answers = {Board, Board};
    s.Toggle();
    s.QuietTicks(SerialLink::OpenBoundMs / Pump::PumpIntervalMs - 1);
    EXPECT_TRUE(s.Terminal.State().Connecting);
    s.QuietTicks(1);
    EXPECT_EQ(s.Platform.Messages,
              std::vector<std::string>{"Serial I/O error: connect failed\r(110)  Connection timed out: rfc2217://lab-pi:3000"});
    // The second answer opens again and goes on.
    EXPECT_EQ(s.Offered, (std::vector<std::string>{"", Board}));
    EXPECT_TRUE(s.Terminal.State().Connecting);
    EXPECT_EQ(s.Port.CallsOf(PortStep::Open), 2);
}

TEST(Connecting, ConnectOrDisconnectMeanwhileGivesTheOpenUp)
{
    ConnectingSession s;
    s.Answers = {Board, Board};
    s.Toggle();
    s.Toggle();
    EXPECT_EQ(s.Offered.size(), 1u);
    EXPECT_FALSE(s.Terminal.State().CanDisconnect);
    EXPECT_EQ(s.Port.CallsOf(PortStep::Close), 1);
    s.Port.Progress = PortStatus::Success();
    s.QuietTicks(10);
    EXPECT_FALSE(s.Terminal.Parts().Link.Connected());
    EXPECT_TRUE(s.Platform.Messages.empty());
    EXPECT_TRUE(s.Opened().empty());
}

TEST(Connecting, AnOpenNotAskedForByThePromptOnlyTellsItsFailure)
{
    ConnectingSession s;
    EXPECT_EQ(s.Terminal.Connect(Board).What, Outcome::Kind::Waiting);
    s.Port.Progress = RefusedStatus();
    s.QuietTicks(1);
    EXPECT_EQ(s.Platform.Messages, std::vector<std::string>{Refused});
    EXPECT_TRUE(s.Offered.empty());
}

// The network board's line is lost and refused for a while: with
// --reconnect it is tried 1 s after the loss, then after 2, 4, 8, 16 and
// 30 s, and every 30 s from then on.
TEST(Connecting, ALostNetworkLineIsTriedAgainEverLessOften)
{
    SessionHarness h(false);
    h.Terminal.EnableReconnect();
    RememberedAnswers remembered{std::nullopt};
    h.Terminal.RememberAnswersIn(remembered);
    h.CarryOut(h.Terminal.Connect("tcp://lab-pi:4000:115200"));
    ASSERT_TRUE(h.Connected());
    h.Port.Failures[PortStep::Read] = ClosedStatus();
    h.Tick();
    ASSERT_TRUE(h.Terminal.Parts().Reconnect.Waiting());
    EXPECT_EQ(h.Terminal.Parts().Reconnect.Failure(),
              "Serial I/O error: recv failed\rConnection closed by the server: tcp://lab-pi:4000");
    EXPECT_EQ(ReadStatusLine(h.Terminal.State()).FailureText, "recv failed");
    EXPECT_EQ(h.Terminal.TicksWanted().Pump, ReconnectWatch::BackOffFirstMs);   // no tick before the retry
    h.Port.Failures.clear();
    h.Port.Failures[PortStep::Open] = RefusedStatus();

    std::vector<std::uint32_t> tries;
    const std::uint32_t lost = h.Platform.Now;
    for (int tick = 0; tick < 12000; ++tick) {
        const int before = h.Port.CallsOf(PortStep::Open);
        h.QuietTicks(1);
        if (h.Port.CallsOf(PortStep::Open) != before)
            tries.push_back(h.Platform.Now - lost);
    }
    EXPECT_EQ(tries, (std::vector<std::uint32_t>{1000, 3000, 7000, 15000, 31000, 61000, 91000}));
    EXPECT_TRUE(h.Terminal.Parts().Reconnect.Waiting());
    EXPECT_TRUE(h.Platform.Messages.empty());
    EXPECT_EQ(ReadStatusLine(h.Terminal.State()).FailureText, "connect failed");
    EXPECT_TRUE(ReadStatusLine(h.Terminal.State()).Waiting);

    // It comes back, its open going on for a while as a connection's does;
    // lost again once it has stayed up, it is tried after a second again.
    h.Port.Failures[PortStep::Open] = StillConnecting();
    for (int tick = 0; tick < 3000 && !h.Terminal.State().Connecting; ++tick)
        h.QuietTicks(1);
    EXPECT_TRUE(h.Terminal.State().Connecting);
    EXPECT_TRUE(h.Terminal.Parts().Reconnect.Waiting());
    h.Port.Progress = PortStatus::Success();
    h.QuietTicks(1);
    ASSERT_TRUE(h.Terminal.Parts().Link.Connected());
    EXPECT_FALSE(h.Terminal.Parts().Reconnect.Waiting());
    h.Platform.Advance(ReconnectWatch::StayUpMs);
    h.Port.Failures[PortStep::Read] = ClosedStatus();
    h.Tick();
    h.Port.Failures.erase(PortStep::Read);
    EXPECT_EQ(h.Terminal.Parts().Reconnect.BackOffMs(), ReconnectWatch::BackOffFirstMs);
    h.QuietTicks(ReconnectWatch::BackOffFirstMs / Pump::PumpIntervalMs + 1);
    EXPECT_TRUE(h.Terminal.Parts().Link.Connected());
    EXPECT_TRUE(h.Platform.Messages.empty());
    // Only the user's own connect is remembered, not the watch's reopens.
    EXPECT_EQ(remembered.Newest(), std::vector<std::string>{"tcp://lab-pi:4000:115200"});
}

TEST(Connecting, AnAnswerAtStartThatCannotConnectYetIsWaitedForQuietly)
{
    SessionHarness h(false);
    RememberedAnswers remembered{std::nullopt};
    h.Terminal.RememberAnswersIn(remembered);
    h.Terminal.EnableReconnect();
    h.Port.Failures[PortStep::Open] = StillConnecting();
    ASSERT_EQ(h.Terminal.ConnectOrWait(Board).What, Outcome::Kind::Waiting);
    EXPECT_FALSE(h.Terminal.Parts().Reconnect.Waiting());
    EXPECT_TRUE(h.Terminal.State().Connecting);
    h.Port.Progress = RefusedStatus();
    h.QuietTicks(1);
    EXPECT_TRUE(h.Terminal.Parts().Reconnect.Waiting());
    EXPECT_EQ(h.Terminal.Parts().Reconnect.Failure(), Refused);
    EXPECT_TRUE(h.Platform.Messages.empty());
    h.Port.Progress = PortStatus::Success();
    // Tried a second after the failure; the try ends at the next tick.
    h.QuietTicks(ReconnectWatch::BackOffFirstMs / Pump::PumpIntervalMs + 1);
    EXPECT_TRUE(h.Terminal.Parts().Link.Connected());
    EXPECT_FALSE(h.Terminal.Parts().Reconnect.Waiting());
    EXPECT_EQ(remembered.Newest(), std::vector<std::string>{Board});
    EXPECT_EQ(h.Terminal.State().Line, "rfc2217://lab-pi:3000 115200 8N1");
}

} // namespace
