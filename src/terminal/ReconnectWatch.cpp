#include "terminal/ReconnectWatch.h"

#include "serial/LineSettings.h"

void ReconnectWatch::Enable()
{
    IsEnabled = true;
    Link.OnLineLost([this](const std::string& message) { StartWaiting(message); });
}

void ReconnectWatch::Opened(const ConnectTarget& target)
{
    Target = target;
}

bool ReconnectWatch::OpenOrWait(const ConnectTarget& target)
{
    LineSettings settings;
    if (!IsEnabled || !ApplySettingsText(target.Settings, settings))
        return false;
    Target = target;
    const std::string failure = Open(target);
    if (failure.empty())
        Stop();
    else
        StartWaiting(failure);
    return true;
}

void ReconnectWatch::Stop()
{
    IsWaiting = false;
    LastFailure.clear();
}

void ReconnectWatch::StartWaiting(const std::string& failure)
{
    IsWaiting = true;
    LastFailure = failure;
    LastCheck = Platform.GetTickCount();
}

bool ReconnectWatch::Tick()
{
    if (!IsWaiting)
        return false;
    const std::uint32_t now = Platform.GetTickCount();
    if (ElapsedMs(now, LastCheck) < CheckIntervalMs)
        return false;
    LastCheck = now;
    if (!Link.PortPresent(Target->Port))
        return false;
    const std::string failure = Open(*Target);
    if (failure.empty())
        Stop();
    else
        LastFailure = failure;
    return true;
}

std::uint32_t ReconnectWatch::NextCheckIn() const
{
    const std::uint64_t since = ElapsedMs(Platform.GetTickCount(), LastCheck);
    return since >= CheckIntervalMs ? 0 : static_cast<std::uint32_t>(CheckIntervalMs - since);
}
