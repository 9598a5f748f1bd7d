#pragma once

#include "capture/CaptureFile.h"
#include "decoders/ErrorList.h"
#include "decoders/EscapeDecoder.h"
#include "decoders/GraphicsDecoder.h"
#include "decoders/InboundPipeline.h"
#include "graphics/GraphicsOverlay.h"
#include "screen/CharInterpreter.h"
#include "screen/LogFile.h"
#include "screen/TextScreen.h"
#include "services/PlatformServices.h"
#include "terminal/Connection.h"
#include "terminal/LineChoice.h"
#include "terminal/LineKeys.h"
#include "terminal/LogTimeStamps.h"
#include "terminal/Outbound.h"
#include "terminal/Outcome.h"
#include "terminal/PasteQueue.h"
#include "terminal/Pump.h"
#include "terminal/AnswerOptions.h"
#include "terminal/RememberedAnswers.h"
#include "terminal/ScrollbackView.h"
#include "terminal/SessionState.h"
#include "terminal/TerminalOptions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One terminal: the screen side (the screen, both decoders, the overlay, the
// view into the history), the pump, the outbound side and the connection,
// with everything the window does that a test can drive without a window.
// The window acts through the commands below, carries out the Outcome they
// return once they have returned, shows what State() says and draws what
// Drawing() gives; the parts are read-only from outside.
class Session {
public:
    Session(PlatformServices& platform, SerialPort& port);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The command line's choices, before anything is received or connected.
    void UseOptions(const TerminalOptions& options);
    // Each answer a port opens with is remembered there with OptionsInForce.
    void RememberAnswersIn(RememberedAnswers& answers)
    {
        Part.Line.RememberAnswersIn(answers, [this] { return OptionsInForce(); });
    }
    // --reconnect: a lost port is waited for and opened again.
    void EnableReconnect() { Part.Line.EnableReconnect(); }

    // The pump's tick, every Pump::PumpIntervalMs while TicksWanted says so.
    Outcome Tick();
    // The port has received something, or a pass stopped with more to read
    // (State().ReadOn).
    Outcome Received();
    // The status line's tick: the state as of now, to show, with the modem
    // lines as the port tells them now; the showing counts from now.
    SessionState StatusTick();
    // When the status and pump ticks are next due (the pump's rules, with
    // when the status labels change by themselves).
    TickPlan TicksWanted() const;

    // Keys, once the window has decided the terminal has the keyboard. A
    // typed character goes out as --utf8 says (AppendOutgoing), and with
    // the echo on (--echo, Alt+E) is drawn too, as if the device had sent
    // it back. Shift+Page Up, Page Down, Home and End move the view into
    // the history (ScrollbackKey) and are sent nowhere.
    void KeyPress(char32_t character);
    void KeyDown(int virtualKey, int modifiers = 0);
    // A release, with the modifiers the key went down with (KeyPressModifiers).
    // Alt+B breaks the line, Alt+D and Alt+R toggle DTR and RTS, Alt+T
    // pulses DTR while connected; each says in the status line what it did
    // (LineKeys), "no modem lines" where it could do nothing.
    void KeyUp(int virtualKey, int modifiers);

    // A turn of the mouse wheel over the screen: the view into the history.
    void Wheel(int units, bool page);

    // The line (Connection): CONNECT or DISCONNECT, the connect prompt's
    // answer, an answer opened without the prompt, DISCONNECT, the answer
    // given at start.
    Outcome ToggleConnection();
    // The options that come with a remembered answer picked at the prompt
    // hold from now on once its answer is sound, before its port opens.
    Outcome Answered(const std::optional<std::string>& answer, const std::optional<AnswerOptions>& options = std::nullopt);
    Outcome Connect(const std::string& answer);
    void Disconnect();
    Outcome ConnectOrWait(const std::string& answer);
    // The settings command (Alt+S): what the open line runs at, and another
    // choice for it (Connection::ChangeSettings), whose Enter holds from now
    // on once its answer is sound.
    LineChoice CurrentSettings() const { return {Part.Line.CurrentAnswer(), Options.Enter}; }
    Outcome ChangeSettings(const LineChoice& choice);
    // What Enter sends, the echo, --utf8 and the modem lines asked for at
    // open, as they are now.
    AnswerOptions OptionsInForce() const;

    // Logging to a file created anew. A file that cannot be created (only a
    // regular file or a new one will do) leaves logging off, and the user is
    // told why.
    Outcome StartLogging(const std::string& path);
    // Logging to a file created for it beforehand, by the same rules (--log).
    void StartLogging(SafeFile::OpenFile file);
    void StopLogging();
    // Whether the log's lines begin with the local time their first byte
    // arrived (--log-time), from the next line on.
    void StampLogLines(bool on);

    // The hex send's text (ReadHexSend): its bytes go out at once, as keys
    // do. When nothing can be sent (a fault, the line not open, a paste going
    // out), the failure says why.
    Outcome SendHex(std::string_view text);

    // Capturing what crosses the line (CaptureFile) into a file and
    // FILE.timing beside it, both created anew by the log's rules; when they
    // cannot be, capturing stays off and the user is told why. A write that
    // fails (a full disk) ends the capture, told by the tick or wake after it.
    Outcome StartCapture(const std::string& path);
    // Capturing into files created for it beforehand, by the same rules (--capture).
    void StartCapture(CaptureFile::Files files);
    void StopCapture();
    // Where more watchers of the line join, beside the capture.
    LineTap& LineWatchers() { return Part.Line.Link().Tap(); }

    // Queues clipboard text, given in UTF-8 and sent as --utf8 says
    // (OutgoingText), or a regular text file's lines up to its first NUL, sent
    // as the file has them; refused while a paste is active.
    void PasteClipboardText(std::string_view text);
    Outcome LoadTextFile(const std::string& path);
    void CancelPaste();

    // What closing the window does: close the port, save the rejected
    // sequences to "ErrorList.TXT" in the working folder, close the log.
    void Close();

    // Bytes through the inbound path as the pump decodes them, without a
    // port: for the headless renderer and tests.
    void Feed(std::string_view bytes);
    // The same bytes one at a time through every stage, stamped as received:
    // the reference that the fuzzers and soak tests hold the pump's runs to.
    void FeedEachByte(std::string_view bytes);

    // What the window and the status line show, as the last command, tick
    // or wake left it (built once for each), at the time it is asked.
    SessionState State() const;
    // Whether the cursor moved since the last blink; the blink asks once a period.
    bool TakeCursorMoved();

    // What the window draws: the screen, whose changed rows its renderer
    // takes, the overlay, whose change flag it takes, and where the view is.
    struct Display {
        TextScreen& Screen;
        GraphicsOverlay& Overlay;
        const ScrollbackView& View;
    };
    Display Drawing() { return {Part.Screen, Part.Overlay, Part.View}; }

    // The parts, to look at: for tests, tools, the text window and the line's notes.
    struct Looks {
        const TextScreen& Screen;
        const GraphicsOverlay& Overlay;
        const ErrorList& Errors;
        const EscapeDecoder& Escape;
        const GraphicsDecoder& Graphics;
        const Connection& Line;
        const SerialLink& Link;
        const ReconnectWatch& Reconnect;
        const Outbound& Out;
        const Pump& Pumping;
        const PasteQueue& Paste;
        const ScrollbackView& View;
        const LogFile& Log;
        const CaptureFile& Capture;
    };
    Looks Parts() const;

private:
    // In the order they are made: each takes only those before it.
    struct Owned {
        Owned(PlatformServices& platform, SerialPort& port);

        LogFile Log;
        Connection Line;
        CaptureFile Capture;
        LogTimeStamps LogTimes;
        Outbound Out;
        TextScreen Screen;
        CharInterpreter Interpreter;
        ErrorList Errors;
        EscapeDecoder Escape;
        GraphicsOverlay Overlay;
        GraphicsDecoder Graphics;
        ScrollbackView View;
        InboundPipeline Inbound;
        PasteQueue Paste;
        Pump Pumping;
        LineKeys Keys;
    };

    void SendKeys(std::string_view bytes);
    void EchoTyped(std::string_view typed);
    void UseAnswerOptions(const AnswerOptions& options);
    void MoveView(ScrollKey key);
    // After a pass: a capture that could not write is told, unless the line
    // has a failure of its own to tell first.
    Outcome WithCaptureFailure(Outcome outcome);
    // A key has been handled; a key that reaches the device or the screen
    // returns the view to live.
    void KeyHandled();
    // The snapshot, after every command, tick and wake.
    void Refresh();
    // What a command returns, with the snapshot of what it left.
    Outcome Done(Outcome outcome);

    PlatformServices& Platform;
    Owned Part;
    std::uint32_t LastKeyTime;
    std::uint8_t LastKey = 0;
    TerminalOptions Options;
    bool Echo = false;
    SessionState Snapshot;
};
