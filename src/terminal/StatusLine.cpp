/*
 * Turns a session's state into the texts and flags of the status labels, and works out when the
 * labels and the cursor blink next need a wake. ReadStatusLine and StatusLineDueIn share the same
 * two visibility tests, so no wake is planned for a hidden time label. The clock is not read here:
 * elapsed times count from state.Now.
 */
#include "terminal/StatusLine.h"

#include "screen/ScreenGeometry.h"
#include "services/PlatformServices.h"
#include "terminal/StatusText.h"

namespace {

// Label5 while connected; Label6 unless FailureLabel has its place.
bool RxTimeShows(const SessionState& state) { return state.Connected; }
bool KeyTimeShows(const SessionState& state) { return !state.Waiting; }

} // namespace

StatusLine ReadStatusLine(const SessionState& state)
{
    StatusLine status;
    status.LastCharText = StatusText::Padded(state.LastChar, 3);
    status.RowText = "row=" + StatusText::Padded(state.CursorRow, 2);
    status.ColText = "col=" + StatusText::Padded(state.CursorCol, 2);
    status.KeyText = "key=" + StatusText::Padded(state.LastKey, 3);
    status.RxTimeText = StatusText::ElapsedTime(ElapsedMs(state.Now, state.LastRxTime));
    status.KeyTimeText = StatusText::ElapsedTime(ElapsedMs(state.Now, state.LastKeyTime));
    status.PasteText = StatusText::PasteCounter(state.PasteSize, state.PastePos);
    status.RxTimeVisible = RxTimeShows(state);
    status.KeyTimeVisible = KeyTimeShows(state);
    status.Waiting = state.Waiting;
    // Waiting wins over connecting, as one label shows either.
    status.Connecting = state.Connecting && !state.Waiting;
    status.Replay = state.Replay;
    status.RunningVisible = state.Connected || state.Connecting || state.Waiting;
    status.LineText = state.Line;
    status.ModemLinesText = state.ModemLines;
    status.NoticeText = state.Notice;
    status.NoticeVisible = !state.Notice.empty();
    if (status.Waiting) {
        status.FailureDetail = state.Failure;
        status.FailureText = StatusText::FailureSummary(status.FailureDetail);
    }
    status.HistoryVisible = state.ViewOffset != 0;
    if (status.HistoryVisible)
        status.HistoryText = StatusText::HistoryOffset(state.ViewOffset);
    status.LoggingVisible = state.Logging;
    // Follows the position, not PasteActive, so a queued paste shows once it has moved on from 0.
    status.PasteVisible = state.PastePos != 0;
    status.CursorOnGrid = state.CursorCol >= 1 && state.CursorCol <= ScreenColumns && state.CursorRow >= 1 &&
                          state.CursorRow <= ScreenRows;
    status.CursorCol = state.CursorCol;
    status.CursorRow = state.CursorRow;
    return status;
}

std::optional<std::uint64_t> StatusLineDueIn(const SessionState& state)
{
    std::optional<std::uint64_t> latest;   // the time since the later event of a label that shows
    const auto consider = [&](bool visible, std::uint32_t since) {
        // The smallest elapsed time belongs to the later event. With 270 ms since the last byte
        // and 2000 since the last key, 270 is kept and the next tenth is due in 30.
        const std::uint64_t elapsed = ElapsedMs(state.Now, since);
        if (visible && (!latest || elapsed < *latest))
            latest = elapsed;
    };
    consider(RxTimeShows(state), state.LastRxTime);
    consider(KeyTimeShows(state), state.LastKeyTime);
    return latest ? StatusText::ElapsedTimeTenthIn(*latest) : std::nullopt;
}

bool CursorBlink::Tick(bool cursorMoved)
{
    // The phase flips even when movement keeps the cursor shown, so the rhythm goes on unbroken.
    BlinkPhase = 1 - BlinkPhase;
    return BlinkPhase == 1 || cursorMoved;
}

// With the blink due in 30 it goes now and the timer restarts at 500. Due in 80 with the next tick
// in 100, it is left to that tick and the timer is set to 150 as a fallback. Due in 300 with a
// tick in 100, it keeps its 300.
CursorBlink::AtTick CursorBlink::AtStatusTick(std::uint32_t blinkDueIn, std::optional<std::uint32_t> nextTickIn)
{
    if (blinkDueIn <= ShareWithinMs)
        return {true, IntervalMs};
    // Testing for greater first keeps the unsigned subtraction from wrapping.
    if (nextTickIn && *nextTickIn > blinkDueIn && *nextTickIn - blinkDueIn <= ShareWithinMs)
        return {false, *nextTickIn + ShareWithinMs};
    return {false, blinkDueIn};
}
