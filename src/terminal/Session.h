#pragma once

#include "decoders/ErrorList.h"
#include "decoders/EscapeDecoder.h"
#include "decoders/GraphicsDecoder.h"
#include "decoders/InboundPipeline.h"
#include "graphics/GraphicsOverlay.h"
#include "screen/CharInterpreter.h"
#include "screen/LogFile.h"
#include "screen/TextScreen.h"
#include "serial/SerialLink.h"
#include "services/PlatformServices.h"
#include "terminal/ConnectAnswer.h"
#include "terminal/KeyMapping.h"
#include "terminal/PasteQueue.h"
#include "terminal/ReconnectWatch.h"
#include "terminal/ScrollbackView.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// One terminal: the screen, the overlay, both decoders, the serial link and
// the state they share, with everything the window does that a test can
// drive without a window.
class Session {
public:
    // One pump tick reads for at most this long, so that a device that never
    // stops sending cannot freeze the window; the rest waits in the port.
    static constexpr std::uint32_t ReceiveBudgetMs = 25;
    // Received bytes go to the decoders this many at a time, with a look at
    // the clock for each slice and after each graphics command in it (a
    // full-size thick arc takes over a millisecond), so that a tick overruns
    // the budget by one command at most; what is not decoded stays in the
    // link for the next tick.
    static constexpr std::size_t ReceiveSliceBytes = 128;
    // While more than this waits to go out, the pump reads nothing: a device
    // that asks for answers (ENQ, the size query) faster than it takes them is
    // held back by the line, instead of the answers piling up without bound.
    // Nothing written is dropped.
    static constexpr std::size_t MaxQueuedOutputBytes = 1 << 20;
    static constexpr std::int32_t PumpIntervalMs = 10;
    static constexpr std::uint64_t PasteSilenceMs = 60;
    // A pasted line leaves at least this long after the one before it: the
    // paste rate the terminal documents (about 50 lines a second), which no
    // longer follows from the tick now that a tick does not wait for input.
    static constexpr std::uint64_t PasteLineIntervalMs = 20;
    // Nothing queued while the line is closed is ever sent (SerialOpen empties
    // the buffer first), so past this size it is dropped at the next tick
    // instead of growing with every paste and local ENQ answer.
    static constexpr std::size_t MaxTxBytesWhileClosed = 64 * 1024;
    // A loaded file goes out one line per tick and is held whole meanwhile:
    // a bigger one is refused with a message, never read.
    static constexpr std::size_t MaxLoadBytes = std::size_t{64} << 20;

    Session(PlatformServices& platform, SerialPort& port);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    PlatformServices& Platform;
    std::string TxBuffer;
    LogFile Log;
    TextScreen Screen;
    CharInterpreter Interpreter;
    ErrorList Errors;
    EscapeDecoder Escape;
    GraphicsOverlay Overlay;
    GraphicsDecoder Graphics;
    SerialLink Link;
    ReconnectWatch Reconnect;
    ScrollbackView View;
    InboundPipeline Inbound;
    PasteQueue Paste;
    std::int32_t BreakClock = -1;
    std::uint32_t LastRxTime;
    std::uint32_t LastKeyTime;
    std::uint32_t LastPasteLineTime;   // when the last pasted line left
    std::uint8_t LastKey = 0;
    std::string PortSpec;

    // The transfer pump, every PumpIntervalMs: receive, pace the paste, send, time the break.
    void Timer3Timer();

    // The pump's receive step, also run whenever the port has received
    // something: decodes what has come, for at most ReceiveBudgetMs, never
    // waiting for more.
    void Receive();
    // Whether the last receive stopped before the port was empty: its budget
    // ran out, or output waiting for the device held it back.
    bool ReceiveBehind = false;

    // The pump's transmit step: TxBuffer goes to the port whole, in order
    // behind everything sent before. Keys call it so that they leave at once.
    void SendNow();

    // Whether a pump tick would do nothing: no paste or break under way, no
    // lost port waited for, nothing waiting to be sent or decoded, no receive
    // behind. Bytes that arrive say so themselves (the port's wake).
    bool PumpIdle() const;

    // Keys, once the window has decided the terminal has the keyboard.
    void KeyPress(std::uint8_t ch);
    void KeyDown(int virtualKey);
    // A release, with the modifiers the key went down with (KeyPressModifiers).
    // Returns true when the key must not reach the system's own handling.
    bool KeyUp(int virtualKey, int modifiers);

    // Connect or disconnect. While disconnected, asks for "<port>:<baud>"
    // (offering PortSpec) until a port opens or the question is cancelled.
    // While waiting for a lost port to come back, stops the wait.
    using PortSpecPrompt = std::function<std::optional<std::string>(const std::string& current)>;
    void ToggleConnection(const PortSpecPrompt& ask);
    // Connected, or waiting for the port to come back: the line can be let go.
    bool CanDisconnect() const { return Link.Connected() || Reconnect.Waiting(); }

    // With reconnecting enabled, an answer given at start: opens its port,
    // or waits for it to be there. False when the answer is left to the
    // connect prompt (reconnecting off, no port named, settings that never open).
    bool ConnectOrWait(const std::string& answer);

    // Logging to a file created anew. A file that cannot be created (only a
    // regular file or a new one will do) leaves logging off, and the user is
    // told why.
    void StartLogging(const std::string& path);
    void StopLogging();

    // Queues clipboard text, or a regular text file's lines up to its first NUL;
    // refused while a paste is active.
    void PasteClipboardText(std::string_view text);
    void LoadTextFile(const std::string& path);
    void CancelPaste() { Paste.Cancel(); }

    // What closing the window does: close the port, save the rejected
    // sequences to "ErrorList.TXT" in the working folder, close the log.
    void Close();

private:
    void SendKeys(std::string_view bytes);
};
