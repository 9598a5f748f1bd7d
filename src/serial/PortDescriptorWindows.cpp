#include "serial/PortDescriptor.h"

#include <windows.h>

#include <cctype>
#include <map>

namespace PortDescriptor {

namespace {

// The guard of each port this process holds, by the port's handle.
std::map<Handle, HANDLE>& Guards()
{
    static std::map<Handle, HANDLE> guards;
    return guards;
}

// One name per device whatever case it was written in ("com7", "\\.\COM7").
std::wstring GuardName(const std::string& path)
{
    std::wstring name = L"Global\\Quillmoor serial port ";
    for (const char c : path)
        name += c == '\\' ? L'/' : static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

PortStatus OpenFailure(const QSerialPort& port)
{
    // Qt's open is CreateFile on the device path, for this holder alone: the
    // system's code is its last error (2 for a port that is not there, 5 for
    // one that another program holds). Where Qt's own calls since have
    // cleared it, its kind of failure says which.
    int code = SystemError::Last();
    if (code == ERROR_SUCCESS) {
        switch (port.error()) {
        case QSerialPort::DeviceNotFoundError:
            code = ERROR_FILE_NOT_FOUND;
            break;
        case QSerialPort::PermissionError:
            code = ERROR_ACCESS_DENIED;
            break;
        default:
            code = ERROR_GEN_FAILURE;
        }
    }
    return PortStatus::SystemFailure(code);
}

PortStatus TakeExclusiveUse(Handle handle, const std::string& path)
{
    // Windows opens a port for one holder only and refuses the next with
    // "access denied". Not every system that runs Windows programs keeps to
    // that (Wine opens a port twice): a named guard per port keeps a second
    // Quillmoor off it there too, with the answer Windows gives.
    HANDLE guard = ::CreateMutexW(nullptr, FALSE, GuardName(path).c_str());
    if (guard == nullptr)
        return PortStatus::Success();   // no guard to be had: the system's own rule holds
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(guard);
        return PortStatus::SystemFailure(ERROR_ACCESS_DENIED);
    }
    Guards()[handle] = guard;
    return PortStatus::Success();
}

bool MeansNoModemLines(int code)
{
    // A port without modem lines refuses the call as not supported; some
    // drivers say the function or the parameter is invalid.
    return code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION || code == ERROR_INVALID_PARAMETER;
}

void ReleaseExclusiveUse(Handle handle)
{
    const auto guard = Guards().find(handle);
    if (guard == Guards().end())
        return;
    ::CloseHandle(guard->second);
    Guards().erase(guard);
}

// QSerialPort reads a port through overlapped I/O of its own, which tells the
// event loop when bytes come: there is nothing to read past it.
WaitingBytes ReadWaiting(Handle, std::span<std::uint8_t>)
{
    return {};
}

bool ReadWouldNotBlock(Handle)
{
    return true;
}

} // namespace PortDescriptor
