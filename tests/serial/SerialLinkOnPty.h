#pragma once

#include "serial/QtSerialPort.h"
#include "support/FakePlatform.h"
#include "support/PseudoTerminal.h"
#include "support/QtTestApplication.h"
#include "support/ShowingLink.h"

#include <gtest/gtest.h>

#include <string>

// A link over a real QSerialPort whose device is a pseudo-terminal.
class SerialLinkOnPty : public ::testing::Test {
protected:
    QtTestApplication Application;
    PseudoTerminal Device;
    FakePlatform Platform;
    QtSerialPort Port;
    ShowingLink Link{Port, Platform};

    static std::string Settings(const std::string& baud) { return "baud=" + baud + " parity=n data=8 stop=1"; }

    void Connect(const std::string& baud = "115200")
    {
        Link.Open(Device.SlavePath(), Settings(baud));
        ASSERT_TRUE(Link.Connected()) << (Platform.Messages.empty() ? "" : Platform.Messages.back());
    }

    // Sends data from the device and collects it through the link, sending
    // more whenever the line has room.
    std::string DeviceToLink(const std::string& data);

    // Writes data through the link and collects it at the device.
    std::string LinkToDevice(const std::string& data, bool runEventLoop)
    {
        Link.SerialWrite(data);
        return CollectAtDevice(data.size(), runEventLoop);
    }

    // Collects size bytes at the device while either the Qt event loop or the
    // link's own reads move what is queued for it.
    std::string CollectAtDevice(std::size_t size, bool runEventLoop);
};

// Every byte value, in an order that is not a pattern a translation could keep.
std::string TestBytes(std::size_t size);
