/*
 * Recognises network addresses by their scheme and splits the rest into host and port. Both the
 * parsed address and the words for a fault come from the same Read, so the two public functions
 * cannot disagree about a name. Read finds the scheme and passes the remainder to ReadHostAndPort,
 * which stops at the first fault it meets. No name is looked up and no connection is made.
 */
#include "network/NetworkAddress.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, NetworkProtocol>, 2> Schemes{{
    {"tcp://", NetworkProtocol::RawTcp},
    {"rfc2217://", NetworkProtocol::Rfc2217},
}};

constexpr std::uint32_t HighestPort = 65535;

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    // The length test has to come first, since std::equal reads as many characters of text as the
    // prefix holds.
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // The casts keep bytes above 0x7f from reaching std::tolower as negative numbers,
               // which is undefined.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// What no host, bracketed or not, holds: it would end the host early or
// mean something else in an address.
bool ForbiddenInHost(char ch)
{
    const auto byte = static_cast<unsigned char>(ch);
    return byte <= ' ' || byte == 0x7f || ch == '/' || ch == '@' || ch == '[' || ch == ']' || ch == '?' || ch == '#';
}

// "::1:4000", "fe80::1:4000": hexadecimal digits and more than one colon.
bool LooksLikeBareIpv6(std::string_view hostAndPort)
{
    const bool hexAndColons = std::all_of(hostAndPort.begin(), hostAndPort.end(), [](char ch) {
        return std::isxdigit(static_cast<unsigned char>(ch)) || ch == ':' || ch == '.';
    });
    return hexAndColons && std::count(hostAndPort.begin(), hostAndPort.end(), ':') > 1;
}

// Holds an address or a fault, or neither when the name has no scheme. Fault is a view that
// outlives the call because the words are string literals.
struct Reading {
    std::optional<NetworkAddress> Address;
    std::string_view Fault;
};

Reading Fault(std::string_view words)
{
    return {std::nullopt, words};
}

// HOST:PORT after the scheme.
Reading ReadHostAndPort(std::string_view rest, NetworkProtocol protocol)
{
    std::string_view host;
    std::string_view afterHost;
    if (rest.starts_with('[')) {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos)
            return Fault("no ] after the IPv6 address");
        host = rest.substr(1, close - 1);
        afterHost = rest.substr(close + 1);
        if (host.empty())
            return Fault("no host");
        if (!afterHost.empty() && !afterHost.starts_with(':'))
            return Fault("text after the ] of the IPv6 address");
    } else {
        const std::size_t colon = rest.find(':');
        // Tested before the host is split off: the first colon of "::1:4000" would leave an empty
        // host and the less helpful "no host".
        if (LooksLikeBareIpv6(rest))
            return Fault("an IPv6 address without brackets, as in [::1]");
        host = rest.substr(0, colon);
        afterHost = colon == std::string_view::npos ? std::string_view() : rest.substr(colon);
        if (host.empty())
            return Fault("no host");
    }
    if (std::any_of(host.begin(), host.end(), ForbiddenInHost))
        return Fault("a host that is not a name or an address");
    // Covers both a missing colon and a colon with nothing after it.
    if (afterHost.size() <= 1)
        return Fault("no port number");
    const std::string_view digits = afterHost.substr(1);
    std::uint32_t port = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // Parsing stops at the first character that is not a digit, so "80x" is caught by the end
    // test. 70000 fits the 32-bit number and is caught by the limit, while a number too large even
    // for that sets the error.
    if (error != std::errc() || end != digits.data() + digits.size() || port == 0 || port > HighestPort)
        return Fault("a port number that is not 1 to 65535");
    return {NetworkAddress{protocol, std::string(host), static_cast<std::uint16_t>(port)}, {}};
}

Reading Read(std::string_view name)
{
    for (const auto& [scheme, protocol] : Schemes) {
        if (StartsWithIgnoringCase(name, scheme))
            return ReadHostAndPort(name.substr(scheme.size()), protocol);
    }
    return {};
}

} // namespace

bool IsNetworkAddress(std::string_view name)
{
    return std::any_of(Schemes.begin(), Schemes.end(),
                       [name](const auto& scheme) { return StartsWithIgnoringCase(name, scheme.first); });
}

std::optional<NetworkAddress> ParseNetworkAddress(std::string_view name)
{
    return Read(name).Address;
}

std::string_view NetworkAddressFault(std::string_view name)
{
    return Read(name).Fault;
}
