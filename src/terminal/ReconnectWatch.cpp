/*
 * Runs the reopening of a line as a small state machine: LineLost starts a wait, Tick decides when
 * it is over, and Attempt opens the target. An open may end at once or go on in the link; both
 * ways meet in OpenFinished, which ends the wait or hands the failure to OpenFailed. BackOff
 * outlives a successful reopen, so that LineLost can lengthen it when the line drops early.
 */
#include "terminal/ReconnectWatch.h"

#include "network/NetworkAddress.h"

#include <algorithm>

namespace {

std::uint32_t Longer(std::uint32_t backOff)
{
    // From 0 the waits run 1000, 2000, 4000, 8000, 16000, then 30000, as 32000 is cut to the most.
    return backOff == 0 ? ReconnectWatch::BackOffFirstMs : std::min(backOff * 2, ReconnectWatch::BackOffMostMs);
}

} // namespace

void ReconnectWatch::Opened(const ConnectTarget& target)
{
    Target = target;
    Reopened = false;
    BackOff = 0;
    OpenedAt = Platform.GetTickCount();
}

void ReconnectWatch::OpenOrWait(const ConnectTarget& target)
{
    Target = target;
    BackOff = 0;
    Attempt();
}

void ReconnectWatch::Stop()
{
    IsWaiting = false;
    IsAttempting = false;
    BackOff = 0;
    LastFailure.clear();
}

void ReconnectWatch::Attempt()
{
    const std::string failure = Open(*Target);
    IsAttempting = Link.Opening();
    if (!IsAttempting)
        OpenFinished(failure);
}

void ReconnectWatch::OpenFinished(const std::string& failure)
{
    IsAttempting = false;
    if (!failure.empty()) {
        OpenFailed(failure);
        return;
    }
    // Read before IsWaiting is cleared below: only an open that ends a wait counts as the watch's
    // own.
    Reopened = IsWaiting;
    OpenedAt = Platform.GetTickCount();
    IsWaiting = false;
    LastFailure.clear();
}

bool ReconnectWatch::TargetOnNetwork() const
{
    return Target && IsNetworkAddress(Target->Port);
}

void ReconnectWatch::LineLost(const std::string& failure)
{
    // A reopened line lost after 3000 ms with a back-off of 1000 waits 2000 next; lost after
    // 10000, a network one starts again at 1000.
    const bool backForLong = !Reopened || ElapsedMs(Platform.GetTickCount(), OpenedAt) >= StayUpMs;
    if (backForLong)
        BackOff = TargetOnNetwork() ? BackOffFirstMs : 0;
    else
        BackOff = Longer(BackOff);
    StartWaiting(failure);
}

void ReconnectWatch::OpenFailed(const std::string& failure)
{
    // A network try costs its host a connection; a local device is only
    // looked for again at the next look.
    if (TargetOnNetwork())
        BackOff = Longer(BackOff);
    // WaitFrom stays at the loss here, so a failed local open does not put the end of the back-off
    // further away.
    if (IsWaiting && !TargetOnNetwork())
        LastFailure = failure;
    else
        StartWaiting(failure);
}

void ReconnectWatch::StartWaiting(const std::string& failure)
{
    IsWaiting = true;
    LastFailure = failure;
    WaitFrom = LastLook = Platform.GetTickCount();
}

bool ReconnectWatch::Tick()
{
    if (!IsWaiting || IsAttempting)
        return false;
    const std::uint32_t now = Platform.GetTickCount();
    if (!TargetOnNetwork()) {
        if (ElapsedMs(now, LastLook) < CheckIntervalMs)
            return false;
        LastLook = now;
        if (!Link.PortPresent(Target->Port)) {
            BackOff = 0;   // gone: when it is back, it is a board starting again
            return false;
        }
    }
    if (ElapsedMs(now, WaitFrom) < BackOff)
        return false;
    Attempt();
    return true;
}

std::uint32_t ReconnectWatch::NextCheckIn() const
{
    const bool local = !TargetOnNetwork();
    // A local device is looked for even during its back-off, so this can fall due before an open
    // may.
    const std::uint64_t since = ElapsedMs(Platform.GetTickCount(), local ? LastLook : WaitFrom);
    const std::uint32_t interval = local ? CheckIntervalMs : BackOff;
    return since >= interval ? 0 : static_cast<std::uint32_t>(interval - since);
}
