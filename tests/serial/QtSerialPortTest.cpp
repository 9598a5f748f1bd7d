#include "serial/PortLockFile.h"
#include "serial/QtSerialPort.h"
#include "serial/SerialLink.h"
#include "support/AsNobody.h"
#include "support/PseudoTerminal.h"
#include "support/QtTestApplication.h"
#include "support/TempDirectory.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <ostream>

namespace {

// What the port itself reports; the link shows the code and text only for
// reads and writes, but every step must carry the real reason.
class QtSerialPortOnPty : public ::testing::Test {
protected:
    QtTestApplication Application;
    PseudoTerminal Device;
    QtSerialPort Port;

    void OpenDevice()
    {
        ASSERT_FALSE(Port.OpenDevice(Device.SlavePath()).Failed());
        ASSERT_FALSE(Port.SetTimeouts(DevicePort::ReadWait).Failed());
    }
};

void ExpectFailure(const PortStatus& status, int code, const std::string& text)
{
    EXPECT_EQ(status.Code, code);
    EXPECT_EQ(status.Text, text);
}

struct OpenCase {
    // GoogleTest finds this friend by the argument's type and prints the case's name when a test
    // fails, instead of the raw bytes of the struct.
    friend void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::string Path;
    int Code;
    std::string Text;
};

class OpenFailureReason : public QtSerialPortOnPty, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenFailureReason, IsTheSystemsCodeAndText)
{
    ExpectFailure(Port.OpenDevice(GetParam().Path), GetParam().Code, GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenFailureReason, ::testing::Values(
    OpenCase{"NoSuchDevice", "/dev/quillmoor-no-such-port", ENOENT, "No such file or directory"},
    OpenCase{"NotATerminal", "/dev/null", ENOTTY, "Inappropriate ioctl for device"},
    OpenCase{"AFolder", "/dev", EISDIR, "Is a directory"},
    OpenCase{"ANameTooLong", "/dev/" + std::string(300, 'n'), ENAMETOOLONG, "File name too long"}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.Name); });

TEST_F(QtSerialPortOnPty, ADeviceInUseIsBusyAndHeldElsewhere)
{
    OpenDevice();
    QtSerialPort second;
    const PortStatus status = second.OpenDevice(Device.SlavePath());
    ExpectFailure(status, EBUSY, "Device or resource busy");
    EXPECT_TRUE(status.HeldElsewhere);
    EXPECT_FALSE(QtSerialPort().OpenDevice("/dev/quillmoor-no-such-port").HeldElsewhere);
}

// Qt's lock file takes the device's path into its own name, which the system
// then finds too long: that is the reason given, not another holder.
TEST_F(QtSerialPortOnPty, ANameTooLongForTheLockFileIsNotTakenForAHeldDevice)
{
    TempDirectory folder;
    const std::string start = folder.Path().string() + "/";
    const std::filesystem::path name = start + std::string(260 - start.size(), 'n');
    std::filesystem::create_symlink(Device.SlavePath(), name);
    const PortStatus status = Port.OpenDevice(name.string());
    ExpectFailure(status, ENAMETOOLONG, "File name too long");
    EXPECT_FALSE(status.HeldElsewhere);
}

// A holder killed as root leaves its lock file behind, which no other user
// may take over; Qt then says no more than a permission error. The lock
// file and what is wrong with it are named.
TEST_F(QtSerialPortOnPty, AStaleLockFileOfAnotherUserIsNamed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can leave a lock file that another user may not take over";
    const std::string lock = PortLockFile::PathFor(Device.SlavePath());
    ASSERT_FALSE(lock.empty());
    std::array<char, 256> host{};
    ASSERT_EQ(::gethostname(host.data(), host.size() - 1), 0);
    // Past the most process numbers Linux hands out: its holder has surely ended.
    WriteWholeFile(lock, "4194305\nquillmoor\n" + std::string(host.data()) + "\n");
    std::filesystem::permissions(lock, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::others_read);
    std::filesystem::permissions(Device.SlavePath(), std::filesystem::perms::all);
    PortStatus status;
    {
        const AsNobody nobody;
        status = Port.OpenDevice(Device.SlavePath());
    }
    std::filesystem::remove(lock);
    ExpectFailure(status, EACCES, "Permission denied");
    EXPECT_FALSE(status.HeldElsewhere);
    EXPECT_EQ(status.Advice, "The lock file " + lock +
                                 " is left over from quillmoor (process 4194305), which has ended, and belongs to root: "
                                 "sudo rm " + lock);
    const AsNobody nobody;
    EXPECT_FALSE(Port.OpenDevice(Device.SlavePath()).Failed()) << "without the lock file the device opens";
    Port.Close();
}

TEST_F(QtSerialPortOnPty, AReadFindsWhatHasComeWithoutWaitingAndArrivalsWakeTheCaller)
{
    OpenDevice();
    int wakes = 0;
    Port.SetReceiveWake([&] { ++wakes; });
    std::uint8_t buffer[16];
    // Starts at a value no read into 16 bytes can give, so the zero below must have been written
    // by Read.
    std::size_t count = 99;
    EXPECT_FALSE(Port.Read(buffer, count).Failed());
    EXPECT_EQ(count, 0u);

    Device.SendSome("abc");
    // The wake is delivered by the event loop, so events are processed until the first one, with
    // 50 rounds as the bound.
    for (int round = 0; round < 50 && wakes == 0; ++round)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_GT(wakes, 0);
    EXPECT_FALSE(Port.Read(buffer, count).Failed());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), count), "abc");
}

TEST_F(QtSerialPortOnPty, ARateBeyondQtsRangeIsInvalid)
{
    OpenDevice();
    // 4294967295 is the largest unsigned 32-bit value, while Qt takes the rate as a signed 32-bit
    // number. The unusual rate 1234567 fits and must be accepted, so being nonstandard is no
    // reason for refusal.
    ExpectFailure(Port.ApplySettings(LineSettings{4294967295u, 8, ParityMode::None, StopBitsMode::One}), EINVAL,
                  "Invalid argument");
    EXPECT_FALSE(Port.ApplySettings(LineSettings{1234567, 8, ParityMode::None, StopBitsMode::One}).Failed());
    EXPECT_EQ(Device.Line().Speed, 1234567u);
}

TEST_F(QtSerialPortOnPty, SettingsReadBackAsApplied)
{
    OpenDevice();
    const LineSettings applied{57600, 8, ParityMode::None, StopBitsMode::Two};
    ASSERT_FALSE(Port.ApplySettings(applied).Failed());
    LineSettings read;
    EXPECT_FALSE(Port.ReadSettings(read).Failed());
    EXPECT_EQ(read, applied);
    const TerminalLine line = Device.Line();
    EXPECT_EQ(line.Speed, 57600u);
    EXPECT_TRUE(line.TwoStopBits);
}

TEST_F(QtSerialPortOnPty, FlowControlReachesTheTerminalAndReadsBack)
{
    OpenDevice();
    const struct {
        FlowControl Flow;
        bool Hardware;
        bool Software;
    } cases[] = {
        {FlowControl::RtsCts, true, false},
        {FlowControl::XonXoff, false, true},
        {FlowControl::None, false, false},
    };
    // The same open port goes through all rows, so each change must also clear the one before:
    // XonXoff has to switch the hardware flow control off, and None has to switch the software one
    // off.
    for (const auto& c : cases) {
        const LineSettings applied{9600, 8, ParityMode::None, StopBitsMode::One, c.Flow};
        ASSERT_FALSE(Port.ApplySettings(applied).Failed());
        LineSettings read;
        EXPECT_FALSE(Port.ReadSettings(read).Failed());
        EXPECT_EQ(read, applied);
        const TerminalLine line = Device.Line();
        EXPECT_EQ(line.HardwareFlow, c.Hardware);
        EXPECT_EQ(line.SoftwareFlow, c.Software);
    }
}

// A pseudo-terminal has no modem lines: the system refuses them as it
// refuses a terminal call to any other file, and nothing of Qt's refusal
// stays behind to fail the reads and writes that follow.
TEST_F(QtSerialPortOnPty, APseudoTerminalHasNoModemLines)
{
    OpenDevice();
    for (const ModemLine line : {ModemLine::Dtr, ModemLine::Rts}) {
        for (const bool on : {true, false}) {
            const PortStatus status = Port.SetModemLine(line, on);
            ExpectFailure(status, ENOTTY, "Inappropriate ioctl for device");
            EXPECT_TRUE(status.Unsupported);
        }
    }
    ModemLineStates states;
    const PortStatus read = Port.ReadModemLines(states);
    ExpectFailure(read, ENOTTY, "Inappropriate ioctl for device");
    EXPECT_TRUE(read.Unsupported);

    EXPECT_FALSE(Port.Write("out").Failed());
    EXPECT_EQ(Device.Receive(std::chrono::milliseconds(1000)), "out");
    Device.SendSome("in");
    // Read does not wait for data, so the test waits until the bytes have reached the terminal
    // side.
    ASSERT_TRUE(Device.WaitUntilTerminalCanRead(std::chrono::milliseconds(1000)));
    std::uint8_t buffer[16];
    std::size_t count = 0;
    EXPECT_FALSE(Port.Read(buffer, count).Failed());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), count), "in");
}

// The kernel keeps a pseudo-terminal at 8 bits without parity; Qt sees the
// change not taken and refuses without a system error.
TEST_F(QtSerialPortOnPty, FramingTheDeviceCannotCarryIsRefused)
{
    OpenDevice();
    ExpectFailure(Port.ApplySettings(LineSettings{9600, 7, ParityMode::Even, StopBitsMode::One}), EINVAL,
                  "Invalid argument");
}

TEST_F(QtSerialPortOnPty, AfterUnplugReadsWritesAndBreaksFailWithInputOutputError)
{
    OpenDevice();
    // The break works while the device is there, which ties the later failure to the unplugging.
    ASSERT_FALSE(Port.SetBreak(true).Failed());
    ASSERT_FALSE(Port.SetBreak(false).Failed());
    Device.Unplug();
    std::uint8_t buffer[16];
    std::size_t count = 99;
    ExpectFailure(Port.Read(buffer, count), EIO, "Input/output error");
    // A failed read must also set the count, here from 99 to 0, so that a caller does not take old
    // buffer contents for data.
    EXPECT_EQ(count, 0u);
    ExpectFailure(Port.Write("x"), EIO, "Input/output error");
    ExpectFailure(Port.SetBreak(true), EIO, "Input/output error");
    Port.Close();
    // Closing a second time must do no harm, even after the device has gone.
    Port.Close();
}

} // namespace
