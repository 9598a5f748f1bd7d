#include "serial/DeviceExists.h"

#include <windows.h>

#include <array>
#include <string_view>

bool DeviceExists(const std::string& path)
{
    // A port's name is in the system's table of DOS devices while its device
    // is there ("COM3" -> "\Device\USBSER000"); asking opens nothing, which
    // for many boards would reset them.
    constexpr std::string_view DeviceNamespace = "\\\\.\\";
    const std::string name = path.starts_with(DeviceNamespace) ? path.substr(DeviceNamespace.size()) : path;
    std::array<char, MAX_PATH> target{};
    return ::QueryDosDeviceA(name.c_str(), target.data(), static_cast<DWORD>(target.size())) != 0;
}
