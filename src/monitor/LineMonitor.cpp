#include "monitor/LineMonitor.h"

LineMonitor::LineMonitor(LineTap& line, PlatformServices& platform, MonitorLimits limits)
    : Line(line), Platform(platform), Limits(limits)
{
}

void LineMonitor::Start()
{
    Held.emplace(Limits);
    Started = Platform.GetTickCount();
    Line.Attach(*this);
}

void LineMonitor::Stop()
{
    Line.Detach(*this);
    Held.reset();
}

void LineMonitor::Note(LineDirection direction, std::string_view bytes, std::uint32_t tick)
{
    // Bytes cross only an open line: timed from its open, which may have come
    // before the record began (a tap no link tells, from the record's start).
    const std::uint32_t since = static_cast<std::uint32_t>(ElapsedMs(tick, Line.LastOpened().value_or(Started)));
    Held->Add(direction, bytes, tick, since, Platform.WallClock());
    if (Changed)
        Changed();
}
