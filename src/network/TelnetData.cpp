/*
 * Escapes outgoing bytes for Telnet, appending to whatever wire already holds.
 */
#include "network/TelnetData.h"

#include "network/TelnetProtocol.h"

void EncodeTelnetData(std::string_view data, std::string& wire, CarriageReturn cr)
{
    constexpr char IacChar = static_cast<char>(Telnet::Iac);
    constexpr char Special[] = {IacChar, '\r'};
    const std::string_view special(Special, sizeof Special);
    for (;;) {
        const std::size_t at = cr == CarriageReturn::AsIs ? data.find(IacChar) : data.find_first_of(special);
        if (at == std::string_view::npos) {
            wire.append(data);
            return;
        }
        // The special byte goes out with the run before it, leaving only its second byte to add:
        // 41 FF 42 becomes 41 FF FF 42.
        wire.append(data.substr(0, at + 1));
        wire.push_back(data[at] == IacChar ? IacChar : '\0');
        data.remove_prefix(at + 1);
    }
}
