/*
 * Maps virtual keys to the bytes they send and to the terminal's own commands. Fixed tables,
 * searched from the front, hold the sequences: one for keys that act when pressed, two for keys
 * that act when released, chosen by Shift. Scrolling and the Enter key are decided by separate
 * switches. Nothing here keeps state, so the caller decides which function to ask and in what
 * order.
 */
#include "terminal/KeyMapping.h"

#include <array>

namespace {

struct KeySequence {
    int Key;
    std::string_view Sequence;
};

constexpr std::array KeyDownTable{
    KeySequence{VirtualKey::PageUp, "\x1b[5~"}, KeySequence{VirtualKey::PageDown, "\x1b[6~"},
    KeySequence{VirtualKey::End, "\x1b[4~"},    KeySequence{VirtualKey::Home, "\x1b[1~"},
    KeySequence{VirtualKey::Left, "\x1b[D"},    KeySequence{VirtualKey::Up, "\x1b[A"},
    KeySequence{VirtualKey::Right, "\x1b[C"},   KeySequence{VirtualKey::Down, "\x1b[B"},
    KeySequence{VirtualKey::Insert, "\x1b[2~"},
};

// The numbers have gaps, 15 to 17 after F5 and 21 to 23 after F10, so they cannot be computed from
// the key.
constexpr std::array PlainKeyUpTable{
    KeySequence{VirtualKey::Delete, "\x7f"},
    KeySequence{VirtualKey::F1, "\x1b[11~"}, KeySequence{VirtualKey::F2, "\x1b[12~"},
    KeySequence{VirtualKey::F3, "\x1b[13~"}, KeySequence{VirtualKey::F4, "\x1b[14~"},
    KeySequence{VirtualKey::F5, "\x1b[15~"}, KeySequence{VirtualKey::F6, "\x1b[17~"},
    KeySequence{VirtualKey::F7, "\x1b[18~"}, KeySequence{VirtualKey::F8, "\x1b[19~"},
    KeySequence{VirtualKey::F9, "\x1b[20~"}, KeySequence{VirtualKey::F10, "\x1b[21~"},
    KeySequence{VirtualKey::F11, "\x1b[23~"}, KeySequence{VirtualKey::F12, "\x1b[24~"},
};

// Delete, F1, F2, F11 and F12 have no entry, so with Shift they send nothing.
constexpr std::array ShiftKeyUpTable{
    KeySequence{VirtualKey::F3, "\x1b[25~"}, KeySequence{VirtualKey::F4, "\x1b[26~"},
    KeySequence{VirtualKey::F5, "\x1b[28~"}, KeySequence{VirtualKey::F6, "\x1b[29~"},
    KeySequence{VirtualKey::F7, "\x1b[31~"}, KeySequence{VirtualKey::F8, "\x1b[32~"},
    KeySequence{VirtualKey::F9, "\x1b[33~"}, KeySequence{VirtualKey::F10, "\x1b[34~"},
};

// The views point at string literals and stay valid after the return; a key not in the table gives
// an empty view.
template <std::size_t N>
std::string_view Find(const std::array<KeySequence, N>& table, int key)
{
    for (const KeySequence& entry : table)
        if (entry.Key == key)
            return entry.Sequence;
    return {};
}

} // namespace

std::string_view KeyDownSequence(int virtualKey)
{
    return Find(KeyDownTable, virtualKey);
}

KeyUpAction KeyUpMapping(int virtualKey, int modifiers)
{
    KeyUpAction action;
    // Shift wins over Alt: with both held, no command below is set.
    if (modifiers & ShiftModifier) {
        action.Send = Find(ShiftKeyUpTable, virtualKey);
        return action;
    }
    const bool alt = (modifiers & AltModifier) != 0;
    action.StartBreak = alt && virtualKey == VirtualKey::B;
    action.ClearOverlay = alt && virtualKey == VirtualKey::C;
    action.SavePicture = alt && virtualKey == VirtualKey::P;
    action.OpenMonitor = alt && virtualKey == VirtualKey::M;
    action.SendHex = alt && virtualKey == VirtualKey::X;
    action.ChangeSettings = alt && virtualKey == VirtualKey::S;
    action.PulseDtr = alt && virtualKey == VirtualKey::T;
    action.ToggleEcho = alt && virtualKey == VirtualKey::E;
    if (alt && virtualKey == VirtualKey::D)
        action.ToggleLine = ModemLine::Dtr;
    else if (alt && virtualKey == VirtualKey::R)
        action.ToggleLine = ModemLine::Rts;
    // Looked up with Alt held too, so Alt+F5 sends what F5 does, while the command letters find no
    // entry and send nothing.
    action.Send = Find(PlainKeyUpTable, virtualKey);
    return action;
}

std::optional<ScrollKey> ScrollbackKey(int virtualKey, int modifiers)
{
    // An exact match, so Shift+Alt does not scroll. KeyDownSequence takes no modifiers and still
    // gives a sequence for these four keys, which leaves the choice to the caller.
    if (modifiers != ShiftModifier)
        return std::nullopt;
    switch (virtualKey) {
    case VirtualKey::PageUp:
        return ScrollKey::PageBack;
    case VirtualKey::PageDown:
        return ScrollKey::PageForward;
    case VirtualKey::Home:
        return ScrollKey::Oldest;
    case VirtualKey::End:
        return ScrollKey::Live;
    default:
        return std::nullopt;
    }
}

std::string_view EnterSequence(EnterSends enter)
{
    switch (enter) {
    case EnterSends::Lf:
        return "\n";
    case EnterSends::CrLf:
        return "\r\n";
    // Leaves the switch for the return below, which also serves a value outside the enumerators.
    case EnterSends::Cr:
        break;
    }
    return "\r";
}
