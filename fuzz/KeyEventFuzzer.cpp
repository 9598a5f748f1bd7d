// Key events with any virtual-key code and any modifier set, on a session
// that is connected or not and pasting or not, interleaved with pump ticks.
// Input: records of a kind byte and two 32-bit little-endian numbers (the key
// and the modifiers); what runs out reads as zeros.

#include "FuzzSupport.h"

#include "soak/SessionInvariants.h"
#include "support/ScreenHarness.h"
#include "support/ScreenText.h"
#include "support/SessionHarness.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

// ESC, "[", two digits and "~" make the longest sequence a key sends here, 5 bytes. Run also uses
// it as the most that one record may add to what is sent or queued.
constexpr std::size_t LongestKeySequence = 5;

// Holds a view into the input, which must outlive it. Reading past the end yields zeros and leaves
// the position alone, so a record cut short is still played.
class Reader {
public:
    explicit Reader(std::string_view input) : Input(input) {}
    bool AtEnd() const { return Position >= Input.size(); }
    std::uint8_t Byte() { return AtEnd() ? 0 : static_cast<std::uint8_t>(Input[Position++]); }
    std::int32_t Number()
    {
        // Put together in unsigned arithmetic, because the last byte is shifted into the top bit,
        // and turned signed only at the end. The bytes FF FF FF FF read as -1, and 2E 00 00 00 as
        // 46.
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8)
            value |= std::uint32_t{Byte()} << shift;
        return static_cast<std::int32_t>(value);
    }

private:
    std::string_view Input;
    std::size_t Position = 0;
};

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// ESC "[" and a letter, or ESC "[", one or two digits and "~".
bool IsKeySequence(std::string_view bytes)
{
    // The length is settled first, so the indexing and the subtraction below stay inside the
    // bytes.
    if (bytes.size() < 3 || bytes.size() > LongestKeySequence || bytes.substr(0, 2) != "\x1b[")
        return false;
    if (bytes.size() == 3)
        return bytes[2] >= 'A' && bytes[2] <= 'D';
    // With 4 or 5 bytes in all, one or two stand between "[" and "~", so looking at the first and
    // the last covers them all: ESC "[34~" leaves "34".
    const std::string_view number = bytes.substr(2, bytes.size() - 3);
    return bytes.back() == '~' && IsDigit(number.front()) && IsDigit(number.back());
}

// Both ends belong to the range.
bool Within(int value, int low, int high) { return value >= low && value <= high; }

class Fuzzing {
public:
    // The first input byte is not part of a record: bit 0 connects the session and bit 1 starts a
    // paste, so 3 does both before the first key.
    Fuzzing(std::string_view input, SessionHarness& session) : In(input), Term(session)
    {
        const std::uint8_t flags = In.Byte();
        if ((flags & 1) != 0)
            Term.Connect();
        if ((flags & 2) != 0)
            Term.Terminal.PasteClipboardText("queued line\rand more");
    }

    void Run()
    {
        while (!In.AtEnd()) {
            const std::uint8_t kind = In.Byte();
            const std::int32_t key = In.Number();
            const std::int32_t modifiers = In.Number();
            // The clock moves before every record. Otherwise the stamp of the previous key could
            // equal the present time, and RequireStamped would pass for a key that stamped
            // nothing.
            Term.Platform.Advance(1);
            // Before and Sending describe the session as the event finds it. They have to be taken
            // ahead of the event, which may itself change what they are read from.
            Before = Outgoing();
            Sending = Term.Terminal.Parts().Link.Connected() && !Term.Terminal.Parts().Paste.Active();
            switch (kind % 6) {
            // Only the low byte of the number is typed: 0x141 types 0x41, "A".
            case 0: Press(static_cast<std::uint8_t>(key)); break;
            case 1: Down(key, modifiers); break;
            case 2: Up(key, modifiers); break;
            // Unsigned before the remainder, so a negative number gives no negative wait: -1
            // becomes 4294967295 and waits 95 ms.
            case 3: Tick(static_cast<std::uint32_t>(key) % 200); break;
            case 4: ToggleConnection(); break;
            default: TogglePaste(); break;
            }
            RequireNoFault(SessionStateFault(Term.Terminal));
            Require(Outgoing().size() <= Before.size() + LongestKeySequence,
                    "one key event queued more than one key sequence");
        }
        RequireNoFault(SessionFault(Term.Terminal));
        // The whole screens are compared once per input; Press compares the cursors after each
        // typed character.
        Require(ScreenCharacters(Term.Terminal.Parts().Screen) == ScreenCharacters(Echo.Screen), "local echo differs from the interpreter");
    }

private:
    // Everything the keys have sent or queued so far, in order.
    std::string Outgoing() const { return Term.Port.Written + Term.Terminal.Parts().Out.Queued(); }

    // Gives what was added since Before, after checking that everything older is still there
    // unchanged. The result is a view into Now, so it holds only until the next call.
    std::string_view Sent()
    {
        Now = Outgoing();
        const std::string& now = Now;
        Require(now.compare(0, Before.size(), Before) == 0, "a key event changed what was already queued");
        return std::string_view(now).substr(Before.size());
    }

    void RequireStamped() const
    {
        Require(Term.Terminal.State().LastKeyTime == Term.Platform.Now, "a key event did not stamp LastKeyTime");
    }

    void Press(std::uint8_t ch)
    {
        // Read before the key is typed, since the expected echo and bytes follow from the state
        // that the key met.
        const bool pasting = Term.Terminal.Parts().Paste.Active();
        const bool connected = Term.Terminal.Parts().Link.Connected();
        Term.Terminal.KeyPress(ch);
        RequireStamped();
        Require(Term.Terminal.State().LastKey == ch, "LastKey does not follow the typed character");
        // Local echo: exactly what the device sending it would show; while
        // connected, with the echo on, only what makes a line of text.
        const bool text = ch >= 0x20 || ch == '\r' || ch == '\n' || ch == '\b' || ch == '\t';
        if (!pasting && (!connected || (Echoing && text)))
            Echo.Interpreter.EmitChar(ch);
        // A paste swallows the key; an open line gets the character itself; a closed one gets
        // whatever the echo's interpreter answered to it. The answers are copied here before they
        // are cleared for the next key.
        const std::string expected = pasting ? "" : connected ? std::string(1, static_cast<char>(ch)) : Echo.Answers.Sent;
        Echo.Answers.Sent.clear();
        Require(Sent() == expected, "a typed character queued the wrong bytes");
        Require(Term.Terminal.Parts().Screen.CursorCol == Echo.Screen.CursorCol
                    && Term.Terminal.Parts().Screen.CursorRow == Echo.Screen.CursorRow,
                "local echo moved the cursor otherwise than the interpreter");
    }

    // Checks a key press in two cases: a view key must leave both the stamp and the output alone,
    // and any other key must stamp, whether it sends or not.
    void Down(int key, int modifiers)
    {
        const std::uint32_t stampBefore = Term.Terminal.State().LastKeyTime;
        Term.Terminal.KeyDown(key, modifiers);
        // Shift with the page keys moves the view and is no key for the device.
        const bool scrolls = modifiers == ShiftModifier && Within(key, VirtualKey::PageUp, VirtualKey::Home);
        if (scrolls) {
            Require(Term.Terminal.State().LastKeyTime == stampBefore, "a scroll key stamped LastKeyTime");
            Require(Sent().empty(), "a scroll key sent something");
            return;
        }
        RequireStamped();
        // Delete is absent because it is sent on release; Up counts it among its keys.
        const bool editingKey = Within(key, VirtualKey::PageUp, VirtualKey::Down) || key == VirtualKey::Insert;
        const std::string_view sent = Sent();
        // Between two bools, != means that exactly one holds: bytes must be there when an editing
        // key meets an open line without a paste, and must be absent in every other case.
        Require(sent.empty() != (editingKey && Sending), "a key press sent where it must not, or not where it must");
        Require(sent.empty() || IsKeySequence(sent), "a key press sent something that is no key sequence");
    }

    void Up(int key, int modifiers)
    {
        // Single bits are tested here, so further modifiers change nothing, whereas Down's scroll
        // case wants Shift and no other bit.
        const bool shift = (modifiers & ShiftModifier) != 0;
        const bool alt = (modifiers & AltModifier) != 0;
        const std::int32_t breakBefore = Term.Terminal.Parts().Pumping.BreakClock();
        // Takes away a change left by earlier records, so that the second call below tells only of
        // this release.
        Term.Terminal.Drawing().Overlay.TakeChanged();
        Term.Terminal.KeyUp(key, modifiers);
        RequireStamped();
        // A model of the session's own echo switch, which Press goes by. It flips whether or not
        // the line is open.
        if (alt && !shift && key == VirtualKey::E)
            Echoing = !Echoing;
        const bool breaks = alt && !shift && key == VirtualKey::B;
        Require(Term.Terminal.Parts().Pumping.BreakClock() == (breaks ? 0 : breakBefore), "the break clock moved without Alt+B");
        const bool clears = alt && !shift && key == VirtualKey::C;
        Require(Term.Terminal.Drawing().Overlay.TakeChanged() == clears, "the overlay changed without Alt+C, or not with it");
        // With Shift the range narrows to F3 to F10 and Delete drops out. Alt plays no part, so
        // Alt+F1 must send as F1 does.
        const bool mapped = shift ? Within(key, VirtualKey::F3, VirtualKey::F10) : key == VirtualKey::Delete || Within(key, VirtualKey::F1, VirtualKey::F12);
        const std::string_view sent = Sent();
        Require(sent.empty() != (mapped && Sending), "a key release sent where it must not, or not where it must");
        Require(sent.empty() || sent == "\x7f" || IsKeySequence(sent), "a key release sent something unknown");
    }

    void Tick(std::uint32_t ms)
    {
        const bool connected = Term.Terminal.Parts().Link.Connected();
        const std::string written = Outgoing();
        Term.Platform.Advance(ms);
        Term.Tick();
        RequireNoFault(TxBufferFaultAfterTick(Term.Terminal));
        // On a line that was open, one tick must bring out all that was queued before it: the
        // port's bytes have to begin with the entire earlier output, not just agree with part of
        // it.
        if (connected)
            Require(Term.Port.Written.compare(0, written.size(), written) == 0, "queued key bytes were not sent in order");
        // A tick may also send paste text. Moving Before on keeps Run from counting that as the
        // output of one key.
        Before = Outgoing();
    }

    void ToggleConnection()
    {
        if (Term.Terminal.Parts().Link.Connected())
            Term.Terminal.Disconnect();
        else
            Term.Connect();
        Before = Outgoing();
    }

    void TogglePaste()
    {
        if (Term.Terminal.Parts().Paste.Active())
            Term.Terminal.CancelPaste();
        else
            Term.Terminal.PasteClipboardText("line\r");
    }

    Reader In;
    // Owned by the caller, which must keep it alive for as long as Run works.
    SessionHarness& Term;
    ScreenHarness Echo;   // what local echo must look like
    std::string Before;
    // Storage for the view that Sent hands out.
    std::string Now;
    bool Sending = false;
    bool Echoing = false;   // Alt+E
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto session = std::make_unique<SessionHarness>(false);
    // Started after the session is built, and ended before it is torn down, so that neither counts
    // as time spent on the input.
    const InputClock clock;
    Fuzzing(std::string_view(reinterpret_cast<const char*>(data), size), *session).Run();
    return 0;
}
