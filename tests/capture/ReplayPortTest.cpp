#include "capture/ReplayPort.h"
#include "soak/SessionComparison.h"
#include "support/ScreenText.h"
#include "support/SessionHarness.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// A session on a replay of a capture, on the fake clock: the window's timer
// is a wake-up time the test reaches by moving the clock.
struct ReplayHarness {
    TempDirectory Dir;
    std::string Path = Dir.File("cap").string();
    FakePlatform Platform;
    std::vector<std::uint32_t> WakesAsked;   // the delays the port asked for
    std::optional<std::uint32_t> WakeAt;     // the tick it wants its wake-up at
    std::optional<ReplayPort> Port;
    std::optional<Session> Terminal;

    ReplayHarness(const std::string& data, const std::optional<std::string>& timing, ReplayPace pace)
    {
        WriteWholeFile(Path, data);
        if (timing)
            WriteWholeFile(Path + ".timing", *timing);
        Port.emplace(Platform, Path, pace, [this](std::uint32_t ms) {
            WakesAsked.push_back(ms);
            WakeAt = Platform.Now + ms;
        });
        Terminal.emplace(Platform, *Port);
        // The window decodes at the port's wake, as it does for a device.
        Port->SetReceiveWake([this] { Terminal->Received(); });
        Terminal->Connect("replay:115200");
    }

    // The clock moved on to ms after the open, each wake-up on the way
    // going off when it is due.
    void RunTo(std::uint32_t ms)
    {
        while (WakeAt && *WakeAt <= ms) {
            Platform.Now = *std::exchange(WakeAt, std::nullopt);
            Port->TimerFired();
        }
        Platform.Now = ms;
    }

    std::string Row(int row) const { return RowText(Terminal->Parts().Screen, row); }
};

// Received at 0.1 s, sent at 0.2 s, received at 1 s and at 1.0005 s.
const std::string Data = "Script started\none\r\nTYPEDtwo\r\nthree";
const std::string Timing = "H 0.000000 START_TIME x\nO 0.100000 5\nI 0.100000 5\nO 0.800000 5\nO 0.000500 5\n";

struct PaceCase {
    double Speed;
    std::uint32_t One, Two, Three;   // when each shows, in ms after the open
};

TEST(ReplayPort, ReceivedBytesComeAtTheirRecordedPaceTimesTheSpeedOnThePlatformsClock)
{
    const PaceCase cases[] = {
        {1, 100, 1000, 1001},   // 1000.5 ms: the first whole millisecond after it
        {2, 50, 500, 501},
        {0.5, 200, 2000, 2001},
        {10, 10, 100, 101},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.Speed));
        ReplayHarness h(Data, Timing, {c.Speed, false});
        ASSERT_TRUE(h.Terminal->State().Connected);
        EXPECT_EQ(h.WakesAsked, std::vector<std::uint32_t>{c.One});
        for (const auto& [at, row, text] : {std::tuple{c.One, 1, "one"}, std::tuple{c.Two, 2, "two"},
                                            std::tuple{c.Three, 3, "three"}}) {
            h.RunTo(at - 1);
            EXPECT_EQ(h.Row(row), "") << at - 1;
            h.RunTo(at);
            EXPECT_EQ(h.Row(row), text) << at;
        }
        EXPECT_TRUE(h.Port->Finished());
        EXPECT_FALSE(h.WakeAt) << "no wake-up once everything has come";
        EXPECT_EQ(h.Row(2), "two") << "what was sent is passed over";
    }
}

TEST(ReplayPort, InstantPlaysEverythingAtOnceAndWhatIsSentGoesNowhere)
{
    std::string big;
    for (int line = 0; line < 3000; ++line)
        big += "line " + std::to_string(line) + "\r\n";
    ReplayHarness h("header\n" + big + "\x05", "O 5.0 " + std::to_string(big.size() + 1) + "\n", {1, true});
    EXPECT_EQ(h.WakesAsked, std::vector<std::uint32_t>{0});
    h.RunTo(0);
    EXPECT_TRUE(h.Port->Finished());
    EXPECT_FALSE(h.Terminal->Parts().Link.HoldsReceived());
    EXPECT_EQ(h.Row(23), "line 2999");
    // The ENQ's answer and a key: written, and taken by nobody.
    h.Terminal->KeyPress('x');
    h.Terminal->Tick();
    EXPECT_EQ(h.Row(24), "");
    EXPECT_EQ(h.Terminal->Parts().Out.Queued(), "");
    EXPECT_EQ(h.Terminal->Parts().Link.LineNotes(), "a replay of " + h.Path + ", at once");
}

TEST(ReplayPort, ABareByteFilePlaysAtOnceAndConnectingAgainPlaysItFromItsStart)
{
    ReplayHarness h("bare\r\n", std::nullopt, {1, false});
    h.RunTo(0);
    EXPECT_EQ(h.Row(1), "bare");
    EXPECT_EQ(h.Row(2), "");
    h.Terminal->Disconnect();
    h.Terminal->Connect("any:9600");
    h.RunTo(0);
    EXPECT_EQ(h.Row(2), "bare");
}

TEST(ReplayPort, ACaptureOfALiveSessionReplaysToTheSameScreenLayerAndList)
{
    TempDirectory dir;
    const std::string path = dir.File("live.cap").string();
    SessionHarness live;
    live.Terminal.StartCapture(path);
    const std::string device[] = {
        "\x1b[2J\x1b[H\x1b[1;33mTitle\x1b[0m \x1b[44;37m blue \x1b[0m\r\n",
        "\x10INK 255 0 255 3\r\x10LINE 10 10 600 200\r\n\x10?\r\x05",   // the size query and ENQ are answered
        "\x1b[99x" "rejected\x10" "BOGUS 1\r\n",
        std::string("every byte: ") + std::string("\x80\xb0\xdb\xfe", 4) + "\r\n\x1b[5;10Hend",
    };
    for (const std::string& bytes : device) {
        live.DeviceSends(bytes);
        live.Terminal.KeyPress('k');
        live.Platform.Advance(40);
    }
    live.QuietTicks(10);
    live.Terminal.StopCapture();
    ASSERT_NE(live.Port.Written.find("640, 288\r"), std::string::npos);

    ReplayHarness h("", std::nullopt, {1, true});
    WriteWholeFile(h.Path, ReadWholeFile(path));
    WriteWholeFile(h.Path + ".timing", ReadWholeFile(path + ".timing"));
    h.Terminal->Disconnect();
    h.Terminal->Connect("again:115200");
    h.RunTo(0);
    EXPECT_EQ(ScreenDifference(live.Terminal.Parts().Screen, h.Terminal->Parts().Screen), "");
    const PixelBitmap& shown = live.Terminal.Parts().Overlay.Pixels();
    const PixelBitmap& replayed = h.Terminal->Parts().Overlay.Pixels();
    EXPECT_TRUE(std::equal(shown.Data(), shown.Data() + shown.Width() * shown.Height(), replayed.Data()));
    EXPECT_EQ(live.Terminal.Parts().Errors.Entries(), h.Terminal->Parts().Errors.Entries());
    EXPECT_EQ(h.Terminal->Parts().Errors.Entries().size(), 2u);
}

} // namespace
