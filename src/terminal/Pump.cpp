#include "terminal/Pump.h"

#include <algorithm>

Pump::Pump(PlatformServices& platform, const Parts& parts)
    : Platform(platform),
      Line(parts),
      LastRx(platform.GetTickCount()),
      LastShown(LastRx - 2 * FrameIntervalMs)   // the first showing sets the frames' pace
{
}

void Pump::Tick()
{
    // Whatever a tick does besides a check that finds no port may show.
    const bool underWay = UnderWay();
    Line.Link.ContinueOpen();
    const bool triedToOpen = Line.Reconnect.Tick();
    Receive();
    PaceThePaste();
    Line.Out.Flush();
    Line.Log.WriteOut();   // typed characters echoed since the last pass
    TimeTheBreak();
    if (underWay || triedToOpen || UnderWay())
        Wake();
}

void Pump::Receive()
{
    SerialLink& link = Line.Link;
    const std::uint32_t start = Platform.GetTickCount();
    const InboundPipeline::StopCheck budgetSpent = [&] { return ElapsedMs(Platform.GetTickCount(), start) >= ReceiveBudgetMs; };
    while (link.Connected() && link.QueuedOutput() <= MaxQueuedOutputBytes) {
        const std::string_view received = link.SerialReadAvailable(ReceiveSliceBytes);
        if (received.empty())
            break;
        LastRx = Platform.GetTickCount();
        const std::size_t taken = Line.Inbound.Feed(received, budgetSpent);
        link.SerialUnread(received.size() - taken);
        if (taken < received.size() || ElapsedMs(LastRx, start) >= ReceiveBudgetMs)
            break;
    }
    Behind = link.Connected()
        && (link.HoldsReceived() || link.QueuedOutput() > MaxQueuedOutputBytes
            || ElapsedMs(Platform.GetTickCount(), start) >= ReceiveBudgetMs);
    // Once a pass, so that what reached the screen is in the file too.
    Line.Log.WriteOut();
}

void Pump::ReceiveEachByte(std::string_view bytes)
{
    LastRx = Platform.GetTickCount();
    for (const char ch : bytes)
        Line.Inbound.FeedByte(static_cast<std::uint8_t>(ch));
    Line.Log.WriteOut();
}

void Pump::Received()
{
    // The port wakes the window when an open that goes on has ended, too.
    Line.Link.ContinueOpen();
    Receive();
    Line.Out.Flush();   // the answers to what came, as at the end of a tick
    Wake();
}

void Pump::PaceThePaste()
{
    // A paste waits with the line for the port to come back, or to open.
    if (ElapsedMs(Platform.GetTickCount(), LastRx) > PasteSilenceMs && Line.Paste.Active() && Line.Paste.PasteSize != 0
        && !Line.Reconnect.Waiting() && !Line.Link.Opening()) {
        Line.Out.Queue(Line.Paste.NextLine());
        Line.Paste.LineSent();
    }
}

void Pump::StartBreak()
{
    BreakMs = 0;
    Wake();
}

void Pump::TimeTheBreak()
{
    if (BreakMs == -1)
        return;
    if (BreakMs == 0)
        Line.Link.SerialSetBreak();
    BreakMs += PumpIntervalMs;
    if (BreakMs > BreakTicks * PumpIntervalMs) {
        BreakMs = -1;
        Line.Link.SerialClearBreak();
    }
}

bool Pump::UnderWay() const
{
    // While the line is closed, what waits to be sent never can be.
    return Line.Paste.Active() || BreakMs != -1 || Line.Out.HasSendable() || Behind || Line.Link.QueuedOutput() != 0
        || Line.Link.Opening() || Line.Log.Pending();
}

TickPlan Pump::TicksWanted(std::optional<std::uint64_t> labelsDueIn) const
{
    const std::uint32_t now = Platform.GetTickCount();
    TickPlan plan;
    if (UnderWay())
        plan.Pump = PumpIntervalMs;
    else if (Line.Reconnect.Waiting())
        plan.Pump = Line.Reconnect.NextCheckIn();
    const bool happened = ShowWanted || UnderWay();
    if (happened)
        labelsDueIn = 0;
    if (labelsDueIn) {
        // What happens just after a showing the time labels asked for shows
        // at once, in the wake that brought it: waiting for the frame would
        // cost a wake more, and the frame's pace is for a flood.
        const std::uint64_t frameLeft = happened && ShownForTheClock
                                            ? 0
                                            : FrameIntervalMs - std::min<std::uint64_t>(ElapsedMs(now, LastShown), FrameIntervalMs);
        plan.Status = static_cast<std::uint32_t>(std::max(*labelsDueIn, frameLeft));
    }
    return plan;
}

void Pump::StatusShown()
{
    // Frames keep their pace, as a display's do: a showing that came a little
    // late does not put the next one off.
    const std::uint32_t now = Platform.GetTickCount();
    const std::uint64_t since = ElapsedMs(now, LastShown);
    LastShown = since >= FrameIntervalMs && since < 2 * FrameIntervalMs ? LastShown + FrameIntervalMs : now;
    ShownForTheClock = !ShowWanted && !UnderWay();
    ShowWanted = false;
}
