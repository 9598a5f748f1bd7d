#include "terminal/StatusLine.h"

#include "screen/ScreenGeometry.h"
#include "services/PlatformServices.h"
#include "terminal/StatusText.h"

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
    status.RxTimeVisible = state.Connected;
    status.Waiting = state.Waiting;
    status.Connecting = state.Connecting && !state.Waiting;
    status.RunningVisible = state.Connected || state.Connecting || state.Waiting;
    status.LineText = state.Line;
    status.ModemLinesText = state.ModemLines;
    if (status.Waiting) {
        status.FailureDetail = state.Failure;
        status.FailureText = StatusText::FailureSummary(status.FailureDetail);
    }
    status.HistoryVisible = state.ViewOffset != 0;
    if (status.HistoryVisible)
        status.HistoryText = StatusText::HistoryOffset(state.ViewOffset);
    status.LoggingVisible = state.Logging;
    status.PasteVisible = state.PastePos != 0;
    status.CursorOnGrid = state.CursorCol >= 1 && state.CursorCol <= ScreenColumns && state.CursorRow >= 1 &&
                          state.CursorRow <= ScreenRows;
    status.CursorCol = state.CursorCol;
    status.CursorRow = state.CursorRow;
    return status;
}

bool StatusLineSettled(const SessionState& state)
{
    return ElapsedMs(state.Now, state.LastRxTime) >= StatusText::ElapsedTimeFinalMs
        && ElapsedMs(state.Now, state.LastKeyTime) >= StatusText::ElapsedTimeFinalMs;
}

bool CursorBlink::Timer1Timer(bool cursorMoved)
{
    BlinkPhase = 1 - BlinkPhase;
    return BlinkPhase == 1 || cursorMoved;
}
