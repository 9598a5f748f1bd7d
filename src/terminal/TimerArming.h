#pragma once

#include <cstdint>
#include <optional>

// One of the window's repeating timers as it stands.
struct TimerNow {
    bool Active = false;
    int IntervalMs = 0;
    int RemainingMs = 0;   // until it next goes off, while active
};

enum class TimerChange { Leave, Stop, Start };

// What a timer does after an event or a tick, given when the tick plan
// wants it next (dueIn, TickPlan): stops when nothing is due; the timer that
// has just gone off (justFired) runs on at the same interval, so that its pace
// does not drift, or starts anew at dueIn; another only brings its tick
// forward, the tick then asking again.
TimerChange ArmTimer(const TimerNow& timer, std::optional<std::uint32_t> dueIn, bool justFired);
