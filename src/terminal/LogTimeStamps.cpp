#include "terminal/LogTimeStamps.h"

void LogTimeStamps::Enable(bool on)
{
    if (on == Enabled())
        return;
    if (on) {
        // Bytes already read ahead arrived before this: as good as now.
        LastRead = Platform.GetTickCount();
        Link.Tap().Attach(*this);
    } else {
        Link.Tap().Detach(*this);
    }
    Log.StampLinesFrom(on ? this : nullptr);
}

WallTime LogTimeStamps::ArrivalOfNextByte()
{
    const WallTime now = Platform.WallClock();
    if (!Link.Connected())
        return now;
    return now.Before(ElapsedMs(Platform.GetTickCount(), LastRead));
}
