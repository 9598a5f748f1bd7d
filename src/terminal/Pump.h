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
#include <string_view>

// The transfer pump: when received bytes are decoded and for how long, when
// a pasted line goes out, how long a break holds, and whether the window's
// status and pump ticks may rest. The window runs the ticks it is told to.
class Pump {
public:
    // One pass reads for at most this long, so that a device that never
    // stops sending cannot freeze the window; the rest waits in the port.
    static constexpr std::uint32_t ReceiveBudgetMs = 25;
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
    static constexpr std::uint64_t PasteSilenceMs = 60;
    // A pasted line leaves at least this long after the one before it: the
    // paste rate the terminal documents (about 50 lines a second), which no
    // longer follows from the tick now that a tick does not wait for input.
    static constexpr std::uint64_t PasteLineIntervalMs = 20;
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
    void Timer3Timer();

    // The receive step: decodes what the port has received, for at most
    // ReceiveBudgetMs, never waiting for more.
    void Receive();

    // What a receive does with bytes, taken one at a time through every
    // stage on their own: the reference the receive's runs must equal.
    void ReceiveEachByte(std::string_view bytes);

    // The port has received something: decoded at once, its answers sent,
    // unless a receive fell behind a fast device; then the ticks read alone,
    // a budget each, until one empties the port, since passes in between
    // would leave the window less time.
    void Received();

    // Alt+B: the line breaks from the next tick, for BreakTicks ticks.
    void StartBreak();

    // Whether the last receive stopped before the port was empty: its budget
    // ran out, or output waiting for the device held it back.
    bool ReceiveBehind() const { return Behind; }
    std::int32_t BreakClock() const { return BreakMs; }
    // When the last byte came.
    std::uint32_t LastRxTime() const { return LastRx; }
    std::uint32_t LastPasteLineTime() const { return LastPasteLine; }

    // Whether a tick would do nothing: no paste or break under way, no lost
    // port waited for, no open going on, nothing waiting to be sent or
    // decoded or logged, no receive behind. Bytes that arrive say so themselves (Received).
    bool Idle() const;

    // The status and pump ticks run unless resting. Anything that gives them
    // work wakes them: bytes, keys, the wheel, a command.
    bool TicksWanted() const { return !Resting; }
    void Wake() { Resting = false; }
    // After a status refresh: a 10 ms timer alone costs a desktop close to
    // 1 % of a core, so the ticks rest once there is nothing to do and the
    // status line can no longer change by itself.
    void RestIfIdle(bool statusSettled);

private:
    void PaceThePaste();
    void TimeTheBreak();

    PlatformServices& Platform;
    Parts Line;
    std::int32_t BreakMs = -1;
    std::uint32_t LastRx;
    std::uint32_t LastPasteLine;   // when the last pasted line left
    bool Behind = false;
    bool Resting = false;
};
