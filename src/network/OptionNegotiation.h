#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

// Whose side of an option a negotiation is about: the server's (it WILL, the
// client DOes) or the client's own (it WILL, the server DOes).
enum class OptionSide : std::uint8_t { Server, Client };

// The option negotiation of one connection, by the Q method of RFC 1143, so
// that no exchange can loop: an answer goes out only when a side's state
// changes, never for a request that repeats the state it is in. The client
// wants BINARY and SUPPRESS-GO-AHEAD both ways and COM-PORT-OPTION on its own
// side, and asks for them at the start; every other option is refused, and
// only its first request is answered, since a server that asks again already
// has the answer (one that asks after every refusal would otherwise loop).
// So the answers never outnumber the server's requests.
class OptionNegotiation {
public:
    // Forgets the last connection and appends the client's requests.
    void Open(std::string& toServer);

    // Takes a WILL, WONT, DO or DONT for option from the server and appends
    // the answer, if one is due.
    void Receive(std::uint8_t verb, std::uint8_t option, std::string& toServer);

    bool Enabled(OptionSide side, std::uint8_t option) const;

    // Whether the server declined or withdrew an option the client wants: it
    // answered the client's request with a refusal or turned the option off.
    bool Declined(OptionSide side, std::uint8_t option) const;

private:
    enum class State : std::uint8_t { No, Yes, WantYes };

    struct SideStates {
        std::array<State, 256> States{};
        std::bitset<256> Declined;
        std::bitset<256> RefusalSent;
    };

    static bool Wanted(OptionSide side, std::uint8_t option);
    const SideStates& Of(OptionSide side) const { return Sides[static_cast<std::size_t>(side)]; }

    std::array<SideStates, 2> Sides{};
};
