/*
 * Copies each run up to and including an IAC, then adds a second: 65 255 66 goes out as 65 255 255
 * 66.
 */
#include "network/TelnetData.h"

#include "network/TelnetProtocol.h"

void EncodeTelnetData(std::string_view data, std::string& wire)
{
    constexpr char IacChar = static_cast<char>(Telnet::Iac);
    for (;;) {
        const std::size_t iac = data.find(IacChar);
        if (iac == std::string_view::npos) {
            wire.append(data);
            return;
        }
        wire.append(data.substr(0, iac + 1));
        wire.push_back(IacChar);
        data.remove_prefix(iac + 1);
    }
}
