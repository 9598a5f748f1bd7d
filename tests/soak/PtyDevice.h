#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The device end of a pseudo-terminal for the soak tests. It reads what the
// terminal sent in bites of a chosen size, so that the terminal's output backs
// up behind it as behind a slow device, and it can be unplugged.
class PtyDevice {
public:
    PtyDevice();
    ~PtyDevice();
    PtyDevice(const PtyDevice&) = delete;
    PtyDevice& operator=(const PtyDevice&) = delete;

    // The path the terminal opens.
    const std::string& Path() const { return SlavePath; }

    // Sends as much of bytes as the line takes now; returns how many.
    std::size_t Send(std::string_view bytes);

    // Up to `most` bytes that have arrived, without waiting; empty when none have.
    std::string ReadBite(std::size_t most);

    // Closes the device's end, as pulling the cable does.
    void Unplug();

private:
    int Master = -1;
    int Slave = -1;   // kept open, so the line stays up between the terminal's opens
    std::string SlavePath;
};
