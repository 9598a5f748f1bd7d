/*
 * Plays a recorded capture through the serial port interface, releasing bytes as the platform's
 * tick count reaches their recorded moments. Open readies the reader and starts the clock; Read
 * hands out what is due and, if the buffer is left with room, arms a timer for the next bytes.
 * TimerFired then runs the receive wake. Read and AskForWake both take the time from PlayedTo,
 * which moves the clock state on at each call.
 */
#include "capture/ReplayPort.h"

#include "services/OneLineText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr double MicrosecondsPerMs = 1000;

PortStatus CaptureFault(const std::string& fault)
{
    return PortStatus::Failure(EIO, fault);
}

} // namespace

PortOpening ReplayPort::Open(const ConnectTarget& target)
{
    PortOpening opening{{}, target.Port, {}};
    // The steps a device's open would fail in, for the same messages.
    if (const std::string failure = Reader.Open(Capture); !failure.empty()) {
        opening.Status = CaptureFault(failure).In("CreateFile");
        return opening;
    }
    if (!ApplySettingsText(target.Settings, opening.Line)) {
        Close();
        opening.Status = PortStatus::WithoutReason().In("BuildCommDCB");
        return opening;
    }
    // The clock must start before AskForWake, which measures from LastLook through PlayedTo.
    ElapsedMsSinceOpen = 0;
    LastLook = Platform.GetTickCount();
    AskForWake();
    return opening;
}

void ReplayPort::Close()
{
    Reader = CaptureReader();
}

std::uint64_t ReplayPort::PlayedTo()
{
    const std::uint32_t now = Platform.GetTickCount();
    // Steps are summed in 64 bits, so played time can outgrow the 32-bit tick count.
    ElapsedMsSinceOpen += ElapsedMs(now, LastLook);
    LastLook = now;
    const double played = static_cast<double>(ElapsedMsSinceOpen) * MicrosecondsPerMs * Pace.Speed;
    // Converting a double beyond the integer's range is undefined, so it is capped first.
    return played >= static_cast<double>(std::numeric_limits<std::uint64_t>::max())
        ? std::numeric_limits<std::uint64_t>::max()
        : static_cast<std::uint64_t>(played);
}

PortStatus ReplayPort::Read(std::span<std::uint8_t> into, std::size_t& count)
{
    count = 0;
    // The largest moment makes every byte due without consulting the clock.
    const std::uint64_t playedTo = Pace.Instant ? std::numeric_limits<std::uint64_t>::max() : PlayedTo();
    std::string fault;
    while (count < into.size()) {
        const std::optional<std::uint64_t> at = Reader.NextAt();
        if (!at || *at > playedTo)
            break;
        const std::span<char> rest(reinterpret_cast<char*>(into.data()) + count, into.size() - count);
        count += Reader.Read(rest, fault);
        if (!fault.empty())
            return CaptureFault(fault);
    }
    // Bytes still due are read on by the pump; the wake is for those to come.
    if (count < into.size())
        AskForWake();
    return PortStatus::Success();
}

void ReplayPort::AskForWake()
{
    const std::optional<std::uint64_t> at = Reader.NextAt();
    if (!at || !WakeIn)
        return;
    if (Pace.Instant) {
        WakeIn(0);
        return;
    }
    const std::uint64_t playedTo = PlayedTo();
    // Rounded up so the timer does not go off before the bytes are due: 1500 microseconds left at
    // speed 2 is 0.75 ms, so it waits 1 ms.
    const double waitMs = *at > playedTo ? std::ceil(static_cast<double>(*at - playedTo) / Pace.Speed / MicrosecondsPerMs) : 0;
    WakeIn(waitMs >= std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                              : static_cast<std::uint32_t>(waitMs));
}

void ReplayPort::TimerFired()
{
    if (Wake)
        Wake();
}

std::string ReplayPort::LineNotes(bool) const
{
    std::string notes = "a replay of " + OneLineText(Capture);
    if (Pace.Instant)
        return notes + ", at once";
    if (Pace.Speed == 1)
        return notes + ", at its recorded pace";
    char speed[32];
    std::snprintf(speed, sizeof speed, "%g", Pace.Speed);
    return notes + ", " + speed + " times as fast";
}
