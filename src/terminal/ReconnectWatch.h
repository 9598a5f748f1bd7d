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
// or write then closes the line without a modal message, and the watch waits:
// every CheckIntervalMs it looks whether the port's name is there, without
// opening anything, and once it is, opens it with the same settings. A board
// on the network cannot be looked for without connecting, and every try costs
// its host a connection: it is tried NetworkRetryFirstMs after the loss, then
// after twice as long as the time before, up to NetworkRetryMostMs. Opens
// that fail meanwhile are not told either; the wait goes on. Only the user's
// CONNECT or DISCONNECT ends it.
class ReconnectWatch {
public:
    static constexpr std::uint32_t CheckIntervalMs = 500;
    static constexpr std::uint32_t NetworkRetryFirstMs = 1000;
    static constexpr std::uint32_t NetworkRetryMostMs = 30000;

    // Opens a target's port and hands back the failure message, empty once open.
    using Opener = std::function<std::string(const ConnectTarget& target)>;

    ReconnectWatch(SerialLink& link, PlatformServices& platform, Opener open)
        : Link(link), Platform(platform), Open(std::move(open))
    {
    }
    ReconnectWatch(const ReconnectWatch&) = delete;
    ReconnectWatch& operator=(const ReconnectWatch&) = delete;

    void Enable();

    // The user opened target: the port to bring back if it is lost.
    void Opened(const ConnectTarget& target);

    // Opens target, or else waits for it. False, with nothing done, when the
    // watch is off or target's settings or address can never open a port.
    bool OpenOrWait(const ConnectTarget& target);

    // Ends the wait; an open under way is the caller's to give up.
    void Stop();

    bool Waiting() const { return IsWaiting; }
    // Whether an open the watch started goes on in the link; OpenFinished
    // then tells how it ended.
    bool Attempting() const { return IsAttempting; }
    // The failure message of the watch's open that went on, empty once open.
    void OpenFinished(const std::string& failure);
    // How long the wait is between looks or tries now.
    std::uint32_t RetryIntervalMs() const { return IntervalMs; }
    // While waiting: the message of the failure that ended the line, or of
    // the last open that failed.
    const std::string& Failure() const { return LastFailure; }

    // Every pump tick; true when it tried to open the port.
    bool Tick();
    // While waiting: milliseconds until the next look for the port.
    std::uint32_t NextCheckIn() const;

private:
    void Attempt();
    // The line failed, or an open did: waits, each network try longer.
    void Wait(const std::string& failure);
    bool TargetOnNetwork() const;

    SerialLink& Link;
    PlatformServices& Platform;
    Opener Open;
    bool IsEnabled = false;
    bool IsWaiting = false;
    bool IsAttempting = false;
    std::optional<ConnectTarget> Target;
    std::string LastFailure;
    std::uint32_t LastCheck = 0;
    std::uint32_t IntervalMs = CheckIntervalMs;
};
