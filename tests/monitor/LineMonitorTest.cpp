/*
 * Checks that a monitor hung on a serial link's tap records the traffic passing through the link.
 * A fixture joins a fake port, a fake clock, the link and the monitor, so bytes pushed into the
 * port reach the record once the link reads them. Time moves only when a test sets it, which makes
 * the expected stamps exact.
 */
#include "monitor/LineMonitor.h"
#include "serial/SerialLink.h"
#include "support/FakePlatform.h"
#include "support/FakeSerialPort.h"

#include <gtest/gtest.h>

namespace {

// Declaration order matters: the link is built on the port and platform, and the monitor on the
// link's tap.
struct MonitoredLink {
    FakeSerialPort Port;
    FakePlatform Platform;
    SerialLink Link{Port, Platform};
    LineMonitor Monitor{Link.Tap(), Platform};
    int Changes = 0;

    MonitoredLink() { Monitor.OnChange([this] { ++Changes; }); }
    void Open() { Link.SerialOpen("ttyUSB0", "baud=115200 parity=n data=8 stop=1"); }
    void DeviceSends(std::string bytes)
    {
        Port.Incoming.push_back(std::move(bytes));
        // Reads until the link returns nothing, so the whole piece has gone past the tap before
        // the caller checks the record.
        while (!Link.SerialReadAvailable().empty()) {
        }
    }
};

TEST(LineMonitor, RecordsBothWaysFromItsStartTimedFromTheLinesOpen)
{
    MonitoredLink h;
    h.Platform.Now = 1000;
    h.Open();
    h.Platform.Advance(500);
    h.DeviceSends("before");   // not yet watched
    EXPECT_FALSE(h.Monitor.Running());
    h.Platform.Advance(250);
    h.Monitor.Start();
    EXPECT_TRUE(h.Link.Tap().Watched());
    h.Platform.Advance(10);
    h.DeviceSends("hello");
    h.Link.SerialWrite("k");
    h.Platform.WallStart.OffsetMinutes = 60;
    h.Platform.Advance(1);
    h.Link.SerialWrite("\r");
    const MonitorRecord& record = h.Monitor.Record();
    ASSERT_EQ(record.ChunkCount(), 3u);
    EXPECT_EQ(record.BytesBetween(0, 100), "hellok\r");
    EXPECT_EQ(record.Chunk(0).Direction, LineDirection::Received);
    // Open at 1000, then 500 + 250 + 10 ms gives 1760, so 760 since the open.
    EXPECT_EQ(record.Chunk(0).SinceOpenMs, 760u);
    EXPECT_EQ(record.Chunk(0).Wall, (WallTime{h.Platform.WallStart.UnixMs + 1760, 0}));
    EXPECT_EQ(record.Chunk(1).Direction, LineDirection::Sent);
    EXPECT_EQ(record.Chunk(2).SinceOpenMs, 761u);
    EXPECT_EQ(record.Chunk(2).Wall, (WallTime{h.Platform.WallStart.UnixMs + 1761, 60}));
    EXPECT_EQ(h.Changes, 3);

    // A reopened line times from its new open.
    h.Link.SerialClose();
    h.Platform.Advance(5000);
    h.Open();
    h.Platform.Advance(20);
    h.DeviceSends("again");
    EXPECT_EQ(h.Monitor.Record().Last().SinceOpenMs, 20u);
}

TEST(LineMonitor, StoppedItNeitherWatchesNorHoldsAndEachStartBeginsAfresh)
{
    MonitoredLink h;
    h.Open();
    h.Monitor.Start();
    h.DeviceSends("first");
    h.Monitor.Stop();
    EXPECT_FALSE(h.Monitor.Running());
    EXPECT_FALSE(h.Link.Tap().Watched());
    h.DeviceSends("unseen");
    // Only "first" was counted; stopping and the unwatched read add no change.
    EXPECT_EQ(h.Changes, 1);
    h.Monitor.Start();
    h.DeviceSends("second");
    EXPECT_EQ(h.Monitor.Record().BytesBetween(0, 100), "second");
    // Bytes of the earlier run are discarded by the new start, not counted as dropped.
    EXPECT_EQ(h.Monitor.Record().Dropped(), 0u);
}

TEST(LineMonitor, ATapNoLinkOpenedTimesFromTheStart)
{
    FakePlatform platform;
    LineTap tap;
    LineMonitor monitor(tap, platform);
    platform.Now = 300;
    monitor.Start();
    platform.Now = 345;
    tap.Received("x", platform.Now);
    // With no open to count from, the start at 300 is the origin: 345 - 300 = 45.
    EXPECT_EQ(monitor.Record().Chunk(0).SinceOpenMs, 45u);
}

} // namespace
