#pragma once

#include <QKeyEvent>

#include <optional>

// Qt key events in the terms of the terminal's key tables: the virtual-key
// code of the key, the modifier set, and the character a key press types.
int VirtualKeyOf(const QKeyEvent& event);
int ModifiersOf(const QKeyEvent& event);

// The character a key press types, Enter as CR, Backspace, Tab and Esc as
// their control codes; nothing for keys that type no character or while Alt
// is held (Alt combinations are commands, not text).
std::optional<char32_t> TypedCharOf(const QKeyEvent& event);
