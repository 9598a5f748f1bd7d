/*
 * Runs the wait for a lost port with two flags and a clock. Wait starts or prolongs it, Tick looks
 * for the port once an interval is over and calls Attempt, and OpenFinished either stops the wait
 * or goes back to Wait. An open that goes on in the link sets IsAttempting, which holds Tick back
 * until OpenFinished is called from outside.
 */
#include "terminal/ReconnectWatch.h"

#include "network/NetworkAddress.h"
#include "serial/LineSettings.h"

#include <algorithm>

void ReconnectWatch::Enable()
{
    IsEnabled = true;
    Link.OnLineLost([this](const std::string& message) { Wait(message); });
}

void ReconnectWatch::Opened(const ConnectTarget& target)
{
    Target = target;
}

bool ReconnectWatch::OpenOrWait(const ConnectTarget& target)
{
    // Filled only to test the text; the open works from the target itself.
    LineSettings settings;
    if (!IsEnabled || !ApplySettingsText(target.Settings, settings) || !NetworkAddressFault(target.Port).empty())
        return false;
    Target = target;
    Attempt();
    return true;
}

void ReconnectWatch::Stop()
{
    IsWaiting = false;
    IsAttempting = false;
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
    if (failure.empty())
        Stop();
    else
        Wait(failure);
}

bool ReconnectWatch::TargetOnNetwork() const
{
    return Target && IsNetworkAddress(Target->Port);
}

void ReconnectWatch::Wait(const std::string& failure)
{
    // Network tries come after 1000, 2000, 4000, 8000, 16000 and then 30000 ms, as 32000 is
    // capped. IsWaiting must be read here before it is set below.
    if (!TargetOnNetwork())
        IntervalMs = CheckIntervalMs;
    else if (!IsWaiting)
        IntervalMs = NetworkRetryFirstMs;
    else
        IntervalMs = std::min(IntervalMs * 2, NetworkRetryMostMs);
    IsWaiting = true;
    LastFailure = failure;
    LastCheck = Platform.GetTickCount();
}

bool ReconnectWatch::Tick()
{
    if (!IsWaiting || IsAttempting)
        return false;
    const std::uint32_t now = Platform.GetTickCount();
    if (ElapsedMs(now, LastCheck) < IntervalMs)
        return false;
    // Set before the look, so that an absent port is looked for again only after a full interval.
    LastCheck = now;
    if (!Link.PortPresent(Target->Port))
        return false;
    Attempt();
    return true;
}

std::uint32_t ReconnectWatch::NextCheckIn() const
{
    const std::uint64_t since = ElapsedMs(Platform.GetTickCount(), LastCheck);
    return since >= IntervalMs ? 0 : static_cast<std::uint32_t>(IntervalMs - since);
}
