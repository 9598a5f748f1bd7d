#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A board on the network, named where a port is named: "tcp://HOST:PORT" for
// a raw TCP bridge (bytes as they are) or "rfc2217://HOST:PORT" for a Telnet
// COM-PORT-OPTION server (ser2net). The scheme is read without regard to
// case. HOST is a name, an IPv4 address or an IPv6 address in brackets
// ("[::1]"), PORT a number from 1 to 65535.
enum class NetworkProtocol : std::uint8_t { RawTcp, Rfc2217 };

struct NetworkAddress {
    NetworkProtocol Protocol = NetworkProtocol::RawTcp;
    std::string Host;   // without the brackets of an IPv6 address
    std::uint16_t Port = 0;

    bool operator==(const NetworkAddress&) const = default;
};

// Whether name begins with one of the schemes: then it names a network
// address, sound or not, and never a device.
bool IsNetworkAddress(std::string_view name);

// The address name writes, or nothing when it is not one or is malformed.
std::optional<NetworkAddress> ParseNetworkAddress(std::string_view name);

// What is wrong with a name that begins with a scheme, in a few words
// ("no port number"); empty for a sound address and for a name without a
// scheme.
std::string_view NetworkAddressFault(std::string_view name);
