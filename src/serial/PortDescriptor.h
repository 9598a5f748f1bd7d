#pragma once

#include <QSerialPort>

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

// What is done straight on an open device's descriptor, where QSerialPort
// offers nothing (POSIX; Windows has WindowsSerialPort).
namespace PortDescriptor {

// The device's descriptor.
using Handle = decltype(std::declval<const QSerialPort&>().handle());

// Takes the device for this holder alone, whatever name it was opened by: an
// flock, which the common serial tools take too, and the terminal's exclusive
// mode against later opens. 0, or the system's error code (EBUSY when another
// program holds the device).
int TakeExclusiveUse(Handle handle);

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
