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
#include "serial/SerialLink.h"
#include "services/PlatformServices.h"
#include "terminal/ConnectAnswer.h"
#include "terminal/LineKeys.h"
#include "terminal/LogTimeStamps.h"
#include "terminal/Outbound.h"
#include "terminal/PasteQueue.h"
#include "terminal/Pump.h"
#include "terminal/ReconnectWatch.h"
#include "terminal/RememberedAnswers.h"
#include "terminal/ScrollbackView.h"
#include "terminal/SessionState.h"
#include "terminal/TerminalOptions.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// One terminal: the screen, the overlay, both decoders, the serial link, the
// pump and the outbound side, with everything the window does that a test can
// drive without a window. The window acts through the commands below and
// shows what State() says; the parts are read-only from outside.
class Session {
public:
    Session(PlatformServices& platform, SerialPort& port);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The command line's choices, before anything is received or connected.
    void UseOptions(const TerminalOptions& options);

    // Every answer a port opens with from now on is remembered there: the
    // user's, the one given at start, and that one once a wait for its port
    // ends, also when the open went on and ended later. A reopen of a line
    // that was lost is not an answer.
    void RememberAnswersIn(RememberedAnswers& answers) { Remembered = &answers; }

    // The pump's tick, every Pump::PumpIntervalMs.
    void Timer3Timer()
    {
        Part.Pumping.Timer3Timer();
        if (Part.Keys.Tick())
            Part.NoteLine();
        Part.Capture.WriteOut();
        TellCaptureFailure();
    }
    // The port has received something.
    void Received()
    {
        Part.Pumping.Received();
        TellCaptureFailure();
    }
    // When the status and pump ticks are next due (the pump's rules, with
    // when the status labels change by themselves).
    TickPlan TicksWanted() const;
    // The window has shown the status line and the screen.
    void StatusShown() { Part.Pumping.StatusShown(); }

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

    // Connect or disconnect. While disconnected, asks for "<port>:<baud>"
    // (offering the last answer) until a port opens or the question is
    // cancelled; an open that goes on (a board on the network) ends the
    // asking, and if it fails, its message is followed by the question
    // again. While waiting for a lost port to come back, or while an open
    // goes on, stops it.
    using PortSpecPrompt = std::function<std::optional<std::string>(const std::string& current)>;
    void ToggleConnection(const PortSpecPrompt& ask);
    // Opens the port an answer names, telling the user when it fails (at
    // once, or when an open that goes on ends); an answer that names none
    // tries nothing, and one with a bad field is told without opening
    // anything. Returns whether it is open now.
    bool Connect(const std::string& answer);
    void Disconnect();

    // --reconnect: a lost port is waited for and opened again.
    void EnableReconnect();
    // With reconnecting enabled, an answer given at start: opens its port,
    // or waits for it to be there. False when the answer is left to the
    // connect prompt (reconnecting off, no port named, settings that never open).
    bool ConnectOrWait(const std::string& answer);

    // Logging to a file created anew. A file that cannot be created (only a
    // regular file or a new one will do) leaves logging off, and the user is
    // told why.
    void StartLogging(const std::string& path);
    // Logging to a file created for it beforehand, by the same rules (--log).
    void StartLogging(SafeFile::OpenFile file);
    void StopLogging();
    // Whether the log's lines begin with the local time their first byte
    // arrived (--log-time), from the next line on.
    void StampLogLines(bool on);

    // The hex send's text (ReadHexSend): its bytes go out at once, as keys
    // do. Returns why nothing was sent (a fault, the line not open, a paste
    // going out), or empty.
    std::string SendHex(std::string_view text);

    // Capturing what crosses the line (CaptureFile) into a file and
    // FILE.timing beside it, both created anew by the log's rules; when they
    // cannot be, capturing stays off and the user is told why. A write that
    // fails (a full disk) ends the capture with a message after the tick.
    void StartCapture(const std::string& path);
    // Capturing into files created for it beforehand, by the same rules (--capture).
    void StartCapture(CaptureFile::Files files);
    void StopCapture();
    // Where more watchers of the line join, beside the capture.
    LineTap& LineWatchers() { return Part.Link.Tap(); }

    // Queues clipboard text, given in UTF-8 and sent as --utf8 says
    // (OutgoingText), or a regular text file's lines up to its first NUL, sent
    // as the file has them; refused while a paste is active.
    void PasteClipboardText(std::string_view text);
    void LoadTextFile(const std::string& path);
    void CancelPaste();

    // What closing the window does: close the port, save the rejected
    // sequences to "ErrorList.TXT" in the working folder, close the log.
    void Close();

    // Bytes through the inbound path as the pump decodes them, without a
    // port: for the headless renderer and tests.
    void Feed(std::string_view bytes) { Part.Inbound.Feed(bytes); }
    // The same bytes one at a time through every stage, stamped as received:
    // the reference that the fuzzers and soak tests hold the pump's runs to.
    void FeedEachByte(std::string_view bytes) { Part.Pumping.ReceiveEachByte(bytes); }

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

    // The parts, to look at.
    const TextScreen& Screen() const { return Part.Screen; }
    const GraphicsOverlay& Overlay() const { return Part.Overlay; }
    const ErrorList& Errors() const { return Part.Errors; }
    const EscapeDecoder& Escape() const { return Part.Escape; }
    const GraphicsDecoder& Graphics() const { return Part.Graphics; }
    const SerialLink& Link() const { return Part.Link; }
    const Outbound& Out() const { return Part.Out; }
    const Pump& Pumping() const { return Part.Pumping; }
    const PasteQueue& Paste() const { return Part.Paste; }
    const ReconnectWatch& Reconnect() const { return Part.Reconnect; }
    const ScrollbackView& View() const { return Part.View; }
    const LogFile& Log() const { return Part.Log; }
    const CaptureFile& Capture() const { return Part.Capture; }
    const std::string& PortSpec() const { return LastAnswer; }

private:
    // In the order they are made: each takes only those before it.
    struct Parts {
        Parts(PlatformServices& platform, SerialPort& port, ReconnectWatch::Opener reopen);

        // Every open starts with nothing queued: what waited was never meant
        // for this line. The failure message, or empty once open.
        std::string OpenLine(const ConnectTarget& target);
        // The line's texts for the window, after an open or a change of the
        // modem lines: the link makes them anew at each call.
        void NoteLine();

        LogFile Log;
        SerialLink Link;
        CaptureFile Capture;
        LogTimeStamps LogTimes;
        Outbound Out;
        TextScreen Screen;
        CharInterpreter Interpreter;
        ErrorList Errors;
        EscapeDecoder Escape;
        GraphicsOverlay Overlay;
        GraphicsDecoder Graphics;
        ReconnectWatch Reconnect;
        ScrollbackView View;
        InboundPipeline Inbound;
        PasteQueue Paste;
        Pump Pumping;
        LineKeys Keys;
        std::string LineText;    // SerialLink::LineSummary
        std::string ModemText;   // SerialLink::ModemLinesText
    };

    // The user's answer whose open goes on.
    struct UserOpen {
        std::string Answer;
        ConnectTarget Target;
    };

    std::optional<ConnectTarget> TargetOf(const std::string& answer) const
    {
        return ParseConnectAnswer(answer, Options.ModemLines);
    }
    // The watch's opens: the one that ends the wait for the answer given at
    // start is remembered, also when it ends later.
    std::string Reopen(const ConnectTarget& target);
    void RememberAwaited();
    void Remember(const std::string& answer);
    void SendKeys(std::string_view bytes);
    void EchoTyped(std::string_view typed);
    void MoveView(ScrollKey key);
    // After a pass: a capture that could not write is told.
    void TellCaptureFailure();
    // A key has been handled; a key that reaches the device or the screen
    // returns the view to live.
    void KeyHandled();
    void AskUntilConnected();
    // An open that went on has ended; failure is empty once open.
    void OpenFinished(const std::string& failure);
    void UserLineOpened(const UserOpen& open);

    PlatformServices& Platform;
    Parts Part;
    std::uint32_t LastKeyTime;
    std::uint8_t LastKey = 0;
    std::string LastAnswer;   // offered by the next connect prompt
    PortSpecPrompt Prompt;    // the last one asked, for after an open that went on fails
    bool AskAfterFailure = false;
    std::optional<UserOpen> Opening;
    TerminalOptions Options;
    bool Echo = false;
    RememberedAnswers* Remembered = nullptr;
    std::string AwaitedAnswer;   // given at start, its port not there yet
};
