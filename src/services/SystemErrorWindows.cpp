#include "services/SystemError.h"

#include <winsock2.h>   // before windows.h, which would bring the old winsock.h
#include <windows.h>

#include <array>
#include <utility>

namespace SystemError {

namespace {

// The conditions the program names, in Windows' numbering: the socket
// conditions as Winsock reports them, the others as the file and device calls do.
constexpr std::array<std::pair<std::errc, int>, 9> WindowsCodes{{
    {std::errc::invalid_argument, ERROR_INVALID_PARAMETER},
    {std::errc::io_error, ERROR_GEN_FAILURE},
    {std::errc::device_or_resource_busy, ERROR_BUSY},
    {std::errc::permission_denied, ERROR_ACCESS_DENIED},
    {std::errc::inappropriate_io_control_operation, ERROR_NOT_SUPPORTED},
    {std::errc::timed_out, WSAETIMEDOUT},
    {std::errc::connection_refused, WSAECONNREFUSED},
    {std::errc::connection_reset, WSAECONNRESET},
    {std::errc::not_connected, WSAENOTCONN},
}};

} // namespace

void Clear()
{
    ::SetLastError(ERROR_SUCCESS);
}

int Last()
{
    return static_cast<int>(::GetLastError());
}

std::string Text(int code)
{
    // In the system's language and its ANSI code page, as the program's
    // other texts from the system are.
    std::array<char, 512> text{};
    const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                          static_cast<DWORD>(code), 0, text.data(),
                                          static_cast<DWORD>(text.size()), nullptr);
    std::string message(text.data(), length);
    while (!message.empty() && (message.back() == '\r' || message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return message.empty() ? "Unknown error " + std::to_string(code) : message;
}

int CodeFor(std::errc condition)
{
    for (const auto& [ours, windows] : WindowsCodes) {
        if (ours == condition)
            return windows;
    }
    return ERROR_GEN_FAILURE;
}

std::pair<int, std::string> UnknownHost()
{
    return {WSAHOST_NOT_FOUND, Text(WSAHOST_NOT_FOUND)};
}

} // namespace SystemError
