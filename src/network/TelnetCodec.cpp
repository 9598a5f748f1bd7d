/*
 * Splits the server's bytes into screen data, option negotiation and COM-PORT-OPTION answers, and
 * forms the bytes that go the other way. Feed drives a state machine that lives in the object, so
 * a command or subnegotiation cut off at the end of one call goes on in the next. Option verbs go
 * to Negotiation and finished subnegotiations to Control; the two meet in Negotiate, where
 * agreement on COM-PORT-OPTION releases the line settings. Open has to come first on each
 * connection, as it clears the state left by the last one.
 */
#include "network/TelnetCodec.h"

#include "network/TelnetData.h"
#include "network/TelnetProtocol.h"

#include <algorithm>
#include <utility>
#include <span>

namespace {

// Held as a char because the received text is searched and compared as char, which may be signed,
// while Telnet::Iac is an unsigned value.
constexpr char IacChar = static_cast<char>(Telnet::Iac);

} // namespace

void TelnetCodec::Open(const LineRequest& request, std::string& toServer)
{
    *this = TelnetCodec();
    Control.Reset(request);
    Negotiation.Open(toServer);
}

void TelnetCodec::Feed(std::string_view received, std::string& data, std::string& toServer)
{
    while (!received.empty()) {
        if (State == Inbound::Data || State == Inbound::Sub) {
            // Data and subnegotiations move in runs up to the next IAC.
            const std::size_t run = std::min(received.find(IacChar), received.size());
            if (State == Inbound::Data)
                data.append(received.substr(0, run));
            else
                Collect(received.substr(0, run));
            // Without an IAC the run is all that was left, and the state stays as it is for the
            // next call.
            if (run == received.size())
                break;
            State = State == Inbound::Data ? Inbound::Command : Inbound::SubCommand;
            // The extra one is the IAC itself, which the new state now stands for.
            received.remove_prefix(run + 1);
            continue;
        }
        const auto byte = static_cast<std::uint8_t>(received.front());
        received.remove_prefix(1);
        if (State == Inbound::Command) {
            Command(byte, data);
        } else if (State == Inbound::Option) {
            State = Inbound::Data;
            Negotiate(byte, toServer);
        } else if (byte == Telnet::Iac) {
            // A doubled IAC inside a subnegotiation is one value byte, so it is collected once and
            // the subnegotiation goes on.
            State = Inbound::Sub;
            Collect(std::string_view(&IacChar, 1));
        } else if (byte == Telnet::Se) {
            EndSubnegotiation();
        } else {
            // Any other command ends the subnegotiation before its IAC SE:
            // it is dropped and the command acted on.
            DropSubnegotiation();
            Command(byte, data);
        }
    }
}

// Sets the next state in each case, which Feed relies on, also when it comes here from a
// subnegotiation that was cut short.
void TelnetCodec::Command(std::uint8_t byte, std::string& data)
{
    switch (byte) {
    case Telnet::Iac:
        data.push_back(IacChar);
        State = Inbound::Data;
        break;
    case Telnet::Will:
    case Telnet::Wont:
    case Telnet::Do:
    case Telnet::Dont:
        // The option byte may arrive only in a later call of Feed, so the verb is kept until then.
        Verb = byte;
        State = Inbound::Option;
        break;
    case Telnet::Sb:
        SubLength = 0;
        SubOverflow = false;
        State = Inbound::Sub;
        break;
    default:
        // NOP, DM, GA, AYT and the like carry nothing for a serial line.
        State = Inbound::Data;
        break;
    }
}

void TelnetCodec::Negotiate(std::uint8_t option, std::string& toServer)
{
    // Agreement is compared before and after because Receive does not tell what it changed. Any
    // answer to the verb is appended before the settings, so the server sees the option agreed
    // first.
    const bool agreedBefore = ComPortAgreed();
    Negotiation.Receive(Verb, option, toServer);
    // Once per connection, so that a server that toggles the option cannot
    // make the client send more than it receives.
    if (!agreedBefore && ComPortAgreed() && !SettingsSent) {
        Control.SendLineSettings(toServer);
        SettingsSent = true;
    }
}

bool TelnetCodec::BinaryDeclined() const
{
    return Negotiation.Declined(OptionSide::Server, Telnet::OptionBinary)
        || Negotiation.Declined(OptionSide::Client, Telnet::OptionBinary);
}

void TelnetCodec::Collect(std::string_view bytes)
{
    if (SubOverflow || bytes.empty())
        return;
    // SubLength never exceeds the buffer's size, so the subtraction cannot wrap. With 60 bytes
    // held, a run of 4 still fits, while one of 5 marks the whole subnegotiation as overflowed,
    // and what follows is ignored.
    if (bytes.size() > Sub.size() - SubLength) {
        SubOverflow = true;
        ++Dropped;
        return;
    }
    std::copy(bytes.begin(), bytes.end(), Sub.begin() + static_cast<std::ptrdiff_t>(SubLength));
    SubLength += bytes.size();
}

// The length is tested before the first byte is read, since an empty subnegotiation would leave a
// byte of an earlier one there. An overflowed one was counted in Collect and is passed over here.
void TelnetCodec::EndSubnegotiation()
{
    State = Inbound::Data;
    // Only COM-PORT-OPTION's are read; no other option that has any is agreed.
    if (!SubOverflow && SubLength != 0 && Sub[0] == Telnet::OptionComPort)
        Control.Answer(std::span(Sub).subspan(1, SubLength - 1));
}

void TelnetCodec::DropSubnegotiation()
{
    // One that overflowed is counted already.
    if (!std::exchange(SubOverflow, false))
        ++Dropped;
    SubLength = 0;
}

void TelnetCodec::EncodeData(std::string_view data, std::string& wire) const
{
    // Asks for a refusal and not for missing agreement: while the client's request for binary mode
    // is unanswered, a CR goes out as it is.
    const bool virtualTerminal = Negotiation.Declined(OptionSide::Client, Telnet::OptionBinary);
    EncodeTelnetData(data, wire, virtualTerminal ? CarriageReturn::WithNul : CarriageReturn::AsIs);
}

bool TelnetCodec::SetModemSignal(ModemSignal signal, bool on, std::string& toServer)
{
    if (Negotiation.Declined(OptionSide::Client, Telnet::OptionComPort))
        return false;
    // Recorded even when it cannot be sent yet, so that the line settings carry it once the option
    // is agreed.
    Control.SetSignal(signal, on);
    if (SettingsSent && ComPortAgreed())
        Control.SendSignal(signal, toServer);
    return true;
}

bool TelnetCodec::ChangeLine(const LineRequest& request, std::string& toServer)
{
    if (Negotiation.Declined(OptionSide::Client, Telnet::OptionComPort))
        return false;
    // The same test as for a modem signal: before the settings have gone out, the new request only
    // replaces the one waiting.
    Control.ChangeRequest(request, SettingsSent && ComPortAgreed(), toServer);
    return true;
}

// Unlike line settings and modem signals, a break is not remembered: one asked for before
// agreement is not sent later, and the caller learns this from the result.
bool TelnetCodec::SetBreak(bool on, std::string& toServer)
{
    if (!ComPortAgreed())
        return false;
    Control.SendBreak(on, toServer);
    return true;
}

bool TelnetCodec::ComPortAgreed() const
{
    return Negotiation.Enabled(OptionSide::Client, Telnet::OptionComPort);
}
