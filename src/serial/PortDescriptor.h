#pragma once

#include "serial/SerialPort.h"

#include <QSerialPort>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

// What is done straight on an open device's descriptor, where QSerialPort
// offers nothing, and how the system's answers to QSerialPort's calls read.
// POSIX in PortDescriptor.cpp, Windows in PortDescriptorWindows.cpp.
namespace PortDescriptor {

// A descriptor on POSIX, a HANDLE on Windows.
using Handle = decltype(std::declval<const QSerialPort&>().handle());

// Why QSerialPort's open failed, the system's last error cleared before it.
PortStatus OpenFailure(const QSerialPort& port);

// Takes the device at path, open as handle, for this holder alone, whatever
// name it was opened by. A failure when another holder has it.
PortStatus TakeExclusiveUse(Handle handle, const std::string& path);

// Whether a modem line call's failure with the system's code means that the
// device has no modem lines, as a pseudo-terminal has none.
bool MeansNoModemLines(int code);

// Gives the exclusive mode up before the device is closed; the flock goes
// with the descriptor.
void ReleaseExclusiveUse(Handle handle);

// What a read straight from the descriptor found.
struct WaitingBytes {
    bool Read = false;   // false where there is no such read: ask Qt
    std::size_t Count = 0;
    int Error = 0;       // the system's code of a failed read, or 0
};

// Reads what the device holds now, without waiting and without a poll first
// (a poll of a terminal waits for the kernel to hand over what came; a read
// that finds something takes it). Nothing there and an end of file, which is
// how a device that hung up reads, both read as no bytes.
WaitingBytes ReadWaiting(Handle handle, std::span<std::uint8_t> into);

// Whether a read would return at once: bytes, an end of file or an error wait.
bool ReadWouldNotBlock(Handle handle);

} // namespace PortDescriptor
