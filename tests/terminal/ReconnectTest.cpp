/*
 * Plays lost, missing and flapping lines against a terminal session, mostly with reconnecting on,
 * using a fake port and a fake clock. BoardSession connects through the prompt; a test then makes
 * a read or write fail, lets pump ticks pass, and checks when the port is looked for, when it is
 * opened again and what the status line tells. The port's DevicePresent and Failures are the
 * switches: they have to be set before the tick that should meet them, and put back before the
 * look that should succeed. Later tests cover the growing wait between repeated drops and a start
 * without the device.
 */
#include "support/SessionHarness.h"
#include "support/TempDirectory.h"
#include "terminal/StatusLine.h"

#include <gtest/gtest.h>

namespace {

// The whole text of a failed read, as the user's message gives it without reconnecting and as the
// watch keeps it during a wait; the status line shows only "ReadFile failed" of it.
const std::string ReadFailed = "Serial I/O error: ReadFile failed\r(5)  Input/output error: /dev/ttyACM0";

// A session connected through the prompt to ttyACM0 at 57600 baud; with
// reconnecting on unless told otherwise.
struct BoardSession : SessionHarness {
    // The harness starts disconnected so that the connect goes through the prompt, and
    // reconnecting is set first so that it holds for this first line too.
    explicit BoardSession(bool reconnect = true, const std::string& answer = "ttyACM0:57600") : SessionHarness(false)
    {
        if (reconnect)
            Terminal.EnableReconnect();
        Answer(answer);
    }

    // The user's CONNECT or DISCONNECT, the prompt answered once, then
    // cancelled; how often it was asked.
    int Answer(const std::string& answer)
    {
        // Each prompt adds one entry to Offered, so the growth counts the askings. A toggle that
        // ends a wait asks nothing and gives 0, its answer dropped by the clear.
        const std::size_t before = Offered.size();
        Answers = {answer};
        Toggle();
        Answers.clear();
        return static_cast<int>(Offered.size() - before);
    }

    // The board resets: its port goes, and the next read fails the way an
    // unplugged device's does.
    void Unplug()
    {
        // Set before the line is lost, so the device is already gone when the session meets the
        // failure.
        Port.DevicePresent = false;
        LoseLine();
    }

    // The line fails while the device stays there.
    void LoseLine()
    {
        // The failure lasts for a single tick; left in place it would bring down the reopened line
        // as well.
        Port.Failures[PortStep::Read] = PortStatus::Failure(5, "Input/output error");
        Tick();
        Port.Failures.erase(PortStep::Read);
    }

    // Runs whole pump ticks only: a remainder shorter than PumpIntervalMs is dropped.
    void RunFor(int ms) { QuietTicks(ms / Pump::PumpIntervalMs); }

    bool Waiting() const { return Terminal.Parts().Reconnect.Waiting(); }
};

TEST(Reconnect, ALostLineIsToldOnTheStatusLineAndWaitedFor)
{
    BoardSession b;
    ASSERT_TRUE(b.Terminal.Parts().Link.Connected());
    b.Unplug();
    EXPECT_TRUE(b.Platform.Messages.empty());
    EXPECT_FALSE(b.Terminal.Parts().Link.Connected());
    EXPECT_TRUE(b.Waiting());
    EXPECT_EQ(b.Terminal.Parts().Reconnect.Failure(), ReadFailed);
    EXPECT_TRUE(b.Terminal.State().CanDisconnect);
    const StatusLine status = ReadStatusLine(b.Terminal.State());
    EXPECT_TRUE(status.Waiting);
    EXPECT_TRUE(status.RunningVisible);
    EXPECT_FALSE(status.RxTimeVisible);
    EXPECT_EQ(status.FailureText, "ReadFile failed");
}

TEST(Reconnect, ThePortIsLookedForEveryHalfSecondWithoutOpeningIt)
{
    BoardSession b;
    b.Unplug();
    b.Port.ExistsAsked.clear();
    b.RunFor(2000);
    // Looks fall at 500, 1000, 1500 and 2000 ms after the loss. The single open is the first
    // connect, so looking for the device does not open it.
    EXPECT_EQ(b.Port.ExistsAsked, std::vector<std::string>(4, "/dev/ttyACM0"));
    EXPECT_EQ(b.Port.CallsOf(PortStep::Open), 1);
    EXPECT_TRUE(b.Waiting());
}

TEST(Reconnect, ThePortThatComesBackIsOpenedWithTheSameSettingsAndWorks)
{
    BoardSession b;
    b.Unplug();
    b.RunFor(1200);
    b.Port.DevicePresent = true;
    // Cleared so that the 57600 checked below can only come from the reopening, not from the first
    // connect.
    b.Port.Applied = LineSettings{};
    b.RunFor(290);
    EXPECT_FALSE(b.Terminal.Parts().Link.Connected());   // the next look is due at 1500 ms
    b.RunFor(10);
    ASSERT_TRUE(b.Terminal.Parts().Link.Connected());
    EXPECT_FALSE(b.Waiting());
    EXPECT_EQ(b.Port.OpenedPath, "/dev/ttyACM0");
    EXPECT_EQ(b.Port.Applied.BaudRate, 57600u);
    EXPECT_TRUE(b.Platform.Messages.empty());

    b.DeviceSends("back again");
    EXPECT_EQ(b.Row(1), "back again");
    b.Terminal.KeyPress('k');
    b.Tick();
    EXPECT_EQ(b.Port.Written, "k");
    const StatusLine status = ReadStatusLine(b.Terminal.State());
    EXPECT_FALSE(status.Waiting);
    EXPECT_TRUE(status.RunningVisible);
    EXPECT_EQ(status.FailureText, "");
}

TEST(Reconnect, AFailedWriteIsWaitedForToo)
{
    BoardSession b;
    b.Port.Failures[PortStep::Write] = PortStatus::Failure(5, "Input/output error");
    b.Terminal.KeyPress('x');
    b.Tick();
    EXPECT_TRUE(b.Platform.Messages.empty());
    EXPECT_TRUE(b.Waiting());
    EXPECT_EQ(ReadStatusLine(b.Terminal.State()).FailureText, "WriteFile failed");
}

TEST(Reconnect, OpensThatFailMeanwhileAreQuietAndTriedAgain)
{
    BoardSession b;
    b.Unplug();
    b.Port.DevicePresent = true;   // there, but not yet ours to open
    b.Port.Failures[PortStep::Open] = PortStatus::Failure(13, "Permission denied");
    // Opens are tried at 500 and 1000 ms, which with the first connect makes three. A refused open
    // does not lengthen the wait: the next try, at 1500 ms, succeeds.
    b.RunFor(1000);
    EXPECT_TRUE(b.Waiting());
    EXPECT_TRUE(b.Platform.Messages.empty());
    EXPECT_EQ(b.Port.CallsOf(PortStep::Open), 3);
    EXPECT_EQ(ReadStatusLine(b.Terminal.State()).FailureText, "CreateFile failed");
    b.Port.Failures.erase(PortStep::Open);
    b.RunFor(500);
    EXPECT_TRUE(b.Terminal.Parts().Link.Connected());
}

TEST(Reconnect, DisconnectWhileWaitingStopsTheWaitWithoutAsking)
{
    BoardSession b;
    b.Unplug();
    EXPECT_EQ(b.Answer("unused:1"), 0);
    EXPECT_FALSE(b.Waiting());
    EXPECT_FALSE(b.Terminal.State().CanDisconnect);
    b.Port.DevicePresent = true;
    b.Port.ExistsAsked.clear();
    b.RunFor(2000);
    EXPECT_FALSE(b.Terminal.Parts().Link.Connected());
    EXPECT_TRUE(b.Port.ExistsAsked.empty());
    EXPECT_FALSE(ReadStatusLine(b.Terminal.State()).RunningVisible);
    // The next CONNECT asks as always.
    EXPECT_EQ(b.Answer("ttyACM0:57600"), 1);
    EXPECT_TRUE(b.Terminal.Parts().Link.Connected());
}

TEST(Reconnect, WithoutTheSettingNothingChanges)
{
    BoardSession b(false);
    b.Unplug();
    EXPECT_EQ(b.Platform.Messages, std::vector<std::string>{ReadFailed});
    EXPECT_FALSE(b.Waiting());
    EXPECT_FALSE(b.Terminal.State().CanDisconnect);
    b.Port.DevicePresent = true;
    b.RunFor(2000);
    EXPECT_FALSE(b.Terminal.Parts().Link.Connected());
    EXPECT_TRUE(b.Port.ExistsAsked.empty());
    const StatusLine status = ReadStatusLine(b.Terminal.State());
    EXPECT_FALSE(status.RunningVisible);
    EXPECT_FALSE(status.Waiting);
    // A closed line echoes keys locally, unlike one being waited for, where keys leave the screen
    // empty.
    b.Terminal.KeyPress('e');   // the closed line's local echo
    EXPECT_EQ(b.Row(1), "e");
}

TEST(Reconnect, KeysTypedWhileWaitingGoNowhere)
{
    BoardSession b;
    b.Unplug();
    b.Terminal.KeyPress('x');
    b.Terminal.KeyDown(VirtualKey::Up);
    b.Terminal.KeyUp(VirtualKey::F1, 0);
    // The keys are neither queued nor echoed, yet the last character typed is still noted. The
    // ticks after the reopening show that nothing was kept to be sent on the new line.
    EXPECT_TRUE(b.Terminal.Parts().Out.Queued().empty());
    EXPECT_EQ(b.Row(1), "");
    EXPECT_EQ(b.Terminal.State().LastKey, 'x');
    b.Port.DevicePresent = true;
    b.RunFor(500);
    ASSERT_TRUE(b.Terminal.Parts().Link.Connected());
    b.RunFor(100);
    EXPECT_EQ(b.Port.Written, "");
}

TEST(Reconnect, APasteWaitsForThePortAndThenGoesOut)
{
    BoardSession b;
    b.Terminal.PasteClipboardText("one\rtwo");
    b.Unplug();
    b.RunFor(1000);
    // Nothing has been taken from the paste: the position is still at its start and the queue is
    // empty, so the whole text goes out once the line is back.
    EXPECT_EQ(b.Terminal.Parts().Paste.PastePos, 1u);
    EXPECT_TRUE(b.Terminal.Parts().Out.Queued().empty());
    b.Port.DevicePresent = true;
    b.RunFor(500);
    ASSERT_TRUE(b.Terminal.Parts().Link.Connected());
    b.RunFor(200);
    EXPECT_EQ(b.Port.Written, "one\rtwo");
    EXPECT_FALSE(b.Terminal.Parts().Paste.Active());
}

TEST(Reconnect, TheLogRunsOnAcrossTheGap)
{
    TempDirectory dir;
    BoardSession b;
    b.CarryOut(b.Terminal.StartLogging(dir.File("board.log").string()));
    b.DeviceSends("before ");
    b.Unplug();
    b.RunFor(500);
    EXPECT_TRUE(b.Terminal.Parts().Log.Logging());
    b.Port.DevicePresent = true;
    b.RunFor(500);
    b.DeviceSends("after");
    b.Terminal.StopLogging();
    EXPECT_EQ(ReadWholeFile(dir.File("board.log")), "before after");
}

TEST(Reconnect, SessionCloseEndsTheWait)
{
    TempDirectory dir;
    ScopedWorkingDirectory inDir(dir.Path());
    BoardSession b;
    b.Unplug();
    b.Terminal.Close();
    EXPECT_FALSE(b.Waiting());
}

// A line that comes back and drops again, over and over, as when two
// terminals take a shared board from each other, or a device falls over
// once opened: how long after each loss it was opened again.
struct FlapCase {
    const char* Name;
    const char* Answer;
    // Waits must have as many entries as this, since the test records one wait for each drop.
    std::vector<std::uint32_t> UpMs;   // how long each line stays up before it drops
    bool Vanishes;                     // the device's name goes with each drop, for 700 ms
    std::vector<std::uint32_t> Waits;
};

const std::vector<std::uint32_t> DroppedAtOnce(8, 0);

// The wait doubles from 1000 ms for a network line and from 500 ms for a local one, up to 30000:
// 16000 would double to 32000 and is capped. Ten seconds up start it over, 9990 ms do not. A
// device that vanishes is back after 700 ms, so the look at 500 misses it and the one at 1000
// opens it, and its wait does not grow.
const FlapCase FlapCases[] = {
    {"ANetworkLineDroppedAtOnceIsTriedEverLessOften", "tcp://lab-pi:4000:115200", DroppedAtOnce, false,
     {1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}},
    {"ANetworkLineDroppedWithinTheWindowToo", "rfc2217://lab-pi:3000:115200", std::vector<std::uint32_t>(6, 9990), false,
     {1000, 2000, 4000, 8000, 16000, 30000}},
    {"ANetworkLineThatStayedUpStartsAgain", "tcp://lab-pi:4000:115200", {0, 0, 0, 10000, 0}, false,
     {1000, 2000, 4000, 1000, 2000}},
    {"ALocalDeviceThatStaysThereBacksOffToo", "ttyACM0:57600", DroppedAtOnce, false,
     {500, 1000, 2000, 4000, 8000, 16000, 30000, 30000}},
    {"ALocalLineThatStayedUpStartsAgain", "ttyACM0:57600", {0, 0, 10000, 0}, false, {500, 1000, 500, 1000}},
    {"ALocalDeviceThatVanishesIsOpenedAsSoonAsItIsBack", "ttyACM0:57600", DroppedAtOnce, true,
     std::vector<std::uint32_t>(8, 1000)},
};

class Flapping : public testing::TestWithParam<FlapCase> {};

TEST_P(Flapping, TheWaitGrowsUntilALineStaysUp)
{
    const FlapCase& c = GetParam();
    BoardSession b(true, c.Answer);
    ASSERT_TRUE(b.Terminal.Parts().Link.Connected());
    std::vector<std::uint32_t> waits;
    for (const std::uint32_t up : c.UpMs) {
        b.Platform.Advance(up);
        if (c.Vanishes)
            b.Unplug();
        else
            b.LoseLine();
        const std::uint32_t lost = b.Platform.Now;
        // The bound of twice the longest wait ends the loop when a line does not come back, so the
        // test fails on the numbers instead of hanging.
        while (!b.Terminal.Parts().Link.Connected() && b.Platform.Now - lost < 2 * ReconnectWatch::BackOffMostMs) {
            b.QuietTicks(1);
            if (c.Vanishes)
                b.Port.DevicePresent = b.Platform.Now - lost >= 700;
        }
        waits.push_back(b.Platform.Now - lost);
    }
    EXPECT_EQ(waits, c.Waits);
    EXPECT_TRUE(b.Platform.Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Flapping, testing::ValuesIn(FlapCases),
                         [](const testing::TestParamInfo<FlapCase>& info) { return std::string(info.param.Name); });

// Two terminals on a server that gives the board to the newest connection
// (ser2net's kickolduser): each reconnect drops the other one's line.
TEST(Reconnect, TwoTerminalsOnAServerThatKeepsTheNewestRarelyTakeTheBoardFromEachOther)
{
    const std::string board = "rfc2217://lab-pi:3000:115200";
    BoardSession first(true, board);
    BoardSession second(true, board);
    first.LoseLine();   // the second's connect took the board
    BoardSession* terminals[] = {&first, &second};
    int takenInLastFiveMinutes = 0;
    constexpr int Ticks = 6 * 60 * 1000 / Pump::PumpIntervalMs;
    for (int tick = 0; tick < Ticks; ++tick) {
        for (int t = 0; t < 2; ++t) {
            BoardSession& self = *terminals[t];
            // The loop plays the server: a rise in one terminal's opens means it has just taken
            // the board, and the other's line is dropped at once.
            const int opens = self.Port.CallsOf(PortStep::Open);
            self.QuietTicks(1);
            if (self.Port.CallsOf(PortStep::Open) == opens)
                continue;
            terminals[1 - t]->LoseLine();
            // The first sixth of the run, one minute, is left out because the waits are still
            // growing then.
            takenInLastFiveMinutes += tick >= Ticks / 6 ? 1 : 0;
        }
    }
    // Once both have backed off: one takes it after 30 s, the other, whose
    // line had stayed up, takes it back a second later; about twice in 30 s,
    // where a wait that never grew had them take it every second.
    EXPECT_LE(takenInLastFiveMinutes, 2 * 300 / 30 + 2);
    // The lower bound shows that the waiting terminal does still try, so the upper bound of 22 is
    // not met by doing nothing.
    EXPECT_GE(takenInLastFiveMinutes, 1);
}

TEST(Reconnect, TheUsersOwnConnectStartsTheBackOffAgain)
{
    BoardSession b(true, "tcp://lab-pi:4000:115200");
    for (int drop = 0; drop < 4; ++drop) {
        b.LoseLine();
        // BackOffMs is the wait now in force, so running just that long reaches the reopening. The
        // four waits are 1000, 2000, 4000 and 8000 ms, and the last still reads 8000 once
        // connected.
        b.RunFor(static_cast<int>(b.Terminal.Parts().Reconnect.BackOffMs()));
        ASSERT_TRUE(b.Terminal.Parts().Link.Connected());
    }
    EXPECT_EQ(b.Terminal.Parts().Reconnect.BackOffMs(), 8000u);
    b.Answer("unused:1");   // DISCONNECT
    EXPECT_EQ(b.Answer("tcp://lab-pi:4000:115200"), 1);
    b.LoseLine();
    // Without the user's own connect in between, this fifth drop would have made the wait 16000
    // ms.
    EXPECT_EQ(b.Terminal.Parts().Reconnect.BackOffMs(), ReconnectWatch::BackOffFirstMs);
}

TEST(ConnectOrWait, AnAnswerAtStartIsOpenedOrWaitedFor)
{
    SessionHarness h(false);
    h.Terminal.EnableReconnect();
    h.Port.DevicePresent = false;
    // The missing device fails the open with error 2; that turns into a wait, with the answer held
    // for the later tries.
    h.Port.Failures[PortStep::Open] = PortStatus::Failure(2, "No such file or directory");
    EXPECT_EQ(h.Terminal.ConnectOrWait("ttyACM0:115200").What, Outcome::Kind::Waiting);
    EXPECT_TRUE(h.Terminal.Parts().Reconnect.Waiting());
    EXPECT_TRUE(h.Platform.Messages.empty());
    EXPECT_EQ(h.Terminal.Parts().Line.HeldAnswer(), "ttyACM0:115200");
    EXPECT_EQ(ReadStatusLine(h.Terminal.State()).FailureText, "CreateFile failed");
    h.Port.DevicePresent = true;
    h.Port.Failures.clear();
    h.QuietTicks(50);
    ASSERT_TRUE(h.Terminal.Parts().Link.Connected());
    EXPECT_EQ(h.Port.Applied.BaudRate, 115200u);

    // A board that is there at start is brought back too.
    h.Port.Failures[PortStep::Read] = PortStatus::Failure(5, "Input/output error");
    h.Tick();
    EXPECT_TRUE(h.Terminal.Parts().Reconnect.Waiting());
    EXPECT_TRUE(h.Platform.Messages.empty());
}

TEST(ConnectOrWait, LeavesToThePromptWhatItCannotWaitFor)
{
    // The prompt asks for it, holding it.
    SessionHarness off(false);
    // Without reconnecting there is no waiting, so the answer comes back in Ask for the prompt and
    // nothing is opened.
    EXPECT_EQ(off.Terminal.ConnectOrWait("ttyACM0:115200").Ask, "ttyACM0:115200");
    // No baud rate, one that is not a number, a zero, and a network address with one number where
    // port and rate need two. None of them gets as far as opening the port.
    for (const char* answer : {"ttyACM0", "ttyACM0:fast", "ttyACM0:0", "tcp://lab-pi:115200"}) {
        SessionHarness h(false);
        h.Terminal.EnableReconnect();
        EXPECT_EQ(h.Terminal.ConnectOrWait(answer).Ask, answer) << answer;
        EXPECT_FALSE(h.Terminal.Parts().Reconnect.Waiting()) << answer;
        EXPECT_EQ(h.Port.CallsOf(PortStep::Open), 0) << answer;
        EXPECT_TRUE(h.Platform.Messages.empty()) << answer;
    }
    EXPECT_EQ(off.Port.CallsOf(PortStep::Open), 0);
}

} // namespace
