#include "terminal/Session.h"

#include <fstream>
#include <iterator>

namespace {

constexpr std::int32_t BreakTicks = 10;

} // namespace

Session::Session(PlatformServices& platform, SerialPort& port)
    : Platform(platform),
      Screen(platform),
      Interpreter(Screen, TxBuffer, platform, Log),
      Escape(Screen, Errors),
      Graphics(Overlay, Errors, [this](std::string_view reply) { Link.SerialWrite(reply); }),
      Link(port, platform, TxBuffer),
      Reconnect(Link, platform),
      View(Screen.History()),
      Inbound(Escape, Graphics, Interpreter),
      LastRxTime(platform.GetTickCount()),
      LastKeyTime(LastRxTime),
      LastPasteLineTime(LastRxTime - PasteLineIntervalMs)
{
}

void Session::Receive()
{
    const std::uint32_t start = Platform.GetTickCount();
    const InboundPipeline::StopCheck budgetSpent = [&] { return ElapsedMs(Platform.GetTickCount(), start) >= ReceiveBudgetMs; };
    while (Link.Connected() && Link.QueuedOutput() <= MaxQueuedOutputBytes) {
        const std::string_view received = Link.SerialReadAvailable(ReceiveSliceBytes);
        if (received.empty())
            break;
        LastRxTime = Platform.GetTickCount();
        const std::size_t taken = Inbound.Feed(received, budgetSpent);
        Link.SerialUnread(received.size() - taken);
        if (taken < received.size() || ElapsedMs(LastRxTime, start) >= ReceiveBudgetMs)
            break;
    }
    ReceiveBehind = Link.Connected()
        && (Link.HoldsReceived() || Link.QueuedOutput() > MaxQueuedOutputBytes
            || ElapsedMs(Platform.GetTickCount(), start) >= ReceiveBudgetMs);
}

void Session::Timer3Timer()
{
    Reconnect.Tick();
    Receive();

    // A paste waits with the line for the port to come back.
    const std::uint32_t now = Platform.GetTickCount();
    if (ElapsedMs(now, LastRxTime) > PasteSilenceMs && Paste.PastePos != 0 && Paste.PasteSize != 0
        && ElapsedMs(now, LastPasteLineTime) >= PasteLineIntervalMs && !Reconnect.Waiting()) {
        Paste.MoveNextLine(TxBuffer);
        LastPasteLineTime = now;
    }

    SendNow();

    if (BreakClock != -1) {
        if (BreakClock == 0)
            Link.SerialSetBreak();
        BreakClock += PumpIntervalMs;
        if (BreakClock > BreakTicks * PumpIntervalMs) {
            BreakClock = -1;
            Link.SerialClearBreak();
        }
    }
}

void Session::SendNow()
{
    if (Link.Connected() && !TxBuffer.empty()) {
        Link.SerialWrite(TxBuffer);
        TxBuffer.clear();
    } else if (TxBuffer.size() > MaxTxBytesWhileClosed) {
        TxBuffer.clear();
    }
}

bool Session::PumpIdle() const
{
    // While the line is closed, what TxBuffer holds can never be sent.
    return !Paste.Active() && BreakClock == -1 && (TxBuffer.empty() || !Link.Connected()) && !ReceiveBehind
        && Link.QueuedOutput() == 0 && !Reconnect.Waiting();
}

void Session::SendKeys(std::string_view bytes)
{
    if (Link.Connected() && !Paste.Active() && !bytes.empty()) {
        TxBuffer.append(bytes);
        View.ReturnToLive();
    }
}

void Session::KeyPress(std::uint8_t ch)
{
    LastKey = ch;
    // While the port is away, typing goes nowhere: echoed, it would mix
    // with what the device shows when it is back.
    if (!Paste.Active() && !Reconnect.Waiting()) {
        if (Link.Connected())
            TxBuffer.push_back(static_cast<char>(ch));
        else
            Interpreter.EmitChar(ch);
        View.ReturnToLive();
    }
    LastKeyTime = Platform.GetTickCount();
}

void Session::KeyDown(int virtualKey)
{
    SendKeys(KeyDownSequence(virtualKey));
    LastKeyTime = Platform.GetTickCount();
}

bool Session::KeyUp(int virtualKey, int modifiers)
{
    const KeyUpAction action = KeyUpMapping(virtualKey, modifiers);
    if (action.StartBreak)
        BreakClock = 0;
    if (action.ClearOverlay)
        Overlay.GfxClear(0, 0, Overlay.GraphicsWidth(), Overlay.GraphicsHeight());
    SendKeys(action.Send);
    LastKeyTime = Platform.GetTickCount();
    return action.Consume;
}

void Session::ToggleConnection(const PortSpecPrompt& ask)
{
    if (Reconnect.Waiting()) {
        Reconnect.Stop();
        return;
    }
    if (Link.Connected()) {
        Link.SerialClose();
        return;
    }
    while (!Link.Connected()) {
        const std::optional<std::string> answer = ask(PortSpec);
        if (!answer)
            return;
        PortSpec = *answer;
        if (const auto target = ParseConnectAnswer(PortSpec)) {
            Link.SerialOpen(target->Port, target->Settings);
            if (Link.Connected())
                Reconnect.Opened(*target);
        }
    }
}

bool Session::ConnectOrWait(const std::string& answer)
{
    const auto target = ParseConnectAnswer(answer);
    if (!target || !Reconnect.OpenOrWait(*target))
        return false;
    PortSpec = answer;
    return true;
}

void Session::StartLogging(const std::string& path)
{
    Log.Create(path);
}

void Session::StopLogging()
{
    Log.Close();
}

void Session::PasteClipboardText(std::string_view text)
{
    if (!Paste.Active())
        Paste.QueuePasteText(text);
}

void Session::LoadTextFile(const std::string& path)
{
    if (Paste.Active())
        return;
    std::string bytes;
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file)
            return;
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (file.bad())
            return;
    } catch (const std::exception&) {
        return;   // a file that cannot be read queues nothing, without a message
    }
    Paste.QueuePasteText(JoinFileLines(bytes));
}

void Session::Close()
{
    Reconnect.Stop();
    Link.SerialClose();
    Errors.Save("ErrorList.TXT");
    Log.Close();
}
