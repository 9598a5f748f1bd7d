#pragma once

#include "serial/SerialLink.h"
#include "services/PlatformServices.h"
#include "terminal/ConnectAnswer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

// Brings a lost line back by itself once enabled (--reconnect), for a board
// that resets or is flashed and whose port vanishes for a while. A failed read
// or write then closes the line without a message, and the watch waits:
// every CheckIntervalMs it looks whether the port's name is there, without
// opening anything, and once it is, opens it with the same settings. A board
// on the network cannot be looked for without connecting, and every try costs
// its host a connection: it is tried BackOffFirstMs after the loss, then
// after twice as long as the time before, up to BackOffMostMs.
//
// A line the watch opened that drops again before StayUpMs did not come back
// for long: a server that accepts and then drops the line (one that gives the
// board to the newest client, while another terminal takes it back) or a
// device whose opening brings it down. The wait after it is twice the last
// (BackOffFirstMs at first), up to BackOffMostMs, from the loss; after a
// line that stayed up, or one the user opened, a network line is tried
// BackOffFirstMs after the loss again and a local device at the next look.
// For a local device the looks go on meanwhile, and one that finds its name
// gone ends the back-off: a board that vanishes and comes back is starting
// again, and is opened as soon as it is there. Opens that fail meanwhile are
// not told either; the wait goes on. Only the user's CONNECT or DISCONNECT
// ends it.
class ReconnectWatch {
public:
    static constexpr std::uint32_t CheckIntervalMs = 500;
    static constexpr std::uint32_t BackOffFirstMs = 1000;
    static constexpr std::uint32_t BackOffMostMs = 30000;
    static constexpr std::uint32_t StayUpMs = 10000;

    // Opens a target's port and hands back the failure message, empty once open.
    using Opener = std::function<std::string(const ConnectTarget& target)>;

    ReconnectWatch(SerialLink& link, PlatformServices& platform, Opener open)
        : Link(link), Platform(platform), Open(std::move(open))
    {
    }
    ReconnectWatch(const ReconnectWatch&) = delete;
    ReconnectWatch& operator=(const ReconnectWatch&) = delete;

    void Enable() { IsEnabled = true; }
    bool Enabled() const { return IsEnabled; }

    // The user opened target: the port to bring back if it is lost.
    void Opened(const ConnectTarget& target);

    // While enabled: opens target, or else waits for it.
    void OpenOrWait(const ConnectTarget& target);

    // While enabled: the line was lost with failure; the wait begins.
    void LineLost(const std::string& failure);

    // Ends the wait; an open under way is the caller's to give up.
    void Stop();

    bool Waiting() const { return IsWaiting; }
    // Whether an open the watch started goes on in the link; OpenFinished
    // then tells how it ended.
    bool Attempting() const { return IsAttempting; }
    // The failure message of the watch's open that went on, empty once open.
    void OpenFinished(const std::string& failure);
    // How long after the loss, or after a network try that failed, the next
    // open may be: 0 while a local device is opened as soon as it is there.
    std::uint32_t BackOffMs() const { return BackOff; }
    // While waiting: the message of the failure that ended the line, or of
    // the last open that failed.
    const std::string& Failure() const { return LastFailure; }

    // Every pump tick; true when it tried to open the port.
    bool Tick();
    // While waiting: milliseconds until the next look for the port.
    std::uint32_t NextCheckIn() const;

private:
    void Attempt();
    void OpenFailed(const std::string& failure);
    void StartWaiting(const std::string& failure);
    bool TargetOnNetwork() const;

    SerialLink& Link;
    PlatformServices& Platform;
    Opener Open;
    bool IsEnabled = false;
    bool IsWaiting = false;
    bool IsAttempting = false;
    bool Reopened = false;   // the line is the watch's, opened after a wait
    std::optional<ConnectTarget> Target;
    std::string LastFailure;
    std::uint32_t OpenedAt = 0;
    std::uint32_t WaitFrom = 0;   // the loss, or the network try that failed last
    std::uint32_t LastLook = 0;   // a local device's
    std::uint32_t BackOff = 0;
};
