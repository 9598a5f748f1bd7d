#include "serial/LocalDevice.h"

#include <cerrno>

std::string LocalDevicePath(const std::string& portName)
{
    // "ttyUSB0" is a device under /dev, a name with a slash a path.
    return portName.find('/') == std::string::npos ? "/dev/" + portName : portName;
}

std::string AccessAdvice(const PortStatus& status)
{
    // A new user is not in the group that serial devices belong to.
    if (status.Code != EACCES && status.Code != EPERM)
        return {};
    return "Serial ports need the group dialout: sudo usermod -aG dialout $USER, then log out and back in.";
}
