#include "serial/QtSerialPort.h"

#include "serial/DeviceAccess.h"
#include "serial/PortDescriptor.h"
#include "serial/PortLockFile.h"
#include "serial/SettingTables.h"

#include <QString>

#include <array>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <system_error>
#include <utility>

namespace {

// After a failed Qt call made with errno cleared, errno is the failing system
// call's code. It is still 0 where no system call failed: Qt refused by
// itself, or a read met end of file, which is how a hung-up device reads.
// `otherwise` names those.
PortStatus FailureSinceCleared(int otherwise)
{
    return PortStatus::SystemFailure(errno != 0 ? errno : otherwise);
}

// A modem line call that failed, errno cleared before it. ENOTTY is the
// system's answer for a terminal without modem lines, such as a
// pseudo-terminal; some drivers say EINVAL.
PortStatus ModemLineFailure()
{
    const int code = errno;
    if (code == ENOTTY || code == EINVAL)
        return PortStatus::NotSupported(code, std::generic_category().message(code));
    return PortStatus::SystemFailure(code != 0 ? code : EIO);
}

PortStatus InUseElsewhere()
{
    return PortStatus::Held(EBUSY, std::generic_category().message(EBUSY));
}

// An open the system refused, with what the user can do about it. Qt takes
// its lock file before the device, and a permission error may be that file:
// another holder's, which this user may not take over.
PortStatus OpenRefused(const std::string& path, int code, bool permissionError)
{
    if (permissionError) {
        const PortLockFile::Finding lock = PortLockFile::Inspect(PortLockFile::PathFor(path));
        if (lock.InTheWay) {
            PortStatus status = lock.HolderRuns ? InUseElsewhere() : PortStatus::SystemFailure(code != 0 ? code : EACCES);
            status.Advice = lock.Text;
            return status;
        }
    }
    PortStatus status = PortStatus::SystemFailure(code != 0 ? code : EIO);
    if (code == EACCES || code == EPERM)
        status.Advice = GroupAdvice(path);
    return status;
}

PortStatus QtCall(const std::function<bool()>& call, int otherwise)
{
    errno = 0;
    return call() ? PortStatus::Success() : FailureSinceCleared(otherwise);
}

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

PortStatus QtSerialPort::OpenDevice(const std::string& path)
{
    Port.setPortName(QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())));
    errno = 0;
    if (!Port.open(QIODevice::ReadWrite)) {
        const int code = errno;
        // Qt keeps a lock file per device; finding another holder's, it
        // refuses as a permission error, errno left at EEXIST from creating
        // the lock file. Any other code is the system's own reason (a name
        // too long for the lock file is ENAMETOOLONG). A terminal in another
        // holder's exclusive mode is busy.
        const bool lockedByAnother = Port.error() == QSerialPort::PermissionError && (code == EEXIST || code == 0);
        if (lockedByAnother || code == EBUSY)
            return InUseElsewhere();
        return OpenRefused(path, code, Port.error() == QSerialPort::PermissionError);
    }
    // The lock file is named after the path, so the same device reached by
    // another name (a symlink, /dev/serial/by-id/...) is caught only here.
    const int code = PortDescriptor::TakeExclusiveUse(Port.handle());
    if (code == 0)
        return PortStatus::Success();
    Port.close();
    return code == EBUSY ? InUseElsewhere() : PortStatus::SystemFailure(code);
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
        return PortStatus::SystemFailure(EINVAL);
    const std::array<std::function<bool()>, 5> calls{
        [&] { return Port.setBaudRate(static_cast<qint32>(settings.BaudRate)); },
        [&] { return Port.setDataBits(static_cast<QSerialPort::DataBits>(settings.DataBits)); },
        [&] { return Port.setParity(Lookup<0>(Parities, settings.Parity)); },
        [&] { return Port.setStopBits(Lookup<0>(StopBitCounts, settings.StopBits)); },
        [&] { return Port.setFlowControl(Lookup<0>(FlowControls, settings.Flow)); },
    };
    for (const auto& call : calls) {
        const PortStatus status = QtCall(call, EINVAL);
        if (status.Failed())
            return status;
    }
    return PortStatus::Success();
}

PortStatus QtSerialPort::SetModemLine(ModemLine line, bool on)
{
    errno = 0;
    const bool done = line == ModemLine::Dtr ? Port.setDataTerminalReady(on) : Port.setRequestToSend(on);
    return done ? PortStatus::Success() : ModemLineFailure();
}

PortStatus QtSerialPort::ReadModemLines(ModemLineStates& states)
{
    Port.clearError();
    errno = 0;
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
        return PortStatus::SystemFailure(EINVAL);
    ReadWaitMs = static_cast<int>(readWait.count());
    return PortStatus::Success();
}

bool QtSerialPort::LineFailed() const
{
    const QSerialPort::SerialPortError error = Port.error();
    return error != QSerialPort::NoError && error != QSerialPort::TimeoutError;
}

void QtSerialPort::WatchAgain()
{
    // Qt may stop watching the device when a read of its own finds the
    // bytes taken by these reads, and watches again only once asked for more
    // than its buffer holds: without this the next bytes would wake nobody.
    // Its buffer is empty here, so nothing is taken.
    char none = 0;
    Port.read(&none, 1);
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
                WatchAgain();
                return PortStatus::Success();
            }
        }
        Port.clearError();
        errno = 0;
        if (!Port.waitForReadyRead(ReadWaitMs) && LineFailed())
            return FailureSinceCleared(EIO);
    }
    const qint64 got = Port.read(reinterpret_cast<char*>(into.data()), static_cast<qint64>(into.size()));
    if (got > 0)
        count = static_cast<std::size_t>(got);
    return PortStatus::Success();
}

PortStatus QtSerialPort::Write(std::string_view bytes)
{
    Port.clearError();
    errno = 0;
    if (Port.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return FailureSinceCleared(EIO);
    // Hands over what the device takes now, without waiting; a device that
    // has gone shows here.
    errno = 0;
    Port.waitForBytesWritten(0);
    return LineFailed() ? FailureSinceCleared(EIO) : PortStatus::Success();
}

PortStatus QtSerialPort::SetBreak(bool on)
{
    return QtCall([&] { return Port.setBreakEnabled(on); }, EIO);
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
