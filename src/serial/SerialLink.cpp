#include "serial/SerialLink.h"

#include "network/NetworkAddress.h"
#include "serial/LineWords.h"
#include "serial/LocalDevice.h"
#include "services/OneLineText.h"

#include <algorithm>
#include <exception>

namespace {

constexpr std::size_t SystemTextMax = 255;
constexpr std::string_view HeldElsewhereText = "in use by another program";

// A network address is its own path; a local device is named as the system
// names it.
std::string DevicePath(const std::string& portName)
{
    return IsNetworkAddress(portName) ? portName : LocalDevicePath(portName);
}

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
std::string OpenFailedMessage(std::string_view step, const PortStatus& status, const std::string& path,
                              const std::string& kept)
{
    if (!status.Failed())
        return StepMessage(step, " failed");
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

// Runs one step of opening; its failure is kept for the message.
template <typename Attempt, typename Call>
bool OpenStep(Attempt& attempt, const char* name, const Call& call)
{
    attempt.Step = name;
    attempt.Failure = call();
    return !attempt.Failure.Failed();
}

// Raised for as long as a read or write runs, also if the message throws.
class BusyScope {
public:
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

void SerialLink::SerialOpen(const std::string& portName, const std::string& settings)
{
    const std::string message = TryOpen(portName, settings);
    if (!message.empty())
        Platform.ShowMessage(message);
}

std::string SerialLink::TryOpen(const std::string& portName, const std::string& settings)
{
    SerialClose();
    Request = {portName, DevicePath(portName), settings};
    OpenStart = Platform.GetTickCount();
    OpenAttempt attempt;
    return RunOpen(attempt, [&] { return StartOpen(attempt); });
}

template <typename Steps>
std::string SerialLink::RunOpen(OpenAttempt& attempt, Steps steps)
{
    std::string message;
    try {
        const OpenOutcome outcome = steps();
        IsOpening = outcome == OpenOutcome::Pending;
        if (outcome != OpenOutcome::Failed) {
            if (outcome == OpenOutcome::Open) {
                IsConnected = true;
                PortName = Request.PortName;
                InForce = attempt.Line;
                AskedAt = Platform.GetTickCount();
                Watchers.LineOpened(AskedAt);
            }
            return {};
        }
        message = OpenFailedMessage(attempt.Step, attempt.Failure, Request.Path, attempt.Kept);
    } catch (const std::exception&) {
        message = StepMessage(attempt.Step, " exception");
    }
    IsOpening = false;
    if (attempt.PortOpen)
        ClosePort();
    return message;
}

SerialLink::OpenOutcome SerialLink::StartOpen(OpenAttempt& attempt)
{
    if (!OpenStep(attempt, "CreateFile", [&] { return Port.Open(Request.Path); }))
        return OpenOutcome::Failed;
    attempt.PortOpen = true;
    return attempt.Failure.Pending ? OpenOutcome::Pending : ConfigureLine(attempt);
}

SerialLink::OpenOutcome SerialLink::AwaitOpen(OpenAttempt& attempt)
{
    attempt.PortOpen = true;
    if (!OpenStep(attempt, "CreateFile", [&] { return Port.OpenProgress(); }))
        return OpenOutcome::Failed;
    if (!attempt.Failure.Pending)
        return ConfigureLine(attempt);
    if (ElapsedMs(Platform.GetTickCount(), OpenStart) < OpenBoundMs)
        return OpenOutcome::Pending;
    attempt.Failure = PortStatus::ConditionFailure(std::errc::timed_out).In(attempt.Failure.Step);
    return OpenOutcome::Failed;
}

void SerialLink::FinishOpen()
{
    OpenAttempt attempt;
    const std::string message = RunOpen(attempt, [&] { return AwaitOpen(attempt); });
    if (IsOpening)
        return;
    if (OpenFinished)
        OpenFinished(message);
    else if (!message.empty())
        Platform.ShowMessage(message);
}

bool SerialLink::PortPresent(const std::string& portName) const
{
    return Port.Exists(DevicePath(portName));
}

SerialLink::OpenOutcome SerialLink::ConfigureLine(OpenAttempt& attempt)
{
    LineSettings& line = attempt.Line;
    const auto step = [&attempt](const char* name, const auto& call) { return OpenStep(attempt, name, call); };
    if (!step("SetupComm", [&] { return Port.SetupBuffers(InputQueueBytes, OutputQueueBytes); })
        || !step("GetCommState", [&] { return Port.ReadSettings(line); }))
        return OpenOutcome::Failed;
    // Our own parser: it has no system error to tell.
    attempt.Step = "BuildCommDCB";
    if (!ApplySettingsText(Request.Settings, line))
        return OpenOutcome::Failed;
    if (!step("SetCommState", [&] { return Port.ApplySettings(line); })) {
        attempt.Kept = SettingsKept(line);
        return OpenOutcome::Failed;
    }
    const bool configured = step("EscapeCommFunction", [&] { return Modem.Start(line); })
        && step("SetCommTimeouts", [&] { return Port.SetTimeouts(ReadWait); });
    return configured ? OpenOutcome::Open : OpenOutcome::Failed;
}

std::string SerialLink::SettingsKept(const LineSettings& asked)
{
    // A network line's settings are its server's to answer for.
    if (IsNetworkAddress(Request.Path))
        return {};
    LineSettings kept = asked;
    if (Port.ReadSettings(kept).Failed())
        return {};
    return KeptSettingsWords(asked, kept);
}

bool SerialLink::ReadFromPort(std::uint8_t& byte)
{
    if (IsReading || !IsConnected)
        return false;
    BusyScope busy(IsReading);
    std::size_t count = 0;
    if (!Transfer("ReadFile", [&] { return Port.Read(ReadAhead, count); }) || count == 0)
        return false;
    ReadEnd = std::min(count, ReadAhead.size());
    ReadNext = 1;
    if (Watchers.Watched())
        Watchers.Received({reinterpret_cast<const char*>(ReadAhead.data()), ReadEnd}, Platform.GetTickCount());
    byte = ReadAhead[0];
    return true;
}

std::string_view SerialLink::SerialReadAvailable(std::size_t most)
{
    if (ReadNext == ReadEnd) {
        std::uint8_t first = 0;
        if (!ReadFromPort(first))
            return {};
        ReadNext = 0;
    }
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
        message = TransferFailedMessage(step, status, Request.Path);
    } catch (const std::exception&) {
        message = StepMessage(step, " exception");
    }
    ClosePort();
    if (LineLost)
        LineLost(message);
    else
        Platform.ShowMessage(message);
    return false;
}

void SerialLink::SerialClose()
{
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

std::string SerialLink::LineSummary() const
{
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
    IsConnected = false;
    IsOpening = false;
    Modem.Forget();
    ReadNext = ReadEnd = 0;
    try {
        Port.Close();
    } catch (const std::exception&) {
        // Nothing more can be done with a port that will not close.
    }
}
