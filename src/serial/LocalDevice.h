#pragma once

#include <string>

// The path of the device a port name means, as this system names its
// serial devices. The name is never cut: a shorter one could name another
// device.
std::string LocalDevicePath(const std::string& portName);
