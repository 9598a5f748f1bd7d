#include "serial/QtSerialPort.h"

#include "serial/PortDescriptor.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <system_error>
#include <utility>

namespace {

// After a failed Qt call made with the system's last error cleared, the last
// error is the failing system call's code. It is still 0 where no system call
// failed: Qt refused by itself, or a read met end of file, which is how a
// hung-up device reads. `otherwise` names those.
PortStatus FailureSinceCleared(std::errc otherwise)
{
    const int code = SystemError::Last();
    return code != 0 ? PortStatus::SystemFailure(code) : PortStatus::ConditionFailure(otherwise);
}

// A modem line call that failed, the last error cleared before it.
PortStatus ModemLineFailure()
{
    const int code = SystemError::Last();
    if (PortDescriptor::MeansNoModemLines(code))
        return PortStatus::NotSupported(code, SystemError::Text(code));
    return FailureSinceCleared(std::errc::io_error);
}

PortStatus QtCall(const std::function<bool()>& call, std::errc otherwise)
{
    SystemError::Clear();
    return call() ? PortStatus::Success() : FailureSinceCleared(otherwise);
}

template <typename Ours, typename Theirs, std::size_t N>
using EnumTable = std::array<std::pair<Ours, Theirs>, N>;

constexpr EnumTable<ParityMode, QSerialPort::Parity, 5> Parities{{
    {ParityMode::None, QSerialPort::NoParity},
    {ParityMode::Odd, QSerialPort::OddParity},
    {ParityMode::Even, QSerialPort::EvenParity},
    {ParityMode::Mark, QSerialPort::MarkParity},
    {ParityMode::Space, QSerialPort::SpaceParity},
}};

constexpr EnumTable<StopBitsMode, QSerialPort::StopBits, 3> StopBitCounts{{
    {StopBitsMode::One, QSerialPort::OneStop},
    {StopBitsMode::OnePointFive, QSerialPort::OneAndHalfStop},
    {StopBitsMode::Two, QSerialPort::TwoStop},
}};

constexpr EnumTable<FlowControl, QSerialPort::FlowControl, 3> FlowControls{{
    {FlowControl::None, QSerialPort::NoFlowControl},
    {FlowControl::RtsCts, QSerialPort::HardwareControl},
    {FlowControl::XonXoff, QSerialPort::SoftwareControl},
}};

// The other half of the first entry whose `From` half (0: ours, 1: Qt's) is
// value; the tables cover every value of both enums that can occur.
template <std::size_t From, typename Table, typename Value>
auto Lookup(const Table& table, Value value)
{
    for (const auto& entry : table) {
        if (std::get<From>(entry) == value)
            return std::get<1 - From>(entry);
    }
    return std::get<1 - From>(table.front());
}

} // namespace

QtSerialPort::QtSerialPort()
{
    QObject::connect(&Port, &QSerialPort::readyRead, [this] {
        if (Wake)
            Wake();
    });
    // A device that goes away shows as an error of Qt's own read, without
    // bytes; the caller's next Read tells it.
    QObject::connect(&Port, &QSerialPort::errorOccurred, [this] {
        if (Wake && LineFailed())
            Wake();
    });
}

PortStatus QtSerialPort::Open(const std::string& path)
{
    Port.setPortName(QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())));
    SystemError::Clear();
    if (!Port.open(QIODevice::ReadWrite))
        return PortDescriptor::OpenFailure(Port);
    const PortStatus exclusive = PortDescriptor::TakeExclusiveUse(Port.handle(), path);
    if (exclusive.Failed())
        Port.close();
    return exclusive;
}

PortStatus QtSerialPort::SetupBuffers(std::size_t inputBytes, std::size_t /*outputBytes*/)
{
    // Bounds what Qt reads ahead of us; past it, bytes wait in the driver.
    // Output is not bounded: whatever is written stays queued until it is sent.
    Port.setReadBufferSize(static_cast<qint64>(inputBytes));
    return PortStatus::Success();
}

PortStatus QtSerialPort::ReadSettings(LineSettings& settings)
{
    // Qt sets the line from these when it opens the device.
    settings.BaudRate = static_cast<std::uint32_t>(Port.baudRate());
    settings.DataBits = static_cast<int>(Port.dataBits());
    settings.Parity = Lookup<1>(Parities, Port.parity());
    settings.StopBits = Lookup<1>(StopBitCounts, Port.stopBits());
    settings.Flow = Lookup<1>(FlowControls, Port.flowControl());
    return PortStatus::Success();
}

PortStatus QtSerialPort::ApplySettings(const LineSettings& settings)
{
    // Qt takes rates as qint32.
    if (settings.BaudRate > MaxBaudRate || settings.DataBits < 5 || settings.DataBits > 8)
        return PortStatus::ConditionFailure(std::errc::invalid_argument);
    const std::array<std::function<bool()>, 5> calls{
        [&] { return Port.setBaudRate(static_cast<qint32>(settings.BaudRate)); },
        [&] { return Port.setDataBits(static_cast<QSerialPort::DataBits>(settings.DataBits)); },
        [&] { return Port.setParity(Lookup<0>(Parities, settings.Parity)); },
        [&] { return Port.setStopBits(Lookup<0>(StopBitCounts, settings.StopBits)); },
        [&] { return Port.setFlowControl(Lookup<0>(FlowControls, settings.Flow)); },
    };
    for (const auto& call : calls) {
        const PortStatus status = QtCall(call, std::errc::invalid_argument);
        if (status.Failed())
            return status;
    }
    return PortStatus::Success();
}

PortStatus QtSerialPort::SetModemLine(ModemLine line, bool on)
{
    SystemError::Clear();
    const bool done = line == ModemLine::Dtr ? Port.setDataTerminalReady(on) : Port.setRequestToSend(on);
    return done ? PortStatus::Success() : ModemLineFailure();
}

PortStatus QtSerialPort::ReadModemLines(ModemLineStates& states)
{
    Port.clearError();
    SystemError::Clear();
    const QSerialPort::PinoutSignals pins = Port.pinoutSignals();
    if (Port.error() != QSerialPort::NoError)
        return ModemLineFailure();
    states.Dtr = pins.testFlag(QSerialPort::DataTerminalReadySignal);
    states.Rts = pins.testFlag(QSerialPort::RequestToSendSignal);
    return PortStatus::Success();
}

PortStatus QtSerialPort::SetTimeouts(std::chrono::milliseconds readWait)
{
    if (readWait.count() < 0 || readWait.count() > INT32_MAX)
        return PortStatus::ConditionFailure(std::errc::invalid_argument);
    ReadWaitMs = static_cast<int>(readWait.count());
    return PortStatus::Success();
}

bool QtSerialPort::LineFailed() const
{
    const QSerialPort::SerialPortError error = Port.error();
    return error != QSerialPort::NoError && error != QSerialPort::TimeoutError;
}

PortStatus QtSerialPort::Read(std::span<std::uint8_t> into, std::size_t& count)
{
    count = 0;
    if (Port.bytesAvailable() == 0) {
        // What Qt has not read yet is read straight from the device: asking
        // Qt would poll first, costing a wait for the kernel per 4 KiB of a
        // stream and an error text and a signal per quiet look. Qt's way
        // stays for queued output, which goes out from its read, for a line
        // Qt saw fail, to take the failure's code, and for a read that found
        // nothing where the device says there is something: an end of file.
        if (ReadWaitMs == 0 && Port.bytesToWrite() == 0 && !LineFailed()) {
            const PortDescriptor::WaitingBytes waiting = PortDescriptor::ReadWaiting(Port.handle(), into);
            if (waiting.Read && waiting.Error != 0)
                return PortStatus::SystemFailure(waiting.Error);
            if (waiting.Read && (waiting.Count > 0 || !PortDescriptor::ReadWouldNotBlock(Port.handle()))) {
                count = waiting.Count;
                return PortStatus::Success();
            }
        }
        Port.clearError();
        SystemError::Clear();
        if (!Port.waitForReadyRead(ReadWaitMs) && LineFailed())
            return FailureSinceCleared(std::errc::io_error);
    }
    const qint64 got = Port.read(reinterpret_cast<char*>(into.data()), static_cast<qint64>(into.size()));
    if (got > 0)
        count = static_cast<std::size_t>(got);
    return PortStatus::Success();
}

PortStatus QtSerialPort::Write(std::string_view bytes)
{
    Port.clearError();
    SystemError::Clear();
    if (Port.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return FailureSinceCleared(std::errc::io_error);
    // Hands over what the device takes now, without waiting; a device that
    // has gone shows here.
    SystemError::Clear();
    Port.waitForBytesWritten(0);
    return LineFailed() ? FailureSinceCleared(std::errc::io_error) : PortStatus::Success();
}

PortStatus QtSerialPort::SetBreak(bool on)
{
    return QtCall([&] { return Port.setBreakEnabled(on); }, std::errc::io_error);
}

void QtSerialPort::Close()
{
    if (!Port.isOpen())
        return;
    // Dropping what the device has not taken keeps the close from waiting
    // for a device that stopped reading.
    Port.clear(QSerialPort::Output);
    PortDescriptor::ReleaseExclusiveUse(Port.handle());
    Port.close();
}
