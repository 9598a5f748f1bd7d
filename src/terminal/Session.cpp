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

Session::Parts::Parts(PlatformServices& platform, SerialPort& port, ReconnectWatch::Opener reopen)
    : Link(port, platform),
      Capture(Link.Tap(), platform),
      LogTimes(Log, Link, platform),
      Out(Link),
      Interpreter(Screen, Out.QueuedAnswers(), platform, Log),
      Escape(Screen, Errors),
      Graphics(Overlay, Errors, Out.ImmediateAnswers()),
      Reconnect(Link, platform, std::move(reopen)),
      View(Screen.History()),
      Inbound(Escape, Graphics, Interpreter),
      Pumping(platform, {Link, Reconnect, Inbound, Out, Paste, Log}),
      Keys(Link, Pumping, platform)
{
}

std::string Session::Parts::OpenLine(const ConnectTarget& target)
{
    Out.Discard();
    std::string failure = Link.TryOpen(target.Port, target.Settings);
    if (Link.Connected())
        NoteLine();
    return failure;
}

void Session::Parts::NoteLine()
{
    LineText = Link.LineSummary();
    ModemText = Link.ModemLinesText();
}

Session::Session(PlatformServices& platform, SerialPort& port)
    : Platform(platform),
      Part(platform, port, [this](const ConnectTarget& target) { return Reopen(target); }),
      LastKeyTime(platform.GetTickCount())
{
    Part.Link.OnOpenFinished([this](const std::string& failure) { OpenFinished(failure); });
}

void Session::UseOptions(const TerminalOptions& options)
{
    Options = options;
    Part.Interpreter.SetMode(options.Inbound);
    Part.LogTimes.Enable(options.LogTime);
    Echo = options.Echo;
}

std::string Session::Reopen(const ConnectTarget& target)
{
    std::string failure = Part.OpenLine(target);
    if (Part.Link.Connected() && Part.Reconnect.Waiting())
        RememberAwaited();
    return failure;
}

void Session::RememberAwaited()
{
    if (!AwaitedAnswer.empty())
        Remember(std::exchange(AwaitedAnswer, {}));
}

void Session::Remember(const std::string& answer)
{
    if (Remembered != nullptr)
        Remembered->Remember(answer);
}

TickPlan Session::TicksWanted() const
{
    const auto sooner = [](std::optional<std::uint64_t> a, std::optional<std::uint32_t> b) {
        return b && (!a || *b < *a) ? std::optional<std::uint64_t>(*b) : a;
    };
    // The status line shows again when a notice is over, to take it away.
    TickPlan plan = Part.Pumping.TicksWanted(sooner(StatusLineDueIn(State()), Part.Keys.NoticeDueIn()));
    if (const std::optional<std::uint32_t> pulse = Part.Keys.PulseDueIn())
        plan.Pump = plan.Pump ? std::min(*plan.Pump, *pulse) : *pulse;
    // What the capture holds goes to its files at the next tick: at most
    // a pump interval behind the line, and a write per tick, not per pass.
    if (Part.Capture.Pending() && !plan.Pump)
        plan.Pump = Pump::PumpIntervalMs;
    return plan;
}

void Session::SendKeys(std::string_view bytes)
{
    if (Part.Link.Connected() && !Part.Paste.Active() && !bytes.empty()) {
        Part.Out.SendKeys(bytes);
        Part.View.ReturnToLive();
    }
}

void Session::KeyHandled()
{
    LastKeyTime = Platform.GetTickCount();
    Part.Pumping.Wake();
}

void Session::TellCaptureFailure()
{
    const std::string failure = Part.Capture.TakeFailure();
    if (!failure.empty())
        Platform.ShowMessage("The capture stopped: " + failure);
}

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
    if (!Part.Paste.Active() && !Part.Reconnect.Waiting() && !Part.Link.Opening()) {
        if (Part.Link.Connected()) {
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
        const bool text = static_cast<unsigned char>(byte) >= 0x20 || byte == ControlByte::Cr ||
                          byte == ControlByte::Lf || byte == ControlByte::Bs || byte == ControlByte::Ht;
        if (text)
            Part.Interpreter.EmitChar(static_cast<std::uint8_t>(byte));
    }
}

void Session::KeyDown(int virtualKey, int modifiers)
{
    if (const std::optional<ScrollKey> scroll = ScrollbackKey(virtualKey, modifiers)) {
        MoveView(*scroll);
        Part.Pumping.Wake();
        return;
    }
    SendKeys(KeyDownSequence(virtualKey));
    KeyHandled();
}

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
    const KeyUpAction action = KeyUpMapping(virtualKey, modifiers);
    if (action.StartBreak)
        Part.Keys.Break();
    if (action.ClearOverlay)
        Part.Overlay.GfxClear(0, 0, Part.Overlay.GraphicsWidth(), Part.Overlay.GraphicsHeight());
    if ((action.ToggleLine && Part.Keys.Toggle(*action.ToggleLine)) || (action.PulseDtr && Part.Keys.StartPulse()))
        Part.NoteLine();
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
}

void Session::ToggleConnection(const PortSpecPrompt& ask)
{
    Part.Pumping.Wake();
    if (State().CanDisconnect) {
        Disconnect();
        return;
    }
    Prompt = ask;
    AskUntilConnected();
}

void Session::AskUntilConnected()
{
    while (!Part.Link.Connected()) {
        const std::optional<std::string> answer = Prompt(LastAnswer);
        if (!answer)
            return;
        LastAnswer = *answer;
        Connect(LastAnswer);
        if (Part.Link.Opening()) {
            AskAfterFailure = true;
            return;
        }
    }
}

bool Session::Connect(const std::string& answer)
{
    Part.Pumping.Wake();
    AskAfterFailure = false;
    // Checked before anything is opened: opening a USB serial port resets
    // most boards, and a typo must not.
    if (const std::optional<ConnectAnswerFault> fault = FindConnectAnswerFault(answer)) {
        if (fault->In != ConnectAnswerFault::Part::Whole)
            Platform.ShowMessage(RefusedAnswerMessage(*fault));
        return false;
    }
    const auto target = TargetOf(answer);
    AwaitedAnswer.clear();   // this answer comes instead
    const std::string failure = Part.OpenLine(*target);
    const UserOpen open{answer, *target};
    if (Part.Link.Opening()) {
        Opening = open;
    } else if (failure.empty()) {
        UserLineOpened(open);
    } else {
        Platform.ShowMessage(failure);
    }
    return Part.Link.Connected();
}

void Session::OpenFinished(const std::string& failure)
{
    Part.Pumping.Wake();
    if (failure.empty())
        Part.NoteLine();
    if (Part.Reconnect.Attempting()) {
        Part.Reconnect.OpenFinished(failure);
        if (failure.empty())
            RememberAwaited();
        return;
    }
    const std::optional<UserOpen> open = std::exchange(Opening, std::nullopt);
    if (failure.empty()) {
        if (open)
            UserLineOpened(*open);
        return;
    }
    Platform.ShowMessage(failure);
    if (std::exchange(AskAfterFailure, false))
        AskUntilConnected();
}

void Session::UserLineOpened(const UserOpen& open)
{
    Part.Reconnect.Opened(open.Target);
    Remember(open.Answer);
}

void Session::Disconnect()
{
    // A wait for a lost line and an open under way end too.
    Part.Reconnect.Stop();
    Part.Link.SerialClose();
    Opening.reset();
    AskAfterFailure = false;
}

void Session::EnableReconnect()
{
    Part.Reconnect.Enable();
}

bool Session::ConnectOrWait(const std::string& answer)
{
    Part.Pumping.Wake();
    const auto target = TargetOf(answer);
    if (!target || !Part.Reconnect.OpenOrWait(*target))
        return false;
    LastAnswer = answer;
    if (Part.Link.Connected())
        Remember(answer);
    else
        AwaitedAnswer = answer;
    return true;
}

void Session::StartLogging(const std::string& path)
{
    Part.Pumping.Wake();
    const std::string failure = Part.Log.Create(path);
    if (!failure.empty())
        Platform.ShowMessage("The log file cannot be created: " + path + "\r" + failure);
}

void Session::StartLogging(SafeFile::OpenFile file)
{
    Part.Pumping.Wake();
    Part.Log.Start(std::move(file));
}

void Session::StopLogging()
{
    Part.Pumping.Wake();
    Part.Log.Close();
}

void Session::StampLogLines(bool on)
{
    Part.Pumping.Wake();
    Part.LogTimes.Enable(on);
}

std::string Session::SendHex(std::string_view text)
{
    const NotationBytes read = ReadHexSend(text, Options.Inbound.Utf8);
    if (read.Fault)
        return FaultText(*read.Fault);
    if (!Part.Link.Connected())
        return "Nothing was sent: the line is not open.";
    if (Part.Paste.Active())
        return "Nothing was sent: a paste is going out.";
    SendKeys(read.Bytes);
    KeyHandled();
    return {};
}

void Session::StartCapture(const std::string& path)
{
    Part.Pumping.Wake();
    CaptureFile::Created created = CaptureFile::Create(path);
    if (!created.Failure.empty())
        Platform.ShowMessage("The capture cannot be created: " + created.Failure);
    else
        Part.Capture.Start(std::move(created.Opened));
}

void Session::StartCapture(CaptureFile::Files files)
{
    Part.Pumping.Wake();
    Part.Capture.Start(std::move(files));
}

void Session::StopCapture()
{
    Part.Pumping.Wake();
    Part.Capture.Close();
}

void Session::PasteClipboardText(std::string_view text)
{
    Part.Pumping.Wake();
    if (!Part.Paste.Active())
        Part.Paste.QueuePasteText(OutgoingText(text, Options.Inbound.Utf8));
}

void Session::LoadTextFile(const std::string& path)
{
    Part.Pumping.Wake();
    if (Part.Paste.Active())
        return;
    // A file that cannot be read, or is not a regular file, queues nothing, without a message.
    const TextFileLoad load = ::LoadTextFile(path);
    if (!load.Refusal.empty())
        Platform.ShowMessage(load.Refusal);
    else if (load.Text)
        Part.Paste.QueuePasteText(JoinFileLines(*load.Text));
}

void Session::CancelPaste()
{
    Part.Pumping.Wake();
    Part.Paste.Cancel();
}

void Session::Close()
{
    Disconnect();
    Part.Errors.Save(ErrorListFileName);
    Part.Log.Close();
    Part.Capture.Close();
}

SessionState Session::State() const
{
    const TextScreen& screen = Part.Screen;
    SessionState state;
    state.Now = Platform.GetTickCount();
    state.LastRxTime = Part.Pumping.LastRxTime();
    state.LastKeyTime = LastKeyTime;
    state.LastChar = screen.LastChar;
    state.LastKey = LastKey;
    state.CursorCol = screen.CursorCol;
    state.CursorRow = screen.CursorRow;
    state.Connected = Part.Link.Connected();
    state.Connecting = Part.Link.Opening();
    if (state.Connected) {
        state.Line = Part.LineText;
        state.ModemLines = Part.ModemText;
    }
    state.Waiting = Part.Reconnect.Waiting();
    state.CanDisconnect = state.Connected || state.Connecting || state.Waiting;
    if (state.Waiting)
        state.Failure = Part.Reconnect.Failure();
    state.Logging = Part.Log.Logging();
    state.LogTime = Part.LogTimes.Enabled();
    state.Capturing = Part.Capture.Capturing();
    state.Replay = Options.Replay;
    state.PasteActive = Part.Paste.Active();
    state.PasteSize = Part.Paste.PasteSize;
    state.PastePos = Part.Paste.PastePos;
    state.ViewOffset = Part.View.Offset();
    state.Echo = Echo;
    state.Notice = Part.Keys.Notice();
    return state;
}

bool Session::TakeCursorMoved()
{
    return std::exchange(Part.Screen.CursorMoved, false);
}
