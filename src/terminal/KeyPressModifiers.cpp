/*
 * Remembers the modifiers at each key press in a table indexed by key code, and gives them back
 * once at release.
 */
#include "terminal/KeyPressModifiers.h"

namespace {

bool Known(int virtualKey, std::size_t count)
{
    return virtualKey >= 0 && static_cast<std::size_t>(virtualKey) < count;
}

} // namespace

void KeyPressModifiers::Pressed(int virtualKey, int modifiers)
{
    if (Known(virtualKey, AtPress.size()))
        AtPress[static_cast<std::size_t>(virtualKey)] = modifiers;
}

int KeyPressModifiers::Released(int virtualKey, int modifiersNow)
{
    if (!Known(virtualKey, AtPress.size()))
        return modifiersNow;
    std::optional<int>& atPress = AtPress[static_cast<std::size_t>(virtualKey)];
    const int modifiers = atPress.value_or(modifiersNow);
    // Cleared so that a later release without a recorded press falls back to modifiersNow.
    atPress.reset();
    return modifiers;
}
