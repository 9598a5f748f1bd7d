#include "terminal/StatusLine.h"

#include "terminal/StatusText.h"

StatusLine ReadStatusLine(Session& session)
{
    const TextScreen& screen = session.Screen;
    const std::uint32_t now = session.Platform.GetTickCount();
    StatusLine status;
    status.LastCharText = StatusText::Padded(screen.LastChar, 3);
    status.RowText = "row=" + StatusText::Padded(screen.CursorRow, 2);
    status.ColText = "col=" + StatusText::Padded(screen.CursorCol, 2);
    status.KeyText = "key=" + StatusText::Padded(session.LastKey, 3);
    status.RxTimeText = StatusText::ElapsedTime(ElapsedMs(now, session.LastRxTime));
    status.KeyTimeText = StatusText::ElapsedTime(ElapsedMs(now, session.LastKeyTime));
    status.PasteText = StatusText::PasteCounter(session.Paste.PasteSize, session.Paste.PastePos);
    status.RxTimeVisible = session.Link.Connected();
    status.Waiting = session.Reconnect.Waiting();
    status.RunningVisible = session.Link.Connected() || status.Waiting;
    if (status.Waiting) {
        status.FailureDetail = session.Reconnect.Failure();
        status.FailureText = StatusText::FailureSummary(status.FailureDetail);
    }
    status.HistoryVisible = session.View.InHistory();
    if (status.HistoryVisible)
        status.HistoryText = StatusText::HistoryOffset(session.View.Offset());
    status.LoggingVisible = session.Log.Logging();
    status.PasteVisible = session.Paste.PastePos != 0;
    status.CursorOnGrid = screen.CursorCol >= 1 && screen.CursorCol <= ScreenColumns && screen.CursorRow >= 1 &&
                          screen.CursorRow <= ScreenRows;
    status.CursorCol = screen.CursorCol;
    status.CursorRow = screen.CursorRow;
    return status;
}

bool StatusLineSettled(Session& session)
{
    const std::uint32_t now = session.Platform.GetTickCount();
    return ElapsedMs(now, session.LastRxTime) >= StatusText::ElapsedTimeFinalMs
        && ElapsedMs(now, session.LastKeyTime) >= StatusText::ElapsedTimeFinalMs;
}

bool CursorBlink::Timer1Timer(TextScreen& screen)
{
    BlinkPhase = 1 - BlinkPhase;
    const bool visible = BlinkPhase == 1 || screen.CursorMoved;
    screen.CursorMoved = false;
    return visible;
}
