#pragma once

#include "network/ComPortControl.h"
#include "network/OptionNegotiation.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The longest subnegotiation kept, counting its option byte. The longest the
// client reads, a SET-BAUDRATE answer, takes six. One that grows past this
// is dropped whole (its bytes up to IAC SE go nowhere, neither to the screen
// nor to the status) and counted (DroppedSubnegotiations), so that an
// endless one can neither grow memory nor reach the screen.
inline constexpr std::size_t MaxSubnegotiationLength = 64;

// The client side of a Telnet connection to a serial port server (RFC 854,
// 1143, 856, 858, 2217), as pure byte handling for a socket layer that runs
// it on one thread: what the server sends goes in and comes out as the
// device's bytes for the screen plus the answers due to the server; the
// terminal's bytes go out with IAC doubled; line settings and the break are
// requests that produce the bytes to send. Every byte value crosses both ways
// as it is, however the input is split. Nothing is allocated here: outputs
// are appended to the caller's strings, which keep their capacity once
// cleared, so the steady state allocates nothing; time is linear in the input.
class TelnetCodec {
public:
    // Starts a connection that will ask for the line request: forgets the
    // last one and appends the client's option requests.
    void Open(const LineRequest& request, std::string& toServer);

    // Takes bytes from the server: appends the data among them to data (never
    // more bytes than received) and the answers due to toServer; what the
    // server said shows in Options, ComPort and DroppedSubnegotiations.
    void Feed(std::string_view received, std::string& data, std::string& toServer);

    // Appends the terminal's bytes as they go to the server: IAC doubled,
    // and each CR as CR NUL while the server has declined binary mode for
    // them, so that it reads them by the virtual terminal's rules.
    void EncodeData(std::string_view data, std::string& wire) const;

    // Raises or lowers a modem line: sent at once once COM-PORT-OPTION is
    // agreed, else with the line settings when it is. False, with nothing
    // asked, once the server has refused the option.
    bool SetModemSignal(ModemSignal signal, bool on, std::string& toServer);

    // Asks for other line settings on the same connection: those that differ
    // from the last request are sent at once once COM-PORT-OPTION is agreed,
    // else all go with the line settings when it is. False, with nothing
    // asked, once the server has refused the option.
    bool ChangeLine(const LineRequest& request, std::string& toServer);

    // Appends BREAK ON or BREAK OFF; false, with nothing appended, while
    // COM-PORT-OPTION is not agreed.
    bool SetBreak(bool on, std::string& toServer);

    bool ComPortAgreed() const;
    // Whether the server refused or withdrew BINARY on either side: it may
    // then apply NVT rules to the bytes.
    bool BinaryDeclined() const;
    const OptionNegotiation& Options() const { return Negotiation; }
    const ComPortStatus& ComPort() const { return Control.Status(); }
    std::size_t DroppedSubnegotiations() const { return Dropped; }

private:
    enum class Inbound : std::uint8_t {
        Data,        // bytes for the screen
        Command,     // after IAC
        Option,      // after IAC WILL/WONT/DO/DONT
        Sub,         // inside IAC SB ... IAC SE
        SubCommand,  // after IAC inside it
    };

    void Command(std::uint8_t byte, std::string& data);
    void Negotiate(std::uint8_t option, std::string& toServer);
    void Collect(std::string_view bytes);
    void EndSubnegotiation();
    void DropSubnegotiation();

    OptionNegotiation Negotiation;
    ComPortControl Control;
    Inbound State = Inbound::Data;
    std::uint8_t Verb = 0;
    bool SettingsSent = false;
    bool SubOverflow = false;
    std::size_t SubLength = 0;
    std::array<std::uint8_t, MaxSubnegotiationLength> Sub{};
    std::size_t Dropped = 0;
};
