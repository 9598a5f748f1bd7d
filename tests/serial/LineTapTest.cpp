/*
 * Follows bytes from a fake port through SerialLink to the observers attached to its LineTap. An
 * observer is told of what the port delivered and of what it accepted, with the platform's tick at
 * that moment. The tap also keeps the tick of the last successful open. Observers may attach and
 * detach while they are being told, and the last test fixes who hears what then.
 */
#include "serial/LineTap.h"
#include "serial/SerialLink.h"
#include "support/FakePlatform.h"
#include "support/FakeSerialPort.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace {

// What an observer was told, one line an event: "R 5 bytes" or "S 7 bytes".
struct RecordingObserver : LineObserver {
    std::vector<std::string> Heard;
    // Called from inside the notification, which lets a test change the list of observers while
    // the tap is going through it.
    std::function<void()> WhileTold;

    void Received(std::string_view bytes, std::uint32_t tick) override { Note('R', bytes, tick); }
    void Sent(std::string_view bytes, std::uint32_t tick) override { Note('S', bytes, tick); }

private:
    void Note(char kind, std::string_view bytes, std::uint32_t tick)
    {
        // Noted before WhileTold runs, so the event counts even when the observer detaches itself
        // in that call.
        Heard.push_back(std::string(1, kind) + " " + std::to_string(tick) + " " + std::string(bytes));
        // Most observers set no function, and calling an empty std::function throws.
        if (WhileTold)
            WhileTold();
    }
};

struct TappedLink {
    // Port and Platform stand before Link because members are built in this order and Link is
    // handed both.
    FakeSerialPort Port;
    FakePlatform Platform;
    SerialLink Link{Port, Platform};

    TappedLink() { Link.SerialOpen("ttyUSB0", "baud=115200 parity=n data=8 stop=1"); }
    void Read()
    {
        // Reads until an empty result says that nothing is left, so each delivery waiting in the
        // port is taken.
        while (!Link.SerialReadAvailable().empty()) {
        }
    }
};

TEST(LineTap, EveryWatcherHearsEachReadAsThePortDeliveredItAndEachWriteItTookWithTheTick)
{
    TappedLink h;
    RecordingObserver first;
    RecordingObserver second;
    h.Link.Tap().Attach(first);
    h.Link.Tap().Attach(second);
    h.Link.Tap().Attach(first);   // once is enough

    h.Platform.Now = 7;
    // Two deliveries stay two events; they are not joined into "hello".
    h.Port.Incoming = {"he", "llo"};
    h.Read();
    // A reader that puts bytes back and reads them again is no second delivery.
    h.Link.SerialUnread(2);
    h.Read();
    // Above the largest signed 32-bit number, so a tick treated as signed on the way would come
    // out negative.
    h.Platform.Now = 4000000000u;
    h.Link.SerialWrite("\x06");
    h.Port.Failures[PortStep::Write] = PortStatus::SystemFailure(EIO);
    h.Link.SerialWrite("lost");   // the port refused it: nothing crossed
    h.Link.SerialWrite("closed");

    // There is no second "lo" after the unread, and neither of the last two writes appears.
    const std::vector<std::string> heard{"R 7 he", "R 7 llo", "S 4000000000 \x06"};
    EXPECT_EQ(first.Heard, heard);
    EXPECT_EQ(second.Heard, heard);
}

TEST(LineTap, KnowsWhenTheLineLastOpenedAndNotWhenAnOpenFailed)
{
    FakeSerialPort port;
    FakePlatform platform;
    SerialLink link(port, platform);
    // No value at all before the first open, since 0 would be a valid tick.
    EXPECT_EQ(link.Tap().LastOpened(), std::nullopt);
    platform.Now = 120;
    link.SerialOpen("ttyUSB0", "baud=115200 parity=n data=8 stop=1");
    EXPECT_EQ(link.Tap().LastOpened(), 120u);
    link.SerialClose();
    platform.Now = 900;
    // The port opens but refuses its settings. That counts as a failed open, so 120 stays and 900
    // is not taken.
    port.Failures[PortStep::ApplySettings] = PortStatus::SystemFailure(EINVAL);
    link.SerialOpen("ttyUSB0", "baud=115200 parity=n data=8 stop=1");
    EXPECT_EQ(link.Tap().LastOpened(), 120u);
    // An open that ends later opened when it ended.
    port.Failures.clear();
    port.Failures[PortStep::Open] = PortStatus::InProgress();
    // Starts at tick 900 and is left pending; ContinueOpen finishes it at 1500, and that is the
    // tick kept.
    link.SerialOpen("ttyUSB0", "baud=115200 parity=n data=8 stop=1");
    platform.Now = 1500;
    port.Progress = PortStatus::Success();
    link.ContinueOpen();
    ASSERT_TRUE(link.Connected());
    EXPECT_EQ(link.Tap().LastOpened(), 1500u);
}

TEST(LineTap, AWatcherMayLeaveOrComeWhileTheWatchersAreToldAndNobodyIsSkippedOrToldTwice)
{
    TappedLink h;
    RecordingObserver leaving;
    RecordingObserver left;
    RecordingObserver staying;
    RecordingObserver coming;
    LineTap& tap = h.Link.Tap();
    // The order matters: the one that leaves is told first, with the other two still to come.
    for (RecordingObserver* observer : {&leaving, &left, &staying})
        tap.Attach(*observer);
    // The first goes, and takes the second with it, from inside its own call.
    leaving.WhileTold = [&] {
        // Both entries go while the tap is at the first. A walk that simply moved on by position
        // could then pass over staying.
        tap.Detach(leaving);
        tap.Detach(left);
        // Joins too late for "one" and hears "two" as its first event.
        tap.Attach(coming);
    };

    h.Port.Incoming = {"one"};
    h.Read();
    h.Port.Incoming = {"two"};
    h.Read();

    EXPECT_EQ(leaving.Heard, std::vector<std::string>{"R 0 one"});
    EXPECT_TRUE(left.Heard.empty());
    EXPECT_EQ(staying.Heard, (std::vector<std::string>{"R 0 one", "R 0 two"}));
    EXPECT_EQ(coming.Heard, std::vector<std::string>{"R 0 two"});
    // The other two left during the first read, so once these are gone nobody is watching.
    tap.Detach(staying);
    tap.Detach(coming);
    EXPECT_FALSE(tap.Watched());
}

} // namespace
