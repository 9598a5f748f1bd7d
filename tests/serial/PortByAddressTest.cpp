// The one port the link keeps: a network address opens the network port,
// every other name the local one, and what follows goes to the port opened.

#include "serial/PortByAddress.h"
#include "serial/SerialLink.h"
#include "support/FakePlatform.h"
#include "support/FakeSerialPort.h"

#include <gtest/gtest.h>

namespace {

// Members are built in the order they are declared: the two fakes come before the PortByAddress
// made from them, and that before the link. Keep this order when adding a member.
struct TwoPorts {
    FakeSerialPort Local;
    FakeSerialPort Network;
    PortByAddress Port{Local, Network};
    FakePlatform Platform;
    SerialLink Link{Port, Platform};
};

TEST(PortByAddress, TheNameChoosesThePortAndTheLineStaysOnIt)
{
    const struct {
        const char* Name;
        bool OnNetwork;
    } cases[] = {
        {"ttyUSB0", false},
        {"/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0", false},
        {"tcp://lab-pi:4000", true},
        {"RFC2217://lab-pi:3000", true},
    };
    for (const auto& c : cases) {
        // Fresh ports for each row, so that the calls recorded for one name cannot count for the
        // next.
        TwoPorts p;
        p.Network.Notes = "raw TCP";
        p.Link.SerialOpen(c.Name, "baud=115200");
        ASSERT_TRUE(p.Link.Connected()) << c.Name;
        p.Link.SerialWrite("k");
        p.Link.SerialSetBreak();
        FakeSerialPort& used = c.OnNetwork ? p.Network : p.Local;
        FakeSerialPort& unused = c.OnNetwork ? p.Local : p.Network;
        EXPECT_EQ(used.Written, "k") << c.Name;
        EXPECT_EQ(used.Breaks, std::vector<bool>{true}) << c.Name;
        EXPECT_EQ(p.Link.LineNotes(), c.OnNetwork ? "raw TCP" : "") << c.Name;
        EXPECT_TRUE(p.Link.PortPresent(c.Name)) << c.Name;
        p.Link.SerialClose();
        EXPECT_EQ(used.CallsOf(PortStep::Close), 1) << c.Name;
        // The other port must have recorded no step at all, not even a close, across the whole
        // life of the line.
        EXPECT_TRUE(unused.Sequence.empty()) << c.Name;
    }
}

TEST(PortByAddress, EitherPortWakesTheWindow)
{
    TwoPorts p;
    int wakes = 0;
    p.Port.SetReceiveWake([&] { ++wakes; });
    p.Local.Wake();
    p.Network.Wake();
    EXPECT_EQ(wakes, 2);
    // An empty function must replace the wake on both ports, which the fakes show by their Wake
    // testing false.
    p.Port.SetReceiveWake({});
    EXPECT_FALSE(p.Local.Wake);
    EXPECT_FALSE(p.Network.Wake);
}

} // namespace
