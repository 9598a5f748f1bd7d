#include "terminal/Session.h"

#include "services/SafeFile.h"

#include <vector>

namespace {

constexpr std::int32_t BreakTicks = 10;
constexpr std::size_t LoadBlockBytes = 64 * 1024;

// The text of a file up to its first NUL, read a block at a time so that
// nothing past the NUL is ever held. Nothing when a read fails, and more than
// limit bytes when the file holds more (it may have grown since it was opened).
std::optional<std::string> ReadUpToNul(SafeFile::OpenFile& file, std::size_t limit)
{
    std::string text;
    std::vector<char> block(LoadBlockBytes);
    while (text.size() <= limit) {
        const std::ptrdiff_t count = file.ReadSome(block);
        if (count < 0)
            return std::nullopt;
        const std::string_view piece(block.data(), static_cast<std::size_t>(count));
        const std::size_t nul = piece.find('\0');
        text.append(piece.substr(0, nul));
        if (count == 0 || nul != std::string_view::npos)
            break;
    }
    return text;
}

} // namespace

Session::Session(PlatformServices& platform, SerialPort& port)
    : Platform(platform),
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
    // Once a pass, so that what reached the screen is in the file too.
    Log.WriteOut();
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
    Log.WriteOut();   // typed characters echoed since the last pass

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
        && Link.QueuedOutput() == 0 && !Reconnect.Waiting() && !Log.Pending();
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
    const std::string failure = Log.Create(path);
    if (!failure.empty())
        Platform.ShowMessage("The log file cannot be created: " + path + "\r" + failure);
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
    // A file that cannot be read, or is not a regular file, queues nothing, without a message.
    SafeFile::Opened opened = SafeFile::OpenRegularForReading(path);
    if (!opened.File.IsOpen())
        return;
    const bool tooLarge = opened.Size > MaxLoadBytes;
    const std::optional<std::string> text = tooLarge ? std::nullopt : ReadUpToNul(opened.File, MaxLoadBytes);
    if (tooLarge || (text && text->size() > MaxLoadBytes)) {
        Platform.ShowMessage("The file cannot be loaded: " + path + "\rIt is larger than " +
                             std::to_string(MaxLoadBytes >> 20) + " MiB, the most a load takes.");
        return;
    }
    if (!text)
        return;
    Paste.QueuePasteText(JoinFileLines(*text));
}

void Session::Close()
{
    Reconnect.Stop();
    Link.SerialClose();
    Errors.Save(ErrorListFileName);
    Log.Close();
}
