#include "serial/SerialLink.h"

#include "serial/LineWords.h"
#include "services/OneLineText.h"

#include <algorithm>
#include <exception>

namespace {

constexpr std::size_t SystemTextMax = 255;
constexpr std::string_view HeldElsewhereText = "in use by another program";
// The step of an open whose port named none.
constexpr std::string_view UnnamedOpenStep = "open";

// Step "ReadFile" with outcome " failed" gives "Serial I/O error: ReadFile failed"; the outcome
// brings its own leading space.
std::string StepMessage(std::string_view step, std::string_view outcome)
{
    std::string message(SerialLink::MessagePrefix);
    message += step;
    message += outcome;
    return message;
}

// The system's text for an error, without the line ends and full stop that
// some systems end it with.
std::string TrimmedSystemText(std::string text)
{
    if (text.size() > SystemTextMax)
        text.resize(SystemTextMax);
    // Without the cast, bytes above 127 would be negative where char is signed and would be
    // stripped like spaces. "Access denied.\r\n" loses the line end, then the full stop. Trimming
    // after the cut also cleans an end that the cut itself made.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

// The step a failure names: the port's own where it has one (a socket's).
std::string_view FailedStep(std::string_view step, const PortStatus& status)
{
    return status.Step.empty() ? step : status.Step;
}

// The failure with a second line of why, after the system's code where
// there is one: "\r(5)  ...".
std::string FailedWithReason(std::string_view step, const PortStatus& status, std::string_view reason)
{
    std::string message = StepMessage(FailedStep(step, status), " failed") + "\r";
    if (!status.Closed) {
        message += '(';
        message += std::to_string(status.Code);
        message += ")  ";
    }
    message += reason;
    return message;
}

// A read or write that failed, with the device as an open names it
// ("\r(5)  Input/output error: /dev/ttyUSB0").
std::string TransferFailedMessage(std::string_view step, const PortStatus& status, const std::string& path)
{
    std::string reason = TrimmedSystemText(status.Text);
    reason += ": ";
    reason += OneLineText(path);
    return FailedWithReason(step, status, reason);
}

// An open step that failed: with the system's reason and the device, when
// the system gave one ("\r(2)  No such file or directory: /dev/ttyUSB0"),
// what the device kept of the settings asked for, and the port's advice.
std::string OpenFailedMessage(const PortStatus& status, const std::string& path)
{
    const std::string_view step = status.Step.empty() ? UnnamedOpenStep : status.Step;
    if (status.Threw)
        return StepMessage(step, " exception");
    if (status.NoReason)
        return StepMessage(step, " failed");
    const std::string& kept = status.Kept;
    std::string reason = status.HeldElsewhere ? std::string(HeldElsewhereText) : TrimmedSystemText(status.Text);
    reason += ": ";
    reason += OneLineText(path);
    if (!kept.empty()) {
        reason += ": the device keeps ";
        reason += kept;
    }
    std::string message = FailedWithReason(step, status, reason);
    if (!status.Advice.empty()) {
        message += '\r';
        message += status.Advice;
    }
    return message;
}

// Raised for as long as a read or write runs, also if the message throws.
class BusyScope {
public:
    // The destructor lowers the flag instead of restoring its old value, so callers must test the
    // flag before they make a scope; an inner scope would end the outer one's protection.
    explicit BusyScope(bool& flag) : Flag(flag) { Flag = true; }
    ~BusyScope() { Flag = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& Flag;
};

} // namespace

SerialLink::SerialLink(SerialPort& port, PlatformServices& platform)
    : Port(port), Platform(platform)
{
}

std::string SerialLink::SerialOpen(const std::string& portName, const std::string& settings)
{
    SerialClose();
    OpenStart = Platform.GetTickCount();
    PortName = portName;
    PortOpening opening;
    try {
        opening = Port.Open({portName, settings});
    } catch (const std::exception&) {
        // A port's steps fail, they do not throw; one that throws all the
        // same is told as the open's.
        opening = {PortStatus::Exception(), portName, {}};
    }
    Path = std::move(opening.Path);
    InForce = opening.Line;
    return Conclude(opening.Status);
}

std::string SerialLink::Conclude(const PortStatus& status)
{
    IsOpening = status.Pending;
    if (IsOpening) {
        OpeningStep = status.Step;
        return {};
    }
    if (status.Failed())
        return OpenFailedMessage(status, Path);
    IsConnected = true;
    Modem.Start(InForce);
    AskedAt = Platform.GetTickCount();
    Watchers.LineOpened(AskedAt);
    return {};
}

void SerialLink::FinishOpen()
{
    PortStatus status;
    try {
        status = Port.OpenProgress();
    } catch (const std::exception&) {
        status = PortStatus::Exception().In(OpeningStep);
    }
    if (status.Pending && ElapsedMs(Platform.GetTickCount(), OpenStart) >= OpenBoundMs)
        status = PortStatus::ConditionFailure(std::errc::timed_out).In(status.Step);
    const std::string message = Conclude(status);
    if (IsOpening)
        return;
    if (!IsConnected)
        ClosePort();   // drops the connection under way
    if (OpenFinished)
        OpenFinished(message);
}

bool SerialLink::ChangeLine(const LineSettings& settings)
{
    if (!IsConnected)
        return false;
    PortStatus status;
    try {
        status = Port.ChangeLine(settings);
    } catch (const std::exception&) {
        status = PortStatus::Exception();
    }
    if (status.Failed())
        return false;
    InForce = settings;
    Modem.Start(InForce);   // RTS/CTS may have come or gone
    AskedAt = Platform.GetTickCount();
    return true;
}

bool SerialLink::PortPresent(const std::string& portName) const
{
    return Port.Exists(portName);
}

bool SerialLink::ReadFromPort()
{
    if (IsReading || !IsConnected)
        return false;
    BusyScope busy(IsReading);
    std::size_t count = 0;
    if (!Transfer("ReadFile", [&] { return Port.Read(ReadAhead, count); }) || count == 0)
        return false;
    ReadEnd = std::min(count, ReadAhead.size());
    ReadNext = 0;
    if (Watchers.Watched())
        Watchers.Received({reinterpret_cast<const char*>(ReadAhead.data()), ReadEnd}, Platform.GetTickCount());
    return true;
}

std::string_view SerialLink::SerialReadAvailable(std::size_t most)
{
    // Bytes are only held while connected and no read is in progress.
    if (ReadNext == ReadEnd && !ReadFromPort())
        return {};
    const std::size_t count = std::min(most, ReadEnd - ReadNext);
    const std::string_view waiting(reinterpret_cast<const char*>(ReadAhead.data()) + ReadNext, count);
    ReadNext += count;
    return waiting;
}

void SerialLink::SerialWrite(std::string_view text)
{
    if (IsWriting || !IsConnected)
        return;
    BusyScope busy(IsWriting);
    if (Transfer("WriteFile", [&] { return Port.Write(text); }) && Watchers.Watched())
        Watchers.Sent(text, Platform.GetTickCount());
}

template <typename Operation>
bool SerialLink::Transfer(std::string_view step, Operation operation)
{
    std::string message;
    try {
        const PortStatus status = operation();
        if (!status.Failed())
            return true;
        message = TransferFailedMessage(step, status, Path);
    } catch (const std::exception&) {
        message = StepMessage(step, " exception");
    }
    ClosePort();
    if (LineLost)
        LineLost(message);
    return false;
}

void SerialLink::SerialClose()
{
    // An open still under way holds the port too, so it must be closed as well.
    if (IsConnected || IsOpening)
        ClosePort();
}

void SerialLink::SerialSetBreak() { SetBreak(true); }

void SerialLink::SerialClearBreak() { SetBreak(false); }

void SerialLink::SetBreak(bool on)
{
    if (!IsConnected)
        return;
    try {
        Port.SetBreak(on);   // a line that cannot break still carries data
    } catch (const std::exception&) {
    }
}

bool SerialLink::SetModemLine(ModemLine line, bool on)
{
    return ChangeModemLine([&] { return Modem.Set(line, on); });
}

bool SerialLink::ToggleModemLine(ModemLine line)
{
    return ChangeModemLine([&] { return Modem.Toggle(line); });
}

template <typename Change>
bool SerialLink::ChangeModemLine(Change change)
{
    if (!IsConnected)
        return false;
    try {
        if (!change())
            return false;
    } catch (const std::exception&) {
        return false;
    }
    // A far end has its time to answer the change.
    AskedAt = Platform.GetTickCount();
    return true;
}

std::string SerialLink::ModemLinesText() const
{
    return IsConnected ? Modem.Text() : std::string();
}

bool SerialLink::RereadModemLines()
{
    return IsConnected && Modem.Reread();
}

std::string SerialLink::LineSummary() const
{
    // The leading :: picks the free function; the plain name would find this member, which takes
    // no arguments.
    return IsConnected ? ::LineSummary(PortName, InForce) : std::string();
}

std::string SerialLink::LineNotes() const
{
    if (!IsConnected)
        return {};
    return Port.LineNotes(ElapsedMs(Platform.GetTickCount(), AskedAt) >= AnswerBoundMs);
}

void SerialLink::ClosePort()
{
    // The link's own state is cleared before the port is called, so it counts as closed even if
    // Close throws.
    IsConnected = false;
    IsOpening = false;
    Modem.Forget();
    // Drops undelivered bytes, and with ReadNext at 0 a later SerialUnread has nothing to step
    // back over.
    ReadNext = ReadEnd = 0;
    try {
        Port.Close();
    } catch (const std::exception&) {
        // Nothing more can be done with a port that will not close.
    }
}
