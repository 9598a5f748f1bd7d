#include "serial/LocalDevice.h"

#include <string_view>

std::string LocalDevicePath(const std::string& portName)
{
    // The device namespace takes every name, "COM3" as "COM10", which only
    // opens there; a name given in it already stays as it is.
    constexpr std::string_view DeviceNamespace = "\\\\.\\";
    if (portName.starts_with(DeviceNamespace))
        return portName;
    return std::string(DeviceNamespace) + portName;
}
