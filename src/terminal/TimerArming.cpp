/*
 * Picks the change without touching the timer: unless just fired, a running timer restarts only
 * when dueIn is sooner than its remaining time.
 */
#include "terminal/TimerArming.h"

TimerChange ArmTimer(const TimerNow& timer, std::optional<std::uint32_t> dueIn, bool justFired)
{
    if (!dueIn)
        return TimerChange::Stop;
    const auto ms = static_cast<int>(*dueIn);
    const bool set = justFired ? !timer.Active || timer.IntervalMs != ms : !timer.Active || timer.RemainingMs > ms;
    return set ? TimerChange::Start : TimerChange::Leave;
}
