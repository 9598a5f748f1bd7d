#include "serial/LocalDevice.h"

std::string LocalDevicePath(const std::string& portName)
{
    // "ttyUSB0" is a device under /dev, a name with a slash a path.
    return portName.find('/') == std::string::npos ? "/dev/" + portName : portName;
}
