#pragma once

#include "services/PlatformServices.h"
#include "terminal/Connection.h"
#include "terminal/Pump.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The line keys (Alt+B, Alt+D, Alt+R, Alt+T) and the short notice each
// leaves in the status line: the device's screen is the device's, so what a
// key did is told beside it, for NoticeMs.
class LineKeys {
public:
    static constexpr std::uint32_t NoticeMs = 2000;
    // DTR is low this long in a pulse: long enough for a board's reset
    // circuit, short enough that the user does not wait for it.
    static constexpr std::uint32_t PulseMs = 100;

    LineKeys(Connection& line, Pump& pump, PlatformServices& platform) : Line(line), Pumping(pump), Platform(platform) {}

    void Break();
    void Toggle(ModemLine line);
    void StartPulse();
    // Ends a pulse whose time is up.
    void Tick();
    // A notice of the program's own, told the same way (the echo's toggle).
    void Tell(std::string text);

    // The notice, empty once its time is over; a view valid until the next call.
    std::string_view Notice() const;
    // How long until DTR comes back up, and until the notice goes.
    std::optional<std::uint32_t> PulseDueIn() const;
    std::optional<std::uint32_t> NoticeDueIn() const;

private:
    // Why a modem line cannot change, or empty.
    std::string_view ModemRefusal(ModemLine line) const;

    Connection& Line;
    Pump& Pumping;
    PlatformServices& Platform;
    std::string Text;
    std::uint32_t ToldAt = 0;
    std::optional<std::uint32_t> PulseStart;
};
