/*
 * Translates Qt's key events into the numbers the terminal's tables work with. The three functions
 * keep no state and read only the event, so they can be called in any order. The key's code and
 * its typed character are found separately: a key may have one without the other.
 */
#include "ui/KeyTranslation.h"

#include "services/ControlBytes.h"
#include "terminal/KeyMapping.h"

#include <array>
#include <utility>

namespace {

// Several Qt keys may share one code: Qt reports Shift+Tab as Backtab, and the keypad's Enter
// apart from the main one. The count in the type must follow the rows, since a spare entry would
// be a pair of zeros.
constexpr std::array<std::pair<int, int>, 21> NamedKeys{{
    {Qt::Key_Tab, VirtualKey::Tab},
    {Qt::Key_Backtab, VirtualKey::Tab},
    {Qt::Key_Return, VirtualKey::Enter},
    {Qt::Key_Enter, VirtualKey::Enter},
    {Qt::Key_Escape, VirtualKey::Escape},
    {Qt::Key_PageUp, VirtualKey::PageUp},
    {Qt::Key_PageDown, VirtualKey::PageDown},
    {Qt::Key_End, VirtualKey::End},
    {Qt::Key_Home, VirtualKey::Home},
    {Qt::Key_Left, VirtualKey::Left},
    {Qt::Key_Up, VirtualKey::Up},
    {Qt::Key_Right, VirtualKey::Right},
    {Qt::Key_Down, VirtualKey::Down},
    {Qt::Key_Insert, VirtualKey::Insert},
    {Qt::Key_Delete, VirtualKey::Delete},
    {Qt::Key_Backspace, VirtualKey::Backspace},
    {Qt::Key_Space, VirtualKey::Space},
    {Qt::Key_Shift, VirtualKey::Shift},
    {Qt::Key_Control, VirtualKey::Control},
    {Qt::Key_Alt, VirtualKey::Alt},
    {Qt::Key_AltGr, VirtualKey::Alt},
}};

} // namespace

int VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    // Function keys are consecutive in both numberings, so F5 becomes F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VirtualKey::F1 + (key - Qt::Key_F1);
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;   // Qt and Windows agree on letters and digits
    for (auto [qtKey, virtualKey] : NamedKeys)
        if (qtKey == key)
            return virtualKey;
    // Zero stands for a key that has no code here.
    return 0;
}

// Only Shift, Alt and Ctrl are carried over, each to the terminal's own bit; others, such as the
// keypad flag, are dropped.
int ModifiersOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return (modifiers & Qt::ShiftModifier ? ShiftModifier : 0) | (modifiers & Qt::AltModifier ? AltModifier : 0) |
           (modifiers & Qt::ControlModifier ? CtrlModifier : 0);
}

std::optional<char32_t> TypedCharOf(const QKeyEvent& event)
{
    if (event.modifiers() & Qt::AltModifier)
        return std::nullopt;
    // Chosen by key rather than by the event's text, so the code is the same whatever text comes
    // with it, as when Shift is held.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return std::nullopt;
    // Counted in whole code points, so a surrogate pair is one character; a text of several
    // characters gives nothing.
    const QList<uint> codePoints = text.toUcs4();
    if (codePoints.size() != 1)
        return std::nullopt;
    const uint codePoint = codePoints.front();
    if (codePoint == static_cast<uint>(ControlByte::Del))
        return std::nullopt;   // Delete is sent on release
    return static_cast<char32_t>(codePoint);
}
