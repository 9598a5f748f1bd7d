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
    bool SavePicture = false;   // Alt+P: the window saves the screen as a picture
};

// Delete and the function keys on release; Shift selects its own table. The
// modifiers are those the key went down with.
KeyUpAction KeyUpMapping(int virtualKey, int modifiers);

// What Enter sends (--enter).
enum class EnterSends { Cr, Lf, CrLf };

std::string_view EnterSequence(EnterSends enter);
