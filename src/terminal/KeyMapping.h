#pragma once

#include "serial/SerialPort.h"
#include "terminal/VirtualKeys.h"

#include <optional>
#include <string_view>

// The modifier set of a key event.
enum KeyModifier : int {
    ShiftModifier = 1,
    AltModifier = 2,
    CtrlModifier = 4,
};

// What a key press sends: the cursor and editing keys, on every press and
// auto-repeat, whatever Shift or Ctrl say. Empty for other keys.
std::string_view KeyDownSequence(int virtualKey);

// What a key release does.
struct KeyUpAction {
    std::string_view Send;      // bytes for the device
    bool StartBreak = false;    // Alt+B
    bool ClearOverlay = false;  // Alt+C
    std::optional<ModemLine> ToggleLine;   // Alt+D: DTR, Alt+R: RTS
    bool PulseDtr = false;      // Alt+T: DTR off for a moment, then on
    bool ToggleEcho = false;    // Alt+E: what is typed is drawn too
    bool SavePicture = false;   // Alt+P: the window saves the screen as a picture
    bool OpenMonitor = false;   // Alt+M: the window opens the line monitor
    bool SendHex = false;       // Alt+X: the window asks for bytes to send
    bool ChangeSettings = false;   // Alt+S: the window asks for the line's settings
};

// Delete and the function keys on release; Shift selects its own table. The
// modifiers are those the key went down with.
KeyUpAction KeyUpMapping(int virtualKey, int modifiers);

// Shift with Page Up, Page Down, Home and End moves the view into the
// history, as the wheel does; those keys then go nowhere else.
enum class ScrollKey { PageBack, PageForward, Oldest, Live };

std::optional<ScrollKey> ScrollbackKey(int virtualKey, int modifiers);

// What Enter sends (--enter).
enum class EnterSends { Cr, Lf, CrLf };

std::string_view EnterSequence(EnterSends enter);
