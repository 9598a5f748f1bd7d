/*
 * Carries out the line keys on the connection and words each result as a notice that runs out by
 * itself. Tell stamps the text with the current tick, and Notice compares that stamp with the
 * clock at each call. A pulse spans several calls: StartPulse lowers DTR and records the tick, and
 * DTR comes back up only when a later Tick finds the time over.
 */
#include "terminal/LineKeys.h"

#include <utility>

namespace {

const char* LineName(ModemLine line) { return line == ModemLine::Dtr ? "DTR" : "RTS"; }

// The result is never 0: with a span of 2000, an elapsed 1999 gives 1 and 2000 gives nothing. The
// early return also keeps the unsigned subtraction from wrapping.
std::optional<std::uint32_t> Remaining(std::uint64_t elapsed, std::uint32_t span)
{
    if (elapsed >= span)
        return std::nullopt;
    return static_cast<std::uint32_t>(span - elapsed);
}

} // namespace

void LineKeys::Tell(std::string text)
{
    Text = std::move(text);
    ToldAt = Platform.GetTickCount();
}

void LineKeys::Break()
{
    Pumping.StartBreak();
    Tell(Line.Link().Connected() ? "break" : "not connected");
}

std::string_view LineKeys::ModemRefusal(ModemLine line) const
{
    const SerialLink& link = Line.Link();
    if (!link.Connected())
        return "not connected";
    if (!link.HasModemLines())
        return "no modem lines";
    if (line == ModemLine::Rts && link.LineInForce().Flow == FlowControl::RtsCts)
        return "RTS is handshake";
    return {};
}

void LineKeys::Toggle(ModemLine line)
{
    if (const std::string_view refusal = ModemRefusal(line); !refusal.empty()) {
        Tell(std::string(refusal));
        return;
    }
    const std::string name = LineName(line);
    if (Line.ToggleModemLine(line))
        Tell(name + (Line.Link().ModemLineOn(line) ? " on" : " off"));
    else
        Tell(name + " refused");
}

void LineKeys::StartPulse()
{
    if (const std::string_view refusal = ModemRefusal(ModemLine::Dtr); !refusal.empty()) {
        Tell(std::string(refusal));
        return;
    }
    // A second press during a pulse only lengthens it.
    if (!Line.SetModemLine(ModemLine::Dtr, false) && !PulseStart) {
        Tell("DTR refused");
        return;
    }
    PulseStart = Platform.GetTickCount();
    Tell("DTR pulse");
}

void LineKeys::Tick()
{
    // PulseDueIn holds a value whenever PulseStart does, so the dereference is sound after the
    // first test.
    if (!PulseStart || *PulseDueIn() > 0)
        return;
    PulseStart.reset();
    // A line closed meanwhile raises DTR at its next open anyway.
    Line.SetModemLine(ModemLine::Dtr, true);
}

std::string_view LineKeys::Notice() const
{
    return NoticeDueIn() ? std::string_view(Text) : std::string_view();
}

std::optional<std::uint32_t> LineKeys::PulseDueIn() const
{
    if (!PulseStart)
        return std::nullopt;
    // An overdue pulse reads as 0, which keeps it apart from no pulse at all.
    return Remaining(ElapsedMs(Platform.GetTickCount(), *PulseStart), PulseMs).value_or(0);
}

std::optional<std::uint32_t> LineKeys::NoticeDueIn() const
{
    if (Text.empty())
        return std::nullopt;
    return Remaining(ElapsedMs(Platform.GetTickCount(), ToldAt), NoticeMs);
}
