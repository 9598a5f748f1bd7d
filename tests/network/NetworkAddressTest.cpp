// Network addresses where a port is named: what they name, and what is
// wrong with those that are malformed.

#include "network/NetworkAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr NetworkProtocol Raw = NetworkProtocol::RawTcp;
constexpr NetworkProtocol Telnet = NetworkProtocol::Rfc2217;

TEST(NetworkAddress, NamesAHostAndAPort)
{
    // Brackets are taken off an IPv6 host while a zone such as %eth0 stays. The scheme may be in
    // capitals, and the host keeps the case it was written in. Leading zeros do not count, so 0080
    // is port 80, and both ends of the range, 1 and 65535, are accepted.
    const struct {
        const char* Name;
        NetworkAddress Address;
    } cases[] = {
        {"tcp://lab-pi:4000", {Raw, "lab-pi", 4000}},
        {"rfc2217://lab-pi.example.org:3000", {Telnet, "lab-pi.example.org", 3000}},
        {"tcp://192.168.4.1:23", {Raw, "192.168.4.1", 23}},
        {"tcp://[::1]:4000", {Raw, "::1", 4000}},
        {"rfc2217://[fe80::1%eth0]:2217", {Telnet, "fe80::1%eth0", 2217}},
        {"TCP://Lab-Pi:1", {Raw, "Lab-Pi", 1}},
        {"RFC2217://localhost:65535", {Telnet, "localhost", 65535}},
        {"tcp://h:0080", {Raw, "h", 80}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(IsNetworkAddress(c.Name)) << c.Name;
        EXPECT_EQ(ParseNetworkAddress(c.Name), c.Address) << c.Name;
        EXPECT_EQ(NetworkAddressFault(c.Name), "") << c.Name;
    }
}

TEST(NetworkAddress, AMalformedOneSaysWhatIsWrong)
{
    const struct {
        const char* Name;
        const char* Fault;
    } cases[] = {
        // "tcp://host:4000:8N1" with the baud forgotten: 4000 is read as the baud.
        {"tcp://host", "no port number"},
        {"tcp://host:", "no port number"},
        {"tcp://", "no host"},
        {"tcp://:4000", "no host"},
        {"rfc2217://[]:4000", "no host"},
        {"tcp://host:0", "a port number that is not 1 to 65535"},
        {"tcp://host:65536", "a port number that is not 1 to 65535"},
        {"tcp://host:99999999999999999999", "a port number that is not 1 to 65535"},
        {"tcp://host:40a0", "a port number that is not 1 to 65535"},
        {"tcp://host:4000:9600", "a port number that is not 1 to 65535"},
        {"tcp://host:-1", "a port number that is not 1 to 65535"},
        {"tcp://host: 4000", "a port number that is not 1 to 65535"},
        {"tcp://[::1:4000", "no ] after the IPv6 address"},
        {"tcp://[::1]4000", "text after the ] of the IPv6 address"},
        {"tcp://[::1]", "no port number"},
        {"tcp://::1:4000", "an IPv6 address without brackets, as in [::1]"},
        {"tcp://fe80::1:4000", "an IPv6 address without brackets, as in [::1]"},
        {"tcp://lab pi:4000", "a host that is not a name or an address"},
        {"tcp://user@lab-pi:4000", "a host that is not a name or an address"},
        {"tcp://lab-pi/x:4000", "a host that is not a name or an address"},
        {"tcp://[lab/pi]:4000", "a host that is not a name or an address"},
    };
    for (const auto& c : cases) {
        // The scheme alone makes a name a network address. A malformed one is thus still
        // recognised, and its user hears of the fault instead of a device that does not exist.
        EXPECT_TRUE(IsNetworkAddress(c.Name)) << c.Name;
        EXPECT_FALSE(ParseNetworkAddress(c.Name).has_value()) << c.Name;
        EXPECT_EQ(NetworkAddressFault(c.Name), c.Fault) << c.Name;
    }
}

TEST(NetworkAddress, OtherNamesAreDevices)
{
    // A near miss of the scheme, such as a lost slash or colon or a leading space, makes a device
    // name and not a malformed address.
    for (const char* name : {"ttyUSB0", "/dev/ttyUSB0", "tcp:/host:4000", "tcp//host:4000", "udp://host:4000",
                             "telnet://host:23", " tcp://host:4000", "/dev/serial/by-path/pci-0000:00:14.0", ""}) {
        EXPECT_FALSE(IsNetworkAddress(name)) << name;
        EXPECT_FALSE(ParseNetworkAddress(name).has_value()) << name;
        // An empty fault does not prove a good address, since names that are no address at all
        // give it too.
        EXPECT_EQ(NetworkAddressFault(name), "") << name;
    }
}

} // namespace
