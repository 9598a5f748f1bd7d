#include "network/OptionNegotiation.h"

#include "network/TelnetProtocol.h"

namespace {

void AppendNegotiation(std::uint8_t verb, std::uint8_t option, std::string& out)
{
    out.push_back(static_cast<char>(Telnet::Iac));
    out.push_back(static_cast<char>(verb));
    out.push_back(static_cast<char>(option));
}

// The verb that asks for or agrees to, and the one that refuses or
// acknowledges the end of, an option on a side: the server's side takes DO
// or DONT, the client's own WILL or WONT.
std::uint8_t AgreeVerb(OptionSide side) { return side == OptionSide::Server ? Telnet::Do : Telnet::Will; }
std::uint8_t RefuseVerb(OptionSide side) { return side == OptionSide::Server ? Telnet::Dont : Telnet::Wont; }

} // namespace

bool OptionNegotiation::Wanted(OptionSide side, std::uint8_t option)
{
    switch (option) {
    case Telnet::OptionBinary:
    case Telnet::OptionSuppressGoAhead:
        return true;
    case Telnet::OptionComPort:
        return side == OptionSide::Client;
    default:
        return false;
    }
}

void OptionNegotiation::Open(std::string& toServer)
{
    Sides = {};
    constexpr std::uint8_t Requested[] = {Telnet::OptionBinary, Telnet::OptionSuppressGoAhead, Telnet::OptionComPort};
    for (const OptionSide side : {OptionSide::Server, OptionSide::Client}) {
        for (const std::uint8_t option : Requested) {
            if (!Wanted(side, option))
                continue;
            Sides[static_cast<std::size_t>(side)].States[option] = State::WantYes;
            AppendNegotiation(AgreeVerb(side), option, toServer);
        }
    }
}

void OptionNegotiation::Receive(std::uint8_t verb, std::uint8_t option, std::string& toServer)
{
    const OptionSide side = verb == Telnet::Will || verb == Telnet::Wont ? OptionSide::Server : OptionSide::Client;
    const bool enable = verb == Telnet::Will || verb == Telnet::Do;
    SideStates& states = Sides[static_cast<std::size_t>(side)];
    State& state = states.States[option];
    if (enable) {
        if (state == State::WantYes) {
            state = State::Yes;
        } else if (state == State::No && Wanted(side, option)) {
            state = State::Yes;
            states.Declined.reset(option);
            AppendNegotiation(AgreeVerb(side), option, toServer);
        } else if (state == State::No && !states.RefusalSent.test(option)) {
            states.RefusalSent.set(option);
            AppendNegotiation(RefuseVerb(side), option, toServer);
        }
        return;
    }
    // A refusal of the client's request needs no answer; the end of an
    // option that was on is acknowledged.
    if (state == State::Yes)
        AppendNegotiation(RefuseVerb(side), option, toServer);
    if (state != State::No)
        states.Declined.set(option);
    state = State::No;
}

bool OptionNegotiation::Enabled(OptionSide side, std::uint8_t option) const
{
    return Of(side).States[option] == State::Yes;
}

bool OptionNegotiation::Declined(OptionSide side, std::uint8_t option) const
{
    return Of(side).Declined.test(option);
}
