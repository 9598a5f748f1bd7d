#include "terminal/Pump.h"

Pump::Pump(PlatformServices& platform, const Parts& parts)
    : Platform(platform),
      Line(parts),
      LastRx(platform.GetTickCount()),
      LastPasteLine(LastRx - PasteLineIntervalMs)
{
}

void Pump::Timer3Timer()
{
    Line.Link.ContinueOpen();
    Line.Reconnect.Tick();
    Receive();
    PaceThePaste();
    Line.Out.Flush();
    Line.Log.WriteOut();   // typed characters echoed since the last pass
    TimeTheBreak();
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
    if (Behind)
        return;
    Receive();
    Line.Out.Flush();   // the answers to what came, as at the end of a tick
    Wake();
}

void Pump::PaceThePaste()
{
    // A paste waits with the line for the port to come back, or to open.
    const std::uint32_t now = Platform.GetTickCount();
    if (ElapsedMs(now, LastRx) > PasteSilenceMs && Line.Paste.Active() && Line.Paste.PasteSize != 0
        && ElapsedMs(now, LastPasteLine) >= PasteLineIntervalMs && !Line.Reconnect.Waiting() && !Line.Link.Opening()) {
        Line.Out.Queue(Line.Paste.NextLine());
        Line.Paste.LineSent();
        LastPasteLine = now;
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

bool Pump::Idle() const
{
    // While the line is closed, what waits to be sent never can be.
    return !Line.Paste.Active() && BreakMs == -1 && !Line.Out.HasSendable() && !Behind
        && Line.Link.QueuedOutput() == 0 && !Line.Reconnect.Waiting() && !Line.Link.Opening() && !Line.Log.Pending();
}

void Pump::RestIfIdle(bool statusSettled)
{
    if (statusSettled && Idle())
        Resting = true;
}
