/*
 * Checks what is particular to Windows when a local port is opened: the path a port name turns
 * into, the text shown when the open fails, and the error numbers given for portable conditions.
 * The failure test runs a SerialLink on a fake port, so no device is needed.
 */
#include "serial/LocalDevice.h"
#include "serial/SerialLink.h"
#include "support/FakePlatform.h"
#include "support/FakeSerialPort.h"

#include <gtest/gtest.h>

#include <winsock2.h>   // the socket codes; before windows.h
#include <windows.h>

#include <string>
#include <vector>

namespace {

const std::string GoodSettings = "baud=115200 parity=n data=8 stop=1";

// The system's text as the failure messages show it: no line end, no full stop.
std::string Shown(DWORD code)
{
    std::string text = SystemError::Text(static_cast<int>(code));
    // The cast matters where char is signed: a byte above 127 in a localised message would be
    // negative, count as below a space and be trimmed away.
    while (!text.empty() && (text.back() == '.' || static_cast<unsigned char>(text.back()) <= ' '))
        text.pop_back();
    return text;
}

} // namespace

TEST(LocalDeviceOnWindows, EveryPortNameOpensInTheDeviceNamespace)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"COM3", "\\\\.\\COM3"},
        {"COM10", "\\\\.\\COM10"},   // only opens there
        {"com7", "\\\\.\\com7"},
        {"\\\\.\\COM12", "\\\\.\\COM12"},   // given in it already
    };
    for (const auto& [name, path] : cases)
        EXPECT_EQ(LocalDevicePath(name), path) << name;
}

TEST(LocalDeviceOnWindows, AFailedOpenShowsWindowsCodeAndTextWithoutAdvice)
{
    for (const DWORD code : {DWORD{ERROR_FILE_NOT_FOUND}, DWORD{ERROR_ACCESS_DENIED}}) {
        FakeSerialPort port;
        FakePlatform platform;
        SerialLink link(port, platform);
        // The failure has to be in place before SerialOpen, which meets it at the open step and
        // returns the message.
        port.Failures[PortStep::Open] = PortStatus::SystemFailure(static_cast<int>(code));
        const std::string failure = link.SerialOpen("COM7", GoodSettings);
        EXPECT_FALSE(link.Connected());
        EXPECT_EQ(port.OpenedPath, "\\\\.\\COM7");
        EXPECT_EQ(failure, "Serial I/O error: CreateFile failed\r(" + std::to_string(code) + ")  " + Shown(code)
                               + ": \\\\.\\COM7");
        // Without this, an empty system text would go unnoticed, since the expected message above
        // is built from the same Shown call.
        EXPECT_FALSE(Shown(code).empty());
    }
}

TEST(LocalDeviceOnWindows, ConditionsAreGivenInWindowsNumbering)
{
    // The expected values are Windows and Winsock codes, not the errno numbers behind std::errc.
    EXPECT_EQ(PortStatus::ConditionFailure(std::errc::invalid_argument).Code, ERROR_INVALID_PARAMETER);
    EXPECT_EQ(PortStatus::ConditionFailure(std::errc::connection_refused).Code, WSAECONNREFUSED);
    EXPECT_EQ(PortStatus::ConditionFailure(std::errc::timed_out).Code, WSAETIMEDOUT);
    EXPECT_EQ(SystemError::UnknownHost().first, WSAHOST_NOT_FOUND);
}
