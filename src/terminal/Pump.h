#pragma once

#include "decoders/InboundPipeline.h"
#include "screen/LogFile.h"
#include "serial/SerialLink.h"
#include "services/PlatformServices.h"
#include "terminal/Outbound.h"
#include "terminal/PasteQueue.h"
#include "terminal/ReconnectWatch.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// When the window's ticks are next due, in milliseconds from now; none: not
// until something happens (bytes, a key, a command, the wheel).
struct TickPlan {
    std::optional<std::uint32_t> Status;   // the labels and the screen (Timer2)
    std::optional<std::uint32_t> Pump;     // Timer3

    friend bool operator==(const TickPlan&, const TickPlan&) = default;
};

// The transfer pump: when received bytes are decoded and for how long, when
// a pasted line goes out, how long a break holds, and when the window's
// status and pump ticks are due. The window runs the ticks it is told to.
class Pump {
public:
    // One pass reads for at most this long, so that a device that never
    // stops sending cannot freeze the window: a key or a frame waits no
    // longer than that behind a stream. The rest waits in the port for the
    // next pass, which comes as soon as the window has had its turn.
    static constexpr std::uint32_t ReceiveBudgetMs = 2;
    // Received bytes go to the decoders this many at a time, with a look at
    // the clock for each slice and after each graphics command in it (a
    // full-size thick arc takes over a millisecond), so that a pass overruns
    // the budget by one command at most; what is not decoded stays in the
    // link for the next pass.
    static constexpr std::size_t ReceiveSliceBytes = 128;
    // While more than this waits to go out, the pump reads nothing: a device
    // that asks for answers (ENQ, the size query) faster than it takes them is
    // held back by the line, instead of the answers piling up without bound.
    // Nothing written is dropped.
    static constexpr std::size_t MaxQueuedOutputBytes = 1 << 20;
    static constexpr std::int32_t PumpIntervalMs = 10;
    // A pasted line leaves with a tick once the device has been silent this long.
    static constexpr std::uint64_t PasteSilenceMs = 60;
    // The status line and the screen are shown at most once in this long: a
    // display frame at 60 Hz. More often would be drawn and never seen.
    static constexpr std::uint32_t FrameIntervalMs = 17;
    // A break holds for this many ticks.
    static constexpr std::int32_t BreakTicks = 10;

    struct Parts {
        SerialLink& Link;
        ReconnectWatch& Reconnect;
        InboundPipeline& Inbound;
        Outbound& Out;
        PasteQueue& Paste;
        LogFile& Log;
    };

    Pump(PlatformServices& platform, const Parts& parts);
    Pump(const Pump&) = delete;
    Pump& operator=(const Pump&) = delete;

    // One tick, every PumpIntervalMs: carry on an open, receive, pace the
    // paste, send, time the break.
    void Tick();

    // The receive step: decodes what the port has received, for at most
    // ReceiveBudgetMs, never waiting for more.
    void Receive();

    // What a receive does with bytes, taken one at a time through every
    // stage on their own: the reference the receive's runs must equal.
    void ReceiveEachByte(std::string_view bytes);

    // The port has received something, or a pass stopped with more to read:
    // decoded at once, its answers sent.
    void Received();

    // Alt+B: the line breaks from the next tick, for BreakTicks ticks.
    void StartBreak();

    // Whether the last receive stopped before the port was empty: its budget
    // ran out, or output waiting for the device held it back.
    bool ReceiveBehind() const { return Behind; }
    // Whether the window should run another pass as soon as it has had its
    // turn: the last one spent its budget with bytes left. Output held back
    // by the device waits for the ticks.
    bool MoreToReadNow() const { return Behind && Line.Link.QueuedOutput() <= MaxQueuedOutputBytes; }
    std::int32_t BreakClock() const { return BreakMs; }
    // When the last byte came.
    std::uint32_t LastRxTime() const { return LastRx; }

    // A timer that fires for nothing still wakes the desktop (every 10 ms,
    // close to 1 % of a core), so the ticks run only when due. The pump's:
    // every PumpIntervalMs while something is under way (a paste or break,
    // an open going on, something waiting to be sent or decoded or logged, a
    // receive behind), else at the reconnect's checks while a lost port is
    // waited for, else never: bytes that arrive say so themselves
    // (Received). The status line's: when something happened, while the
    // pump works, and when the time labels are due by themselves (labelsDueIn,
    // from StatusLineDueIn), never sooner than a frame after the last showing
    // unless that one was the labels' own and something has happened since.
    TickPlan TicksWanted(std::optional<std::uint64_t> labelsDueIn) const;
    // Something happened that the status line or the screen may show: bytes,
    // a key, the wheel, a command.
    void Wake() { ShowWanted = true; }
    // The window has shown the status line and the screen.
    void StatusShown();

private:
    void PaceThePaste();
    void TimeTheBreak();
    // Whether a tick has work besides the reconnect's checks.
    bool UnderWay() const;

    PlatformServices& Platform;
    Parts Line;
    std::int32_t BreakMs = -1;
    std::uint32_t LastRx;
    std::uint32_t LastShown;
    bool Behind = false;
    bool ShowWanted = true;
    bool ShownForTheClock = false;   // the last showing was the time labels' own
};
