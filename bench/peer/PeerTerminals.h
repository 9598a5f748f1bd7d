#pragma once

#include "services/QuietPlatform.h"
#include "support/FakeSerialPort.h"
#include "terminal/Session.h"

#include <vterm.h>

#include <cstdint>
#include <string_view>

// Our side: a session's inbound pipeline, handed what the link read a pump
// slice at a time, as the pump's tick does.
class QuillmoorTerminal {
public:
    void Feed(std::string_view bytes);
    // The character shown in cell (col, row), counted from 1.
    std::uint32_t CharAt(int col, int row) const { return Terminal.Parts().Screen.CellAt(col, row).Char; }

private:
    QuietPlatform Platform;
    FakeSerialPort Port;
    Session Terminal{Platform, Port};
};

// The peer: libvterm's screen layer as a terminal built on it sets it up,
// keeping track of the damaged rows and the cursor, damage merged up to
// whole scrolls and flushed after every read, 8-bit characters as ours. Like
// ours it keeps no scrollback, so it is not asked for the lines that leave.
class LibvtermTerminal {
public:
    LibvtermTerminal();
    ~LibvtermTerminal();
    LibvtermTerminal(const LibvtermTerminal&) = delete;
    LibvtermTerminal& operator=(const LibvtermTerminal&) = delete;

    void Feed(std::string_view bytes);
    std::uint32_t CharAt(int col, int row) const;

private:
    static int Damage(VTermRect rect, void* user);
    static int MoveRect(VTermRect dest, VTermRect src, void* user);
    static int MoveCursor(VTermPos pos, VTermPos oldPos, int visible, void* user);
    static int Bell(void* user);
    void MarkRows(int startRow, int endRow);

    VTerm* Vt;
    VTermScreen* Screen;
    VTermScreenCallbacks Callbacks{};
    std::uint32_t DirtyRows = 0;
    VTermPos Cursor{};
};
