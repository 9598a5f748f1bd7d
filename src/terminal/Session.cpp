/*
 * Turns keys, commands and ticks into calls on the terminal's parts and keeps a snapshot of the
 * result for the window to show. Received bytes pass through the pump into the inbound decoders
 * and the interpreter; typed ones go out through Out, or straight to the interpreter when no line
 * is open. Commands end in Refresh, directly or through Done or KeyHandled, because State copies
 * the snapshot and asks anew only for the time and the notice. A command that changes a part
 * without it would leave the window showing the old state.
 */
#include "terminal/Session.h"

#include "screen/ScreenGeometry.h"
#include "services/ControlBytes.h"
#include "terminal/ByteNotation.h"
#include "terminal/KeyMapping.h"
#include "terminal/OutgoingText.h"
#include "terminal/StatusLine.h"
#include "terminal/TextFileLoad.h"

#include <algorithm>
#include <utility>

// Members are made in the order the header declares them, whatever the order here, so a part may
// only use references to those declared earlier. The callback given to Line is the exception: it
// reaches Out, which is made later, so it must not run before construction is over.
Session::Owned::Owned(PlatformServices& platform, SerialPort& port)
    : Line(platform, port, [this] { Out.Discard(); }),   // what waited was never meant for this line
      Capture(Line.Link().Tap(), platform),
      LogTimes(Log, Line.Link(), platform),
      Out(Line.Link()),
      Interpreter(Screen, Out.QueuedAnswers(), platform, Log),
      Escape(Screen, Errors),
      Graphics(Overlay, Errors, Out.ImmediateAnswers()),
      View(Screen.History()),
      Inbound(Escape, Graphics, Interpreter),
      Pumping(platform, {Line.Link(), Line.Reconnect(), Inbound, Out, Paste, Log}),
      Keys(Line, Pumping, platform)
{
}

Session::Session(PlatformServices& platform, SerialPort& port)
    : Platform(platform), Part(platform, port), LastKeyTime(platform.GetTickCount())
{
    // Gives State a full snapshot before the first command.
    Refresh();
}

// Echo is copied out of Options because Alt+E and a remembered answer change it later. From here
// on the member counts, not Options.Echo.
void Session::UseOptions(const TerminalOptions& options)
{
    Options = options;
    Part.Interpreter.SetMode(options.Inbound);
    Part.Line.UseModemLines(options.ModemLines);
    Part.LogTimes.Enable(options.LogTime);
    Echo = options.Echo;
    Refresh();
}

// The order matters: the pump moves bytes first, then the capture writes what that pass left with
// it, and only then are failures collected, so a write that fails now is told by this same tick.
Outcome Session::Tick()
{
    Part.Pumping.Tick();
    Part.Keys.Tick();
    Part.Capture.WriteOut();
    Outcome outcome = WithCaptureFailure(Part.Line.TakeOutcome());
    if (outcome.What != Outcome::Kind::Nothing)
        Part.Pumping.Wake();
    return Done(std::move(outcome));
}

// Nothing is written to the capture's files here. What this pass adds to it waits for a tick,
// which TicksWanted plans while the capture has something pending.
Outcome Session::Received()
{
    Part.Pumping.Received();
    return Done(WithCaptureFailure(Part.Line.TakeOutcome()));
}

// The early return leaves the capture's failure untaken, so it is still there for the next pass to
// tell.
Outcome Session::WithCaptureFailure(Outcome outcome)
{
    // One message at a time: the line's goes first, the capture's with the next.
    if (outcome.What == Outcome::Kind::Failure)
        return outcome;
    const std::string failure = Part.Capture.TakeFailure();
    return failure.empty() ? outcome : Outcome::Failure("The capture stopped: " + failure);
}

// Rereading can change the text that the snapshot's ModemLines view points into, so the snapshot
// is rebuilt before State copies it.
SessionState Session::StatusTick()
{
    if (Part.Line.RereadModemLines())
        Refresh();
    Part.Pumping.StatusShown();
    return State();
}

TickPlan Session::TicksWanted() const
{
    // The shorter of two waits, where none loses to a number: 40 and 1500 give 40, none and 1500
    // give 1500, and only none with none stays none.
    const auto sooner = [](std::optional<std::uint64_t> a, std::optional<std::uint32_t> b) {
        return b && (!a || *b < *a) ? std::optional<std::uint64_t>(*b) : a;
    };
    // The status line shows again when a notice is over, to take it away.
    TickPlan plan = Part.Pumping.TicksWanted(sooner(StatusLineDueIn(State()), Part.Keys.NoticeDueIn()));
    // A DTR pulse has to end on time, so it can bring the pump tick forward or ask for one where
    // the pump wants none; Tick then runs Keys.Tick.
    if (const std::optional<std::uint32_t> pulse = Part.Keys.PulseDueIn())
        plan.Pump = plan.Pump ? std::min(*plan.Pump, *pulse) : *pulse;
    // What the capture holds goes to its files at the next tick: at most
    // a pump interval behind the line, and a write per tick, not per pass.
    if (Part.Capture.Pending() && !plan.Pump)
        plan.Pump = Pump::PumpIntervalMs;
    return plan;
}

SessionState Session::State() const
{
    SessionState state = Snapshot;
    state.Now = Platform.GetTickCount();
    state.Notice = Part.Keys.Notice();   // over by the clock, not by a command
    return state;
}

// Drops the bytes without a word when the line is closed or a paste is going out, so a caller that
// owes the user a reason must check first, as SendHex does. KeyDown and KeyUp pass on whatever
// their mapping gives; an empty result must not pull the view out of the history.
void Session::SendKeys(std::string_view bytes)
{
    if (Part.Line.Link().Connected() && !Part.Paste.Active() && !bytes.empty()) {
        Part.Out.SendKeys(bytes);
        Part.View.ReturnToLive();
    }
}

// Runs for keys that sent nothing too, so the time since the last key counts presses, not bytes
// sent.
void Session::KeyHandled()
{
    LastKeyTime = Platform.GetTickCount();
    Part.Pumping.Wake();
    Refresh();
}

// A character takes one of three ways: out to the device when connected, onto the screen when no
// line is open, or nowhere during a paste or while the line is held. LastKey and the key time are
// noted in all three.
void Session::KeyPress(char32_t character)
{
    LastKey = static_cast<std::uint8_t>(Latin1Byte(character));
    std::string typed;
    if (character == static_cast<char32_t>(ControlByte::Cr))
        typed = EnterSequence(Options.Enter);
    else
        AppendOutgoing(typed, character, Options.Inbound.Utf8);
    // While the port is away or coming, typing goes nowhere: echoed, it
    // would mix with what the device shows once it is there.
    if (!Part.Paste.Active() && !Part.Line.Held()) {
        // The echo draws only text, while with no line open all typed bytes are drawn, control
        // characters included.
        if (Part.Line.Link().Connected()) {
            Part.Out.SendKeys(typed);
            if (Echo)
                EchoTyped(typed);
        } else {
            for (const char byte : typed)
                Part.Interpreter.EmitChar(static_cast<std::uint8_t>(byte));
        }
        Part.View.ReturnToLive();
    }
    KeyHandled();
}

void Session::EchoTyped(std::string_view typed)
{
    // Only what makes a line of text: other control characters are commands
    // for the device, and an echoed ENQ would even answer itself to it.
    for (const char byte : typed) {
        // The cast keeps bytes from 0x80 up as text where char is signed: "é" in UTF-8 is 0xC3
        // 0xA9, and both would otherwise compare as negative and be lost.
        const bool text = static_cast<unsigned char>(byte) >= 0x20 || byte == ControlByte::Cr ||
                          byte == ControlByte::Lf || byte == ControlByte::Bs || byte == ControlByte::Ht;
        if (text)
            Part.Interpreter.EmitChar(static_cast<std::uint8_t>(byte));
    }
}

void Session::KeyDown(int virtualKey, int modifiers)
{
    // Scroll keys leave before SendKeys and KeyHandled: they must not return the view to live, and
    // they do not count as the last key.
    if (const std::optional<ScrollKey> scroll = ScrollbackKey(virtualKey, modifiers)) {
        MoveView(*scroll);
        Part.Pumping.Wake();
        Refresh();
        return;
    }
    SendKeys(KeyDownSequence(virtualKey));
    KeyHandled();
}

// Positive rows go back into the history, negative ones towards live, one screen height a page.
void Session::MoveView(ScrollKey key)
{
    switch (key) {
    case ScrollKey::PageBack:
        Part.View.MoveRows(ScreenRows);
        break;
    case ScrollKey::PageForward:
        Part.View.MoveRows(-ScreenRows);
        break;
    case ScrollKey::Oldest:
        Part.View.ToOldest();
        break;
    case ScrollKey::Live:
        Part.View.ReturnToLive();
        break;
    }
}

void Session::KeyUp(int virtualKey, int modifiers)
{
    // The parts of an action are tested one by one, not as alternatives, so one release may do
    // several things.
    const KeyUpAction action = KeyUpMapping(virtualKey, modifiers);
    if (action.StartBreak)
        Part.Keys.Break();
    if (action.ClearOverlay)
        Part.Overlay.GfxClear(0, 0, Part.Overlay.GraphicsWidth(), Part.Overlay.GraphicsHeight());
    if (action.ToggleLine)
        Part.Keys.Toggle(*action.ToggleLine);
    if (action.PulseDtr)
        Part.Keys.StartPulse();
    if (action.ToggleEcho) {
        Echo = !Echo;
        Part.Keys.Tell(Echo ? "echo on" : "echo off");
    }
    SendKeys(action.Send);
    KeyHandled();
}

void Session::Wheel(int units, bool page)
{
    Part.View.Wheel(units, page);
    Part.Pumping.Wake();
    Refresh();
}

Outcome Session::ToggleConnection()
{
    Part.Pumping.Wake();
    return Done(Part.Line.Toggle());
}

Outcome Session::Answered(const std::optional<std::string>& answer, const std::optional<AnswerOptions>& options)
{
    Part.Pumping.Wake();
    // The options must hold before the line opens, since the modem lines are applied at open and
    // RememberAnswersIn stores OptionsInForce with the answer. A missing or faulty answer changes
    // no option but still goes to the line.
    if (answer && options && !FindConnectAnswerFault(*answer))
        UseAnswerOptions(*options);
    return Done(Part.Line.Answered(answer));
}

AnswerOptions Session::OptionsInForce() const
{
    // Filled by position, so the order must follow the fields of AnswerOptions.
    return {Options.Enter, Echo, Options.Inbound.Utf8, Options.ModemLines};
}

// Does not refresh the snapshot; Answered does so through Done.
void Session::UseAnswerOptions(const AnswerOptions& options)
{
    Options.Enter = options.Enter;
    Echo = options.Echo;
    Options.Inbound.Utf8 = options.Utf8;
    Part.Interpreter.SetMode(Options.Inbound);
    Options.ModemLines = options.ModemLines;
    Part.Line.UseModemLines(options.ModemLines);
}

Outcome Session::Connect(const std::string& answer)
{
    Part.Pumping.Wake();
    return Done(Part.Line.Connect(answer));
}

void Session::Disconnect()
{
    Part.Line.Disconnect();
    Refresh();
}

Outcome Session::ConnectOrWait(const std::string& answer)
{
    Part.Pumping.Wake();
    return Done(Part.Line.ConnectOrWait(answer));
}

Outcome Session::ChangeSettings(const LineChoice& choice)
{
    Part.Pumping.Wake();
    if (!FindConnectAnswerFault(choice.Answer))
        Options.Enter = choice.Enter;
    return Done(Part.Line.ChangeSettings(choice.Answer));
}

Outcome Session::StartLogging(const std::string& path)
{
    Part.Pumping.Wake();
    const std::string failure = Part.Log.Create(path);
    // An empty text from Create means that logging has begun.
    if (failure.empty())
        return Done({});
    return Done(Outcome::Failure("The log file cannot be created: " + path + "\r" + failure));
}

void Session::StartLogging(SafeFile::OpenFile file)
{
    Part.Pumping.Wake();
    Part.Log.Start(std::move(file));
    Refresh();
}

void Session::StopLogging()
{
    Part.Pumping.Wake();
    Part.Log.Close();
    Refresh();
}

void Session::StampLogLines(bool on)
{
    Part.Pumping.Wake();
    Part.LogTimes.Enable(on);
    Refresh();
}

Outcome Session::SendHex(std::string_view text)
{
    const NotationBytes read = ReadHexSend(text, Options.Inbound.Utf8);
    if (read.Fault)
        return Done(Outcome::Failure(FaultText(*read.Fault)));
    // SendKeys would drop the bytes silently in these two cases, so they are tested here first to
    // give the user a reason.
    if (!Part.Line.Link().Connected())
        return Done(Outcome::Failure("Nothing was sent: the line is not open."));
    if (Part.Paste.Active())
        return Done(Outcome::Failure("Nothing was sent: a paste is going out."));
    SendKeys(read.Bytes);
    KeyHandled();
    // KeyHandled has already refreshed the snapshot, so Done is not needed.
    return {};
}

Outcome Session::StartCapture(const std::string& path)
{
    Part.Pumping.Wake();
    CaptureFile::Created created = CaptureFile::Create(path);
    // Start is not reached on a failure, so Capture stays as it was.
    if (!created.Failure.empty())
        return Done(Outcome::Failure("The capture cannot be created: " + created.Failure));
    Part.Capture.Start(std::move(created.Opened));
    return Done({});
}

void Session::StartCapture(CaptureFile::Files files)
{
    Part.Pumping.Wake();
    Part.Capture.Start(std::move(files));
    Refresh();
}

void Session::StopCapture()
{
    Part.Pumping.Wake();
    Part.Capture.Close();
    Refresh();
}

void Session::PasteClipboardText(std::string_view text)
{
    Part.Pumping.Wake();
    // The text is converted as it is queued, so a later change of the UTF-8 option does not touch
    // a paste under way.
    if (!Part.Paste.Active())
        Part.Paste.QueuePasteText(OutgoingText(text, Options.Inbound.Utf8));
    Refresh();
}

Outcome Session::LoadTextFile(const std::string& path)
{
    Part.Pumping.Wake();
    if (Part.Paste.Active())
        return Done({});
    // A file that cannot be read, or is not a regular file, queues nothing, without a message.
    const TextFileLoad load = ::LoadTextFile(path);
    if (!load.Refusal.empty())
        return Done(Outcome::Failure(load.Refusal));
    if (load.Text)
        Part.Paste.QueuePasteText(JoinFileLines(*load.Text));
    return Done({});
}

void Session::CancelPaste()
{
    Part.Pumping.Wake();
    Part.Paste.Cancel();
    Refresh();
}

// The line is let go first, because while it is open more could still come for the log and the
// capture.
void Session::Close()
{
    Part.Line.Disconnect();
    Part.Errors.Save(ErrorListFileName);
    Part.Log.Close();
    Part.Capture.Close();
    Refresh();
}

void Session::Feed(std::string_view bytes)
{
    // Goes past the pump, so the time of the last received byte stays as it was; FeedEachByte goes
    // through the pump.
    Part.Inbound.Feed(bytes);
    Refresh();
}

void Session::FeedEachByte(std::string_view bytes)
{
    Part.Pumping.ReceiveEachByte(bytes);
    Refresh();
}

bool Session::TakeCursorMoved()
{
    // Reading clears the flag, so a second asker in the same period would get false.
    return std::exchange(Part.Screen.CursorMoved, false);
}

Session::Looks Session::Parts() const
{
    const Connection& line = Part.Line;
    return {Part.Screen, Part.Overlay, Part.Errors, Part.Escape, Part.Graphics, line, line.Link(),
            line.Reconnect(), Part.Out, Part.Pumping, Part.Paste, Part.View, Part.Log, Part.Capture};
}

// The argument is evaluated before this body runs, so in Done(Part.Line.Toggle()) the snapshot
// already shows the toggled line.
Outcome Session::Done(Outcome outcome)
{
    Refresh();
    return outcome;
}

// Line, ModemLines and Failure are kept as views, not copies. The parts must hand out text that
// outlives the call, and the snapshot must be rebuilt whenever that text changes. Connected and
// Waiting are set before the views that depend on them.
void Session::Refresh()
{
    const TextScreen& screen = Part.Screen;
    const Connection& line = Part.Line;
    SessionState& state = Snapshot;
    state.Now = Platform.GetTickCount();
    state.LastRxTime = Part.Pumping.LastRxTime();
    state.LastKeyTime = LastKeyTime;
    state.LastChar = screen.LastChar;
    state.LastKey = LastKey;
    state.CursorCol = screen.CursorCol;
    state.CursorRow = screen.CursorRow;
    state.Connected = line.Link().Connected();
    state.Connecting = line.Link().Opening();
    state.Line = state.Connected ? std::string_view(line.LineText()) : std::string_view();
    state.ModemLines = state.Connected ? std::string_view(line.ModemLinesText()) : std::string_view();
    state.Waiting = line.Reconnect().Waiting();
    state.CanDisconnect = line.CanLetGo();
    state.Failure = state.Waiting ? std::string_view(line.Reconnect().Failure()) : std::string_view();
    state.Logging = Part.Log.Logging();
    state.LogTime = Part.LogTimes.Enabled();
    state.Capturing = Part.Capture.Capturing();
    state.Replay = Options.Replay;
    state.PasteActive = Part.Paste.Active();
    state.PasteSize = Part.Paste.PasteSize;
    state.PastePos = Part.Paste.PastePos;
    state.ViewOffset = Part.View.Offset();
    state.ReadOn = Part.Pumping.MoreToReadNow();
    state.Echo = Echo;
}
