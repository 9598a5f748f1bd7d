#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A serial port the machine offers, with what its driver tells about it.
struct DetectedPort {
    std::string Name;           // as the connect answer takes it: "ttyUSB0", "COM7"
    std::string Description;    // e.g. "CP2102 USB to UART Bridge Controller"
    std::string Manufacturer;
    std::optional<std::uint16_t> VendorId;
    std::optional<std::uint16_t> ProductId;
};

// Lists the serial ports present now.
class PortEnumerator {
public:
    virtual ~PortEnumerator() = default;
    virtual std::vector<DetectedPort> AvailablePorts() = 0;
};
