#pragma once

#include "serial/SerialPort.h"

#include <string>

// How this system names its serial devices, and what it tells a user whom
// it refuses one.

// The path of the device a port name means. The name is never cut: a
// shorter one could name another device.
std::string LocalDevicePath(const std::string& portName);

// A further line for a failed open of a local device, or empty when the
// failure has no advice to go with it.
std::string AccessAdvice(const PortStatus& status);
