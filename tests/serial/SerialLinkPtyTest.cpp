/*
 * Runs a link over a real Qt serial port against a pseudo-terminal and checks what arrives at both
 * ends, which line settings the terminal ends up with and which messages the platform receives. A
 * test opens the link with Connect or Link.Open, moves data through the fixture's helpers, and
 * then looks at the link, the device and Platform.Messages. Messages accumulates within a test, so
 * exact comparisons depend on how many attempts came before, and loops clear it between rounds.
 * Many failure tests end by connecting again, which shows that the failed attempt left the port
 * usable.
 */
#include "SerialLinkOnPty.h"

#include "support/DeviceName.h"
#include "support/DeviceWithoutAccess.h"
#include "support/LockingProcess.h"
#include "support/NamesPastEighty.h"

#include <grp.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr std::size_t Megabyte = 1 << 20;
// Builds the whole message expected after an unplug, where step is the call being reported. For
// "ReadFile" it gives "Serial I/O error: ReadFile failed", a carriage return, then code 5, which
// is EIO on Linux, with its text and the device path.
std::string FailedUnplugged(const char* step, const PseudoTerminal& device)
{
    return std::string("Serial I/O error: ") + step + " failed\r(5)  Input/output error: " + device.SlavePath();
}

class RoundTrip : public SerialLinkOnPty, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RoundTrip, AMegabyteEachWayArrivesWholeAndInOrder)
{
    const unsigned baud = GetParam();
    Connect(std::to_string(baud));
    const TerminalLine line = Device.Line();
    EXPECT_EQ(line.Speed, baud);
    EXPECT_EQ(line.DataBits, 8);
    EXPECT_FALSE(line.ParityOn);
    EXPECT_FALSE(line.TwoStopBits);
    EXPECT_FALSE(line.HardwareFlow);
    EXPECT_FALSE(line.SoftwareFlow);
    EXPECT_TRUE(line.Raw);

    const std::string data = TestBytes(Megabyte);
    // Comparing inside EXPECT_TRUE rather than with EXPECT_EQ keeps a failure from printing a
    // megabyte of random bytes.
    EXPECT_TRUE(DeviceToLink(data) == data);
    EXPECT_TRUE(LinkToDevice(data, true) == data);
    EXPECT_TRUE(Link.Connected());
    EXPECT_TRUE(Platform.Messages.empty());
}

// 115200 is one of the fixed termios speeds and 250000 is not, so the second case covers a custom
// rate.
INSTANTIATE_TEST_SUITE_P(Rates, RoundTrip, ::testing::Values(115200u, 250000u));

TEST_F(SerialLinkOnPty, WhatTheDeviceCannotTakeAtOnceStaysQueuedAndDrainsWhileReading)
{
    Connect();
    const std::string data = TestBytes(Megabyte);
    Link.SerialWrite(data);
    EXPECT_GT(Port.QueuedOutput(), 0u);   // more than the line holds
    // Passing false leaves the event loop out: the link's own empty reads must be enough to push
    // the rest of the queue to the device.
    EXPECT_TRUE(CollectAtDevice(data.size(), false) == data);
    EXPECT_EQ(Port.QueuedOutput(), 0u);
}

TEST_F(SerialLinkOnPty, SuccessiveWritesKeepTheirOrderBehindAQueue)
{
    Connect();
    const std::string first = TestBytes(Megabyte);
    Link.SerialWrite(first);
    Link.SerialWrite("and then this");
    // The 13 is the length of "and then this". Waiting for the full sum matters, since stopping at
    // the first megabyte would miss the second write.
    EXPECT_TRUE(CollectAtDevice(first.size() + 13, true) == first + "and then this");
}

TEST_F(SerialLinkOnPty, ReadWithNothingWaitingReturnsAndTheLinkStaysOpen)
{
    Connect();
    EXPECT_EQ(Link.SerialReadAvailable(), "");
    EXPECT_TRUE(Link.Connected());
    EXPECT_FALSE(Link.ReadBusy());
    EXPECT_TRUE(Platform.Messages.empty());
}

// GoogleTest finds the friend PrintTo through the argument's type and so prints a case by its name
// instead of dumping its bytes.
struct OpenFaultCase {
    friend void PrintTo(const OpenFaultCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::string PortName;   // empty: the pseudo-terminal
    std::string Baud;
    std::string Message;
};

class OpenFault : public SerialLinkOnPty, public ::testing::WithParamInterface<OpenFaultCase> {};

TEST_P(OpenFault, IsToldAndALaterOpenOfAGoodPortWorks)
{
    const OpenFaultCase& c = GetParam();
    Link.Open(c.PortName.empty() ? Device.SlavePath() : c.PortName, Settings(c.Baud));
    EXPECT_FALSE(Link.Connected());
    // Comparing the whole list also proves that one failed open tells exactly one message, not one
    // for each step that was given up.
    EXPECT_EQ(Platform.Messages, std::vector<std::string>{c.Message});

    // A failed attempt leaves the device free.
    Connect();
    EXPECT_TRUE(DeviceToLink("still works") == "still works");
}

// The codes are Linux's errno values: 2 ENOENT, 25 ENOTTY, 21 EISDIR and 36 ENAMETOOLONG. A name
// without a leading slash is reported under /dev/, while "/dev/null" stays as given. A bad baud
// fails at BuildCommDCB, with neither code nor path. 2147483648 is one more than the largest
// accepted rate, and 4294967296 is 2 to the power of 32, which would turn into 0 if it were cut to
// 32 bits.
INSTANTIATE_TEST_SUITE_P(Cases, OpenFault, ::testing::Values(
    OpenFaultCase{"NoSuchPort", "quillmoor-no-such-port", "115200",
                  "Serial I/O error: CreateFile failed\r(2)  No such file or directory: /dev/quillmoor-no-such-port"},
    OpenFaultCase{"NotASerialDevice", "/dev/null", "115200",
                  "Serial I/O error: CreateFile failed\r(25)  Inappropriate ioctl for device: /dev/null"},
    OpenFaultCase{"AFolder", "/dev", "115200", "Serial I/O error: CreateFile failed\r(21)  Is a directory: /dev"},
    OpenFaultCase{"ANameTooLong", std::string(300, 'n'), "115200",
                  "Serial I/O error: CreateFile failed\r(36)  File name too long: /dev/" + std::string(300, 'n')},
    OpenFaultCase{"BaudLetters", "", "abc", "Serial I/O error: BuildCommDCB failed"},
    OpenFaultCase{"BaudZero", "", "0", "Serial I/O error: BuildCommDCB failed"},
    OpenFaultCase{"BaudNegative", "", "-5", "Serial I/O error: BuildCommDCB failed"},
    OpenFaultCase{"BaudEmpty", "", "", "Serial I/O error: BuildCommDCB failed"},
    OpenFaultCase{"BaudAboveTheLargest", "", "2147483648", "Serial I/O error: BuildCommDCB failed"},
    OpenFaultCase{"BaudAboveThirtyTwoBits", "", "4294967296", "Serial I/O error: BuildCommDCB failed"}),
    [](const ::testing::TestParamInfo<OpenFaultCase>& info) { return std::string(info.param.Name); });

struct LineCase {
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::string Settings;
    bool TwoStopBits;
    bool HardwareFlow;
    bool SoftwareFlow;
    std::string Summary;   // after the port
};

class LineOnPty : public SerialLinkOnPty, public ::testing::WithParamInterface<LineCase> {};

// The kernel keeps a pseudo-terminal at 8 data bits without parity, but the
// stop bits and flow control it keeps as asked; it has no modem lines, and
// the line opens all the same, also when they are asked for.
TEST_P(LineOnPty, TheStopBitsAndFlowControlAskedForAreTheTerminals)
{
    const LineCase& c = GetParam();
    Link.Open(Device.SlavePath(), c.Settings);
    ASSERT_TRUE(Link.Connected()) << (Platform.Messages.empty() ? "" : Platform.Messages.back());
    EXPECT_TRUE(Platform.Messages.empty());
    const TerminalLine line = Device.Line();
    EXPECT_EQ(line.Speed, 57600u);
    EXPECT_EQ(line.DataBits, 8);
    EXPECT_FALSE(line.ParityOn);
    EXPECT_EQ(line.TwoStopBits, c.TwoStopBits);
    EXPECT_EQ(line.HardwareFlow, c.HardwareFlow);
    EXPECT_EQ(line.SoftwareFlow, c.SoftwareFlow);
    EXPECT_EQ(Link.LineSummary(), Device.SlavePath() + " " + c.Summary);
    EXPECT_FALSE(Link.HasModemLines());
    EXPECT_EQ(Link.ModemLinesText(), "no modem lines");
    // The toggle must be refused without harm: the transfers below would fail if the attempt had
    // closed the link or left an error behind on the port.
    EXPECT_FALSE(Link.ToggleModemLine(ModemLine::Dtr));
    EXPECT_TRUE(DeviceToLink("carried") == "carried");
    EXPECT_TRUE(LinkToDevice("on", true) == "on");
    EXPECT_TRUE(Link.Connected());
}

// The summary shows flow control only when it is on, and requests for modem lines leave no trace
// in it: "dtr=off rts=on" still reads "57600 8N1". With "octs=on rts=hs" the rts value belongs to
// hardware flow control, hence "rtscts".
INSTANTIATE_TEST_SUITE_P(Cases, LineOnPty, ::testing::Values(
    LineCase{"Plain", "baud=57600 parity=n data=8 stop=1", false, false, false, "57600 8N1"},
    LineCase{"TwoStopBits", "baud=57600 parity=n data=8 stop=2", true, false, false, "57600 8N2"},
    LineCase{"RtsCts", "baud=57600 parity=n data=8 stop=1 octs=on rts=hs", false, true, false, "57600 8N1 rtscts"},
    LineCase{"XonXoff", "baud=57600 parity=n data=8 stop=2 xon=on", true, false, true, "57600 8N2 xonxoff"},
    LineCase{"ModemLinesAskedFor", "baud=57600 parity=n data=8 stop=1 dtr=off rts=on", false, false, false, "57600 8N1"},
    LineCase{"RtsCtsAndDtr", "baud=57600 parity=n data=8 stop=1 octs=on rts=hs dtr=on", false, true, false,
             "57600 8N1 rtscts"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.Name); });

TEST_F(SerialLinkOnPty, AFrameThePortCannotCarryFailsAtSetCommStateSayingWhy)
{
    // The kernel keeps a pseudo-terminal at 8 bits without parity.
    const struct {
        // Asked is spliced between the baud and the stop bits. Kept closes the message and names
        // just the settings in which the device differs from the request: "parity=o data=7"
        // differs in both, so both are named.
        std::string Asked;
        std::string Kept;
    } frames[] = {
        {"parity=e data=8", "no parity"},
        {"parity=n data=7", "8 data bits"},
        {"parity=o data=7", "8 data bits and no parity"},
    };
    for (const auto& frame : frames) {
        Link.Open(Device.SlavePath(), "baud=9600 " + frame.Asked + " stop=1");
        EXPECT_FALSE(Link.Connected()) << frame.Asked;
        // This has to be an ASSERT, because back() on an empty list is undefined. The clear at the
        // end of the round keeps the expected count at one for each frame.
        ASSERT_EQ(Platform.Messages.size(), 1u) << frame.Asked;
        EXPECT_EQ(Platform.Messages.back(), "Serial I/O error: SetCommState failed\r(22)  Invalid argument: " +
                                                Device.SlavePath() + ": the device keeps " + frame.Kept) << frame.Asked;
        Platform.Messages.clear();
    }
    Connect();
    EXPECT_TRUE(DeviceToLink("still works") == "still works");
}

TEST_F(SerialLinkOnPty, ThePortTakesTheLargestBaud)
{
    // 2147483647 is the largest 32-bit signed integer; one more is refused in the
    // BaudAboveTheLargest case.
    Connect("2147483647");
    EXPECT_EQ(Device.Line().Speed, 2147483647u);
}

// A device no group may use gets no advice to join one.
TEST_F(SerialLinkOnPty, APortThatMayNotBeOpenedSaysSo)
{
    {
        // The inner block ends the life of denied before the Connect below, which needs the device
        // to be open to the test again.
        const DeviceWithoutAccess denied(Device.SlavePath());
        ASSERT_TRUE(denied.Denied());
        Link.Open(Device.SlavePath(), Settings("115200"));
    }
    EXPECT_FALSE(Link.Connected());
    EXPECT_EQ(Platform.Messages,
              std::vector<std::string>{"Serial I/O error: CreateFile failed\r(13)  Permission denied: " + Device.SlavePath()});
    Connect();
}

// The device's own group is named, whichever it is.
TEST_F(SerialLinkOnPty, APortItsGroupMayUseNamesThatGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can put a device in a group this test is outside of";
    for (const char* name : {"dialout", "uucp"}) {
        const group* entry = ::getgrnam(name);
        ASSERT_NE(entry, nullptr) << name;
        {
            // getgrnam returns storage that a later lookup may overwrite, so the group number is
            // taken from entry at once and the expected message is built from name instead.
            const DeviceWithoutAccess denied(Device.SlavePath(), entry->gr_gid);
            ASSERT_TRUE(denied.Denied());
            Link.Open(Device.SlavePath(), Settings("115200"));
        }
        EXPECT_EQ(Platform.Messages,
                  std::vector<std::string>{"Serial I/O error: CreateFile failed\r(13)  Permission denied: " +
                                           Device.SlavePath() + "\rThe device belongs to the group " + name +
                                           ": sudo usermod -aG " + name + " $USER, then log out and back in."});
        Platform.Messages.clear();
    }
    Connect();
}

// Code 16 is EBUSY, but the text is the link's own wording rather than the system's "Device or
// resource busy". The path is the name the caller opened, which may be a symlink.
std::string HeldElsewhere(const std::string& path)
{
    return "Serial I/O error: CreateFile failed\r(16)  in use by another program: " + path;
}

// Another link of this process, with a port of its own.
struct OtherLink {
    // Link refers to Port and Platform, so it is declared last: it is built after them and
    // destroyed before them.
    FakePlatform Platform;
    QtSerialPort Port;
    ShowingLink Link{Port, Platform};

    void Open(const std::string& path) { Link.Open(path, "baud=115200 parity=n data=8 stop=1"); }
};

// Who holds the device before the link tries it. The tests may run as root,
// whom the terminal's exclusive mode does not stop: the flock holds for all.
enum class Holder { LinkBySamePath, LinkThroughASymlink, ProcessWithAnFlock };

struct HolderCase {
    friend void PrintTo(const HolderCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    Holder Who;
};

class HeldPort : public SerialLinkOnPty, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(HeldPort, IsRefusedSayingWhyUntilItsHolderLetsGo)
{
    DeviceName symlink;
    symlink.PointAt(Device.SlavePath());
    // Just one of the two is filled, according to the case. Being optional, the holder can be
    // dropped in the middle of the test, which is how it lets go of the device.
    std::optional<OtherLink> link;
    std::optional<LockingProcess> process;
    switch (GetParam().Who) {
    case Holder::LinkBySamePath:
        link.emplace().Open(Device.SlavePath());
        break;
    case Holder::LinkThroughASymlink:
        link.emplace().Open(symlink.Path().string());
        break;
    case Holder::ProcessWithAnFlock:
        process.emplace(Device.SlavePath());
        ASSERT_TRUE(process->Holds());
        break;
    }
    // Without a holder that really has the device, the refusal below would prove nothing. The
    // process case has already checked this in the switch.
    ASSERT_TRUE(!link || link->Link.Connected());

    Link.Open(Device.SlavePath(), Settings("115200"));
    EXPECT_FALSE(Link.Connected());
    EXPECT_EQ(Platform.Messages, std::vector<std::string>{HeldElsewhere(Device.SlavePath())});
    if (link) {
        // The refused attempt must not disturb the holder, neither closing its link nor sending it
        // a message.
        EXPECT_TRUE(link->Link.Connected());
        EXPECT_TRUE(link->Platform.Messages.empty());
    }

    // Resetting the one that was never filled does nothing, so both lines serve all three cases.
    link.reset();
    process.reset();
    Connect();
    EXPECT_TRUE(DeviceToLink("free again") == "free again");
}

INSTANTIATE_TEST_SUITE_P(Holders, HeldPort, ::testing::Values(
    HolderCase{"LinkBySamePath", Holder::LinkBySamePath},
    HolderCase{"LinkThroughASymlink", Holder::LinkThroughASymlink},
    HolderCase{"ProcessWithAnFlock", Holder::ProcessWithAnFlock}),
    [](const ::testing::TestParamInfo<HolderCase>& info) { return std::string(info.param.Name); });

TEST_F(SerialLinkOnPty, WhileConnectedOtherProgramsCannotLockThePortUnderAnyName)
{
    DeviceName symlink;
    symlink.PointAt(Device.SlavePath());
    Connect();
    // The temporary lives until the end of the statement, so each process is gone before the next
    // one tries. Otherwise one attempt could block another and hide what the link itself holds.
    EXPECT_FALSE(LockingProcess(Device.SlavePath()).Holds());
    EXPECT_FALSE(LockingProcess(symlink.Path().string()).Holds());
    OtherLink other;
    other.Open(symlink.Path().string());
    EXPECT_FALSE(other.Link.Connected());
    EXPECT_EQ(other.Platform.Messages, std::vector<std::string>{HeldElsewhere(symlink.Path().string())});

    Link.SerialClose();
    // The lock is tried through the symlink although the link opened the device by its own path,
    // so closing must free the device itself, not just one name for it.
    EXPECT_TRUE(LockingProcess(symlink.Path().string()).Holds());
}

// Names of 80 and 81 characters, the shorter naming another device: the
// longer one opens its own device or none, never the other.
TEST_F(SerialLinkOnPty, ANameIsNeverCut)
{
    const NamesPastEighty names;
    const std::string& eightyOne = names.EightyOne;
    Link.Open(eightyOne, Settings("115200"));
    EXPECT_FALSE(Link.Connected());
    // The long name does not exist yet, so the open must fail with its full 81 characters in the
    // message. A name cut to 80 would reach the other device instead.
    EXPECT_EQ(Platform.Messages, std::vector<std::string>{
        "Serial I/O error: CreateFile failed\r(2)  No such file or directory: " + eightyOne});

    std::filesystem::create_symlink(Device.SlavePath(), eightyOne);
    Link.Open(eightyOne, Settings("115200"));
    ASSERT_TRUE(Link.Connected());
    EXPECT_TRUE(DeviceToLink("the named one") == "the named one");
    // The single message is still the one from the first attempt; the successful open adds none.
    EXPECT_EQ(Platform.Messages.size(), 1u);
}

TEST_F(SerialLinkOnPty, UnpluggingEndsTheReadAndClosesTheLinkOnce)
{
    Connect();
    EXPECT_TRUE(DeviceToLink("before") == "before");
    Device.Unplug();
    // The read itself meets the error: it returns empty, closes the link and sends the message, so
    // the checks below need no event loop.
    EXPECT_EQ(Link.SerialReadAvailable(), "");
    EXPECT_FALSE(Link.Connected());
    EXPECT_FALSE(Link.ReadBusy());
    EXPECT_EQ(Platform.Messages, std::vector<std::string>{FailedUnplugged("ReadFile", Device)});

    // The closed port no longer stirs the event loop, and later ticks do nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(Link.SerialReadAvailable(), "");
    Link.SerialWrite("after");
    EXPECT_EQ(Platform.Messages.size(), 1u);

    // The same Link and Port must be able to open a different device after the loss, without being
    // built anew.
    PseudoTerminal replacement;
    Link.Open(replacement.SlavePath(), Settings("115200"));
    EXPECT_TRUE(Link.Connected());
}

TEST_F(SerialLinkOnPty, UnpluggingIsToldByTheNextWrite)
{
    Connect();
    Device.Unplug();
    Link.SerialWrite("hello");
    EXPECT_FALSE(Link.Connected());
    EXPECT_FALSE(Link.WriteBusy());
    EXPECT_EQ(Platform.Messages, std::vector<std::string>{FailedUnplugged("WriteFile", Device)});
}

TEST_F(SerialLinkOnPty, UnpluggingWithAWriteQueuedIsToldByTheNextWrite)
{
    Connect();
    Link.SerialWrite(TestBytes(Megabyte));
    ASSERT_GT(Port.QueuedOutput(), 0u);
    Device.Unplug();
    // Lets the port run into the failure on its queued output first. Even then the link must
    // report it at the next write, once and as a WriteFile failure.
    QCoreApplication::processEvents();
    Link.SerialWrite("more");
    EXPECT_FALSE(Link.Connected());
    EXPECT_EQ(Platform.Messages, std::vector<std::string>{FailedUnplugged("WriteFile", Device)});
}

TEST_F(SerialLinkOnPty, ABreakWhileConnectedTellsNothingAndTheLineCarriesOn)
{
    Connect();
    Link.SerialSetBreak();
    Link.SerialClearBreak();
    EXPECT_TRUE(Link.Connected());
    EXPECT_TRUE(Platform.Messages.empty());
    EXPECT_TRUE(DeviceToLink("after the break") == "after the break");
    EXPECT_TRUE(LinkToDevice("and back", true) == "and back");
}

TEST_F(SerialLinkOnPty, CloseTwiceClosesOnceAndFreesThePort)
{
    Connect();
    Link.SerialClose();
    // The second close finds the link already closed and must neither fail nor send a message.
    Link.SerialClose();
    EXPECT_FALSE(Link.Connected());
    EXPECT_TRUE(Platform.Messages.empty());
    Connect();
}

// Runs action. Should it not have returned after `bound`, the device starts
// reading, which frees a close that waits for it, and the result is false.
bool ReturnsWhileTheDeviceStopsReading(PseudoTerminal& device, const std::function<void()>& action,
                                       std::chrono::seconds bound)
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool waited = false;
    // The watchdog touches only the device's end, while action runs on the calling thread, where
    // the Qt port was made. In the good case action finishes within bound, done is set and the
    // thread leaves without reading anything.
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        // The predicate covers an action that finishes before the thread starts to wait: done is
        // then already true and no notification is needed. It also ignores spurious wakeups.
        if (finished.wait_for(lock, bound, [&] { return done; }))
            return;
        waited = true;
        while (!done) {
            // The mutex is released during the read so that the caller can set done; done is
            // looked at again only with the lock held.
            lock.unlock();
            device.Receive(10ms);
            lock.lock();
        }
    });
    action();
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    // Joining comes before waited is read, so the thread can no longer write it and device is no
    // longer in use when the function returns.
    watchdog.join();
    return !waited;
}

TEST_F(SerialLinkOnPty, CloseDoesNotWaitForADeviceThatStoppedReading)
{
    Connect();
    Link.SerialWrite(TestBytes(Megabyte));
    // With an empty queue the close would have nothing to wait for and the test would pass without
    // testing anything.
    ASSERT_GT(Port.QueuedOutput(), 0u);
    EXPECT_TRUE(ReturnsWhileTheDeviceStopsReading(Device, [&] { Link.SerialClose(); }, 10s));
    EXPECT_FALSE(Link.Connected());
    // Connecting again shows that a close which gave up on undelivered output still released the
    // device.
    Connect();
}

} // namespace
