/*
 * Feeds the same bytes to two terminals, each in the piece size its own program would use, and
 * reads back single characters for comparison. On the libvterm side the library calls the static
 * functions during input and flush, and they find their object through the user pointer to record
 * changed rows and the cursor.
 */
#include "PeerTerminals.h"

#include "screen/ScreenGeometry.h"

#include <algorithm>

void QuillmoorTerminal::Feed(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::string_view slice = bytes.substr(0, Pump::ReceiveSliceBytes);
        Terminal.Feed(slice);
        bytes.remove_prefix(slice.size());
    }
}

// Vt is declared before Screen and so exists when the screen is obtained from it.
LibvtermTerminal::LibvtermTerminal() : Vt(vterm_new(ScreenRows, ScreenColumns)), Screen(vterm_obtain_screen(Vt))
{
    vterm_set_utf8(Vt, 0);
    Callbacks.damage = Damage;
    Callbacks.moverect = MoveRect;
    Callbacks.movecursor = MoveCursor;
    Callbacks.bell = Bell;
    // libvterm keeps both pointers, not copies, so the callback table is a member and the object
    // must not be copied or moved.
    vterm_screen_set_callbacks(Screen, &Callbacks, this);
    vterm_screen_set_damage_merge(Screen, VTERM_DAMAGE_SCROLL);
    vterm_screen_reset(Screen, 1);
}

// This frees the screen layer as well, since it belongs to Vt.
LibvtermTerminal::~LibvtermTerminal() { vterm_free(Vt); }

void LibvtermTerminal::Feed(std::string_view bytes)
{
    // What one read of the link holds at most.
    constexpr std::size_t ReadBytes = SerialLink::ReadAheadBytes;
    while (!bytes.empty()) {
        const std::string_view read = bytes.substr(0, ReadBytes);
        vterm_input_write(Vt, read.data(), read.size());
        vterm_screen_flush_damage(Screen);
        bytes.remove_prefix(read.size());
    }
}

std::uint32_t LibvtermTerminal::CharAt(int col, int row) const
{
    VTermScreenCell cell{};
    vterm_screen_get_cell(Screen, VTermPos{row - 1, col - 1}, &cell);
    // libvterm marks an empty cell with 0; it is returned as a blank so that it compares equal to
    // a space.
    return cell.chars[0] == 0 ? ' ' : cell.chars[0];
}

void LibvtermTerminal::MarkRows(int startRow, int endRow)
{
    // The end row is exclusive: rows 2 to 5 set bits 2, 3 and 4. One bit per row limits the screen
    // to 32 rows.
    for (int row = std::max(startRow, 0); row < std::min(endRow, ScreenRows); ++row)
        DirtyRows |= 1u << row;
}

int LibvtermTerminal::Damage(VTermRect rect, void* user)
{
    static_cast<LibvtermTerminal*>(user)->MarkRows(rect.start_row, rect.end_row);
    return 1;
}

int LibvtermTerminal::MoveRect(VTermRect dest, VTermRect, void* user)
{
    static_cast<LibvtermTerminal*>(user)->MarkRows(dest.start_row, dest.end_row);
    // A result of 0 would make libvterm report the destination as damage instead.
    return 1;
}

int LibvtermTerminal::MoveCursor(VTermPos pos, VTermPos, int, void* user)
{
    static_cast<LibvtermTerminal*>(user)->Cursor = pos;
    return 1;
}

int LibvtermTerminal::Bell(void*) { return 1; }
