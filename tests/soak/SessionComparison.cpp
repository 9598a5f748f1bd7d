/*
 * Compares two screens or two whole sessions, reading only, and names the first difference it
 * meets; an empty string means none was found. Both entry points lean on the same field and cell
 * comparisons. A session comparison has two stages: the state that steers what happens next, then,
 * if everything is asked for, the full contents. The order of the tests decides which phrase comes
 * back when several things differ.
 */
#include "SessionComparison.h"


namespace {

bool SameFields(const TextScreen& a, const TextScreen& b)
{
    return a.CursorCol == b.CursorCol && a.CursorRow == b.CursorRow && a.ForeIndex == b.ForeIndex
        && a.BackIndex == b.BackIndex && a.DimAttr == b.DimAttr && a.ReverseAttr == b.ReverseAttr
        && a.FontBold == b.FontBold && a.FontUnderline == b.FontUnderline && a.ScrollTop == b.ScrollTop
        && a.ScrollBottom == b.ScrollBottom && a.SavedCol == b.SavedCol && a.SavedRow == b.SavedRow
        && a.LastChar == b.LastChar && a.CursorMoved == b.CursorMoved;
}

// The cells and the characters they keep (CellRow).
bool SameCells(const TextScreen& a, const TextScreen& b)
{
    for (int row = 1; row <= ScreenRows; ++row)
        if (!(a.RowAt(row) == b.RowAt(row)))
            return false;
    return true;
}

// Equal rows alone are not enough: they can be left by different numbers of pushes, so the totals
// must agree too. The sizes are settled first, which lets one index serve both histories in the
// loop.
bool SameHistory(const ScrollHistory& a, const ScrollHistory& b)
{
    if (a.Size() != b.Size() || a.TotalPushed() != b.TotalPushed())
        return false;
    for (std::size_t index = 0; index < a.Size(); ++index)
        if (a.Row(index) != b.Row(index))
            return false;
    return true;
}

} // namespace

std::string ScreenDifference(const TextScreen& a, const TextScreen& b)
{
    // The history is not looked at here, so screens that differ only in rows scrolled off count as
    // equal.
    if (!SameFields(a, b))
        return "the screens' cursor, rendition or margins differ";
    if (!SameCells(a, b))
        return "the cells differ";
    return {};
}

std::string SessionDifference(const SessionHarness& runs, const SessionHarness& bytes, bool everything)
{
    const Session& a = runs.Terminal;
    const Session& b = bytes.Terminal;
    if (!SameFields(a.Parts().Screen, b.Parts().Screen))
        return "the screens' cursor, rendition or margins differ";
    // An input that ends inside a sequence shows here first, before any cell does. The swallow
    // flag gets the same phrase, even when both buffers agree.
    if (a.Parts().Escape.EscBuffer != b.Parts().Escape.EscBuffer || a.Parts().Graphics.DleBuffer != b.Parts().Graphics.DleBuffer
        || a.Parts().Graphics.DleSwallowLF != b.Parts().Graphics.DleSwallowLF)
        return "the decoders hold different bytes";
    const GraphicsCanvas& penA = a.Parts().Overlay.Canvas();
    const GraphicsCanvas& penB = b.Parts().Overlay.Canvas();
    if (!(penA.PenColour == penB.PenColour) || penA.PenWidth != penB.PenWidth || !(penA.PenPosition == penB.PenPosition))
        return "the pens differ";
    // Queued and written bytes are compared separately: the same bytes, still queued in one
    // session and written in the other, are a difference.
    if (a.Parts().Out.Queued() != b.Parts().Out.Queued() || runs.Port.Written != bytes.Port.Written)
        return "what goes to the device differs";
    const SessionState stateA = a.State();
    const SessionState stateB = b.State();
    // The times must match exactly, so both sessions need clocks that were moved alike.
    if (a.Parts().Paste.PastePos != b.Parts().Paste.PastePos || a.Parts().Paste.PasteText != b.Parts().Paste.PasteText
        || a.Parts().Pumping.BreakClock() != b.Parts().Pumping.BreakClock()
        || stateA.LastKey != stateB.LastKey
        || stateA.LastRxTime != stateB.LastRxTime || stateA.LastKeyTime != stateB.LastKeyTime
        || stateA.Connected != stateB.Connected)
        return "the session state differs";
    // Messages are compared by text, beeps only by their number.
    if (runs.Platform.Messages != bytes.Platform.Messages || runs.Platform.Beeps.size() != bytes.Platform.Beeps.size())
        return "the messages or beeps differ";
    if (a.Parts().Errors.Entries().size() != b.Parts().Errors.Entries().size())
        return "the error lists differ in length";
    // A caller that passes false has still had the number of errors compared, but not their texts.
    if (!everything)
        return {};
    if (!SameCells(a.Parts().Screen, b.Parts().Screen))
        return "the cells differ";
    if (!SameHistory(a.Parts().Screen.History(), b.Parts().Screen.History()))
        return "the histories differ";
    if (a.Parts().Errors.Entries() != b.Parts().Errors.Entries())
        return "the error lists differ";
    if (a.Parts().Overlay.Pixels() != b.Parts().Overlay.Pixels())
        return "the overlays differ";
    return {};
}
