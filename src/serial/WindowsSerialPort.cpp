#include "serial/WindowsSerialPort.h"

#include "serial/SettingTables.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace {

constexpr DWORD MostPerCall = 1u << 20;

constexpr EnumTable<ParityMode, BYTE, 5> Parities{{
    {ParityMode::None, NOPARITY},
    {ParityMode::Odd, ODDPARITY},
    {ParityMode::Even, EVENPARITY},
    {ParityMode::Mark, MARKPARITY},
    {ParityMode::Space, SPACEPARITY},
}};

constexpr EnumTable<StopBitsMode, BYTE, 3> StopBitCounts{{
    {StopBitsMode::One, ONESTOPBIT},
    {StopBitsMode::OnePointFive, ONE5STOPBITS},
    {StopBitsMode::Two, TWOSTOPBITS},
}};

PortStatus LastFailure()
{
    return PortStatus::SystemFailure(static_cast<int>(::GetLastError()));
}

// A port without modem lines refuses them as not supported; some drivers say
// the function or the parameter is invalid.
bool MeansNoModemLines(DWORD code)
{
    return code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION || code == ERROR_INVALID_PARAMETER;
}

// One name per device whatever case it was written in ("com7", "\\.\COM7").
std::wstring GuardName(const std::string& path)
{
    std::wstring name = L"Global\\Quillmoor serial port ";
    for (const char c : path)
        name += c == '\\' ? L'/' : static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

WindowsSerialPort::Operation::Operation() : Event(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

WindowsSerialPort::Operation::~Operation()
{
    if (Event != nullptr)
        ::CloseHandle(Event);
}

void WindowsSerialPort::Operation::Reset()
{
    Overlapped = OVERLAPPED{};
    Overlapped.hEvent = Event;
    ::ResetEvent(Event);
}

WindowsSerialPort::WindowsSerialPort()
{
    ArrivalNotifier.setHandle(Arrival.Event);
    WriteNotifier.setHandle(Writing.Event);
    QObject::connect(&ArrivalNotifier, &QWinEventNotifier::activated, [this] { Arrived(); });
    QObject::connect(&WriteNotifier, &QWinEventNotifier::activated, [this] { Sent(); });
}

WindowsSerialPort::~WindowsSerialPort()
{
    Close();
}

PortStatus WindowsSerialPort::OpenDevice(const std::string& path)
{
    Close();
    // Windows opens a port for one holder and refuses every other opener
    // with "access denied". Not every system that runs Windows programs keeps
    // to that (Wine opens a port twice, and what the second holder does to
    // the line, the first one suffers): a named guard per port keeps a second
    // Quillmoor from opening it at all, with the answer Windows gives.
    Guard = ::CreateMutexW(nullptr, FALSE, GuardName(path).c_str());
    if (Guard != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS) {
        Close();
        return PortStatus::SystemFailure(ERROR_ACCESS_DENIED);
    }
    Handle = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OVERLAPPED, nullptr);
    if (!IsOpen()) {
        const PortStatus failure = LastFailure();
        Close();
        return failure;
    }
    LineFailure = PortStatus::Success();
    DCB line{};
    line.DCBlength = sizeof(line);
    if (::GetCommState(Handle, &line)) {
        Lines.Dtr = line.fDtrControl != DTR_CONTROL_DISABLE;
        Lines.Rts = line.fRtsControl != RTS_CONTROL_DISABLE;
    }
    return PortStatus::Success();
}

PortStatus WindowsSerialPort::SetupBuffers(std::size_t inputBytes, std::size_t outputBytes)
{
    if (!::SetupComm(Handle, static_cast<DWORD>(inputBytes), static_cast<DWORD>(outputBytes)))
        return LastFailure();
    return PortStatus::Success();
}

PortStatus WindowsSerialPort::ReadSettings(LineSettings& settings)
{
    DCB line{};
    line.DCBlength = sizeof(line);
    if (!::GetCommState(Handle, &line))
        return LastFailure();
    settings.BaudRate = line.BaudRate;
    settings.DataBits = line.ByteSize;
    settings.Parity = Lookup<1>(Parities, line.Parity);
    settings.StopBits = Lookup<1>(StopBitCounts, line.StopBits);
    settings.Flow = line.fOutxCtsFlow ? FlowControl::RtsCts : line.fOutX ? FlowControl::XonXoff : FlowControl::None;
    return PortStatus::Success();
}

PortStatus WindowsSerialPort::ApplySettings(const LineSettings& settings)
{
    if (settings.BaudRate > MaxBaudRate || settings.DataBits < 5 || settings.DataBits > 8)
        return PortStatus::ConditionFailure(std::errc::invalid_argument);
    DCB line{};
    line.DCBlength = sizeof(line);
    if (!::GetCommState(Handle, &line))
        return LastFailure();
    line.fBinary = TRUE;
    line.BaudRate = settings.BaudRate;
    line.ByteSize = static_cast<BYTE>(settings.DataBits);
    line.Parity = Lookup<0>(Parities, settings.Parity);
    line.fParity = settings.Parity != ParityMode::None;
    line.StopBits = Lookup<0>(StopBitCounts, settings.StopBits);
    const bool hardware = settings.Flow == FlowControl::RtsCts;
    const bool software = settings.Flow == FlowControl::XonXoff;
    line.fOutxCtsFlow = hardware;
    line.fOutxDsrFlow = FALSE;
    line.fDsrSensitivity = FALSE;
    if (hardware)
        line.fRtsControl = RTS_CONTROL_HANDSHAKE;
    else if (line.fRtsControl == RTS_CONTROL_HANDSHAKE)
        line.fRtsControl = RTS_CONTROL_ENABLE;
    line.fOutX = software;
    line.fInX = software;
    if (!::SetCommState(Handle, &line))
        return LastFailure();
    return PortStatus::Success();
}

PortStatus WindowsSerialPort::SetModemLine(ModemLine line, bool on)
{
    const bool dtr = line == ModemLine::Dtr;
    const DWORD function = dtr ? (on ? SETDTR : CLRDTR) : (on ? SETRTS : CLRRTS);
    if (!::EscapeCommFunction(Handle, function)) {
        const DWORD code = ::GetLastError();
        if (MeansNoModemLines(code))
            return PortStatus::NotSupported(static_cast<int>(code), SystemError::Text(static_cast<int>(code)));
        return PortStatus::SystemFailure(static_cast<int>(code));
    }
    (dtr ? Lines.Dtr : Lines.Rts) = on;
    return PortStatus::Success();
}

PortStatus WindowsSerialPort::ReadModemLines(ModemLineStates& states)
{
    // Windows reads back only the lines coming in (CTS, DSR, ...): asking
    // shows whether there are modem lines at all, and ours are as last set.
    DWORD incoming = 0;
    if (!::GetCommModemStatus(Handle, &incoming)) {
        const DWORD code = ::GetLastError();
        if (MeansNoModemLines(code))
            return PortStatus::NotSupported(static_cast<int>(code), SystemError::Text(static_cast<int>(code)));
        return PortStatus::SystemFailure(static_cast<int>(code));
    }
    states = Lines;
    return PortStatus::Success();
}

PortStatus WindowsSerialPort::SetTimeouts(std::chrono::milliseconds readWait)
{
    if (readWait.count() < 0 || readWait.count() >= MAXDWORD)
        return PortStatus::ConditionFailure(std::errc::invalid_argument);
    // A read returns at once with what has come; with a wait, it waits that
    // long for the first byte. Writes have no bound: they go on from the
    // event loop until the device has taken everything.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = readWait.count() == 0 ? 0 : MAXDWORD;
    timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(readWait.count());
    if (!::SetCommTimeouts(Handle, &timeouts))
        return LastFailure();
    ReadWaitMs = static_cast<DWORD>(readWait.count());
    WatchArrivals();
    return PortStatus::Success();
}

void WindowsSerialPort::WatchArrivals()
{
    if (!IsOpen() || Arrival.Pending)
        return;
    if (!::SetCommMask(Handle, EV_RXCHAR | EV_ERR)) {
        Failed(::GetLastError());
        return;
    }
    Arrival.Reset();
    if (::WaitCommEvent(Handle, &ArrivalMask, &Arrival.Overlapped) || ::GetLastError() == ERROR_IO_PENDING) {
        Arrival.Pending = true;
        ArrivalNotifier.setEnabled(true);
        return;
    }
    Failed(::GetLastError());
}

void WindowsSerialPort::Arrived()
{
    DWORD ignored = 0;
    const bool done = ::GetOverlappedResult(Handle, &Arrival.Overlapped, &ignored, FALSE);
    const DWORD code = done ? ERROR_SUCCESS : ::GetLastError();
    if (code == ERROR_IO_INCOMPLETE)
        return;   // signalled before its end: the end signals again
    ArrivalNotifier.setEnabled(false);
    Arrival.Pending = false;
    if (!done && code != ERROR_OPERATION_ABORTED) {
        Failed(code);
        return;
    }
    // Watched again before the wake, so that bytes that come while the
    // reader drains the port wake it again.
    WatchArrivals();
    if (Wake)
        Wake();
}

void WindowsSerialPort::Failed(DWORD code)
{
    if (!LineFailure.Failed())
        LineFailure = PortStatus::SystemFailure(static_cast<int>(code != ERROR_SUCCESS ? code : ERROR_GEN_FAILURE));
    if (Wake)
        Wake();
}

PortStatus WindowsSerialPort::Read(std::span<std::uint8_t> into, std::size_t& count)
{
    count = 0;
    if (LineFailure.Failed())
        return LineFailure;
    Reading.Reset();
    DWORD got = 0;
    const DWORD most = static_cast<DWORD>(std::min<std::size_t>(into.size(), MostPerCall));
    if (!::ReadFile(Handle, into.data(), most, nullptr, &Reading.Overlapped)) {
        if (::GetLastError() != ERROR_IO_PENDING)
            return LineFailure = LastFailure();
        // The timeouts end a read at once where nothing has come, but not
        // every system keeps to that for overlapped reads (Wine waits for a
        // byte): a read still under way after the read wait is given up.
        if (ReadWaitMs == 0 || ::WaitForSingleObject(Reading.Event, ReadWaitMs) == WAIT_TIMEOUT)
            ::CancelIoEx(Handle, &Reading.Overlapped);
    }
    if (!::GetOverlappedResult(Handle, &Reading.Overlapped, &got, TRUE) && ::GetLastError() != ERROR_OPERATION_ABORTED)
        return LineFailure = LastFailure();
    count = got;
    return PortStatus::Success();
}

PortStatus WindowsSerialPort::Write(std::string_view bytes)
{
    if (LineFailure.Failed())
        return LineFailure;
    Waiting.append(bytes);
    return Writing.Pending ? PortStatus::Success() : StartSending();
}

PortStatus WindowsSerialPort::StartSending()
{
    if (Sending.empty())
        Sending.swap(Waiting);
    if (Sending.empty())
        return PortStatus::Success();
    Writing.Reset();
    const DWORD size = static_cast<DWORD>(std::min<std::size_t>(Sending.size(), MostPerCall));
    if (!::WriteFile(Handle, Sending.data(), size, nullptr, &Writing.Overlapped) && ::GetLastError() != ERROR_IO_PENDING)
        return LineFailure = LastFailure();
    Writing.Pending = true;
    WriteNotifier.setEnabled(true);
    return PortStatus::Success();
}

void WindowsSerialPort::Sent()
{
    WriteNotifier.setEnabled(false);
    DWORD written = 0;
    const bool done = ::GetOverlappedResult(Handle, &Writing.Overlapped, &written, FALSE);
    Writing.Pending = false;
    if (!done) {
        Failed(::GetLastError());
        return;
    }
    Sending.erase(0, written);
    if (StartSending().Failed() && Wake)
        Wake();
}

PortStatus WindowsSerialPort::SetBreak(bool on)
{
    if (!(on ? ::SetCommBreak(Handle) : ::ClearCommBreak(Handle)))
        return LastFailure();
    return PortStatus::Success();
}

void WindowsSerialPort::Finish(Operation& operation)
{
    // An operation under way writes into its OVERLAPPED until it has ended.
    if (!operation.Pending)
        return;
    DWORD ignored = 0;
    ::GetOverlappedResult(Handle, &operation.Overlapped, &ignored, TRUE);
    operation.Pending = false;
}

void WindowsSerialPort::Close()
{
    ArrivalNotifier.setEnabled(false);
    WriteNotifier.setEnabled(false);
    if (IsOpen()) {
        // Dropping what the device has not taken keeps the close from
        // waiting for a device that stopped reading.
        ::PurgeComm(Handle, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
        ::SetCommMask(Handle, 0);   // ends the WaitCommEvent under way
        ::CancelIo(Handle);
        Finish(Arrival);
        Finish(Writing);
        ::CloseHandle(Handle);
        Handle = INVALID_HANDLE_VALUE;
    }
    if (Guard != nullptr) {
        ::CloseHandle(Guard);
        Guard = nullptr;
    }
    Sending.clear();
    Waiting.clear();
}
