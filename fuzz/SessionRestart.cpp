/*
 * Puts a used session back to its starting state and checks that nothing was missed.
 * RestartSession resets the parts where they stand, so references to them stay good;
 * RequireRestartIsComplete makes a session busy, restarts it and compares it with a new one. State
 * added to a session needs a reset here and something in the busy script that disturbs it.
 */
#include "SessionRestart.h"

#include "FuzzSupport.h"

#include "soak/SessionComparison.h"

#include <memory>
#include <new>

namespace {

// A new screen in the old one's place, where the session's parts find it.
void RestartScreen(TextScreen& screen)
{
    screen.~TextScreen();
    new (&screen) TextScreen;
    screen.TakeDirtyRows();   // so that rendering after an input draws only the rows it touched
}

} // namespace

void RestartSession(SessionHarness& harness, bool connect)
{
    Session& session = harness.Terminal;
    session.Link.SerialClose();
    session.Log.Close();
    harness.Port = FakeSerialPort{};
    harness.Platform = FakePlatform{};
    session.TxBuffer.clear();
    RestartScreen(session.Screen);
    session.Errors = ErrorList{};
    session.Escape.EscDone();
    session.Graphics.DleBuffer.clear();
    session.Graphics.DleActive = false;
    session.Graphics.DleSwallowLF = false;
    // The clear is skipped when nothing was drawn since the last restart, which holds only while
    // no one else takes the change mark in between.
    if (session.Overlay.TakeChanged())
        session.Overlay.GfxClear(0, 0, session.Overlay.GraphicsWidth(), session.Overlay.GraphicsHeight());
    session.Overlay.GfxInk(255, 0, 0, 1);
    session.Overlay.GfxMoveTo(0, 0);
    session.Overlay.TakeChanged();
    session.Paste.Cancel();
    session.BreakClock = -1;
    session.LastRxTime = session.LastKeyTime = harness.Platform.GetTickCount();
    // One interval back, so the first line of a paste is due at once.
    session.LastPasteLineTime = session.LastRxTime - Session::PasteLineIntervalMs;
    session.LastKey = 0;
    session.PortSpec.clear();
    if (connect)
        harness.Connect();
}

void RequireRestartIsComplete()
{
    const auto fresh = std::make_unique<SessionHarness>();
    const auto used = std::make_unique<SessionHarness>();
    Session& busy = used->Terminal;
    busy.StartLogging(ScratchLogPath());
    // Ends inside an unfinished escape sequence, so the parser is restarted halfway. The literals
    // are split where a hex escape would otherwise take in the next character, as in "\x1b" "7".
    used->DeviceSends("\x1b[5;10r\x1b[1;7;4;2;31;42mtext\x1b[20;70H\x1b" "7\x1b[3A\x10INK 1 2 3 9\r\x10LINE 0 0 99 99\r"
                      "\x10" "FILL 5 5\r\x10?\r\x1b[99X\x10NOPE\r\x05\x07\x1b[1");
    busy.PasteClipboardText("one\rtwo");
    busy.KeyPress('k');
    busy.KeyUp(VirtualKey::B, AltModifier);
    used->Platform.Advance(1234);
    busy.Timer3Timer();
    used->Port.Incoming.emplace_back("left unread");
    RestartSession(*used, true);
    RequireNoFault(SessionDifference(*fresh, *used, true));
    Require(used->Port.Incoming.empty() && used->Port.Calls == fresh->Port.Calls, "the restarted port is not new");
    Require(!busy.Log.Logging(), "the restarted session still logs");
}
