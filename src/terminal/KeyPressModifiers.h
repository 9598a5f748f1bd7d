#pragma once

#include <array>
#include <optional>

// The modifiers each key went down with. Delete, the function keys, Alt+B
// and Alt+C act when released, and they act as they were pressed: Shift or
// Alt let go a moment before the key must not turn Shift+F5 into F5 or lose
// Alt+C.
class KeyPressModifiers {
public:
    // A key going down; auto-repeats are not presses.
    void Pressed(int virtualKey, int modifiers);

    // The modifiers the key went down with, or those held now when its press
    // was not seen (it went down before the window had the keyboard).
    int Released(int virtualKey, int modifiersNow);

private:
    std::array<std::optional<int>, 256> AtPress{};   // by virtual-key code, which stays below 256
};
