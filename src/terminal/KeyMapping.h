#pragma once

#include <string_view>

// Keys are named by their Windows virtual-key codes, which the window
// translates from its toolkit's key events.
namespace VirtualKey {
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int B = 66;
constexpr int C = 67;
constexpr int F1 = 112;
constexpr int F10 = 121;
constexpr int F12 = 123;
} // namespace VirtualKey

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
    bool Consume = false;       // F10: kept from the system's menu handling
};

// Delete and the function keys on release; Shift selects its own table. The
// modifiers are those the key went down with.
KeyUpAction KeyUpMapping(int virtualKey, int modifiers);
