#pragma once

#include <string>
#include <system_error>
#include <utility>

// The operating system's own error numbers and their texts: errno and its
// text on POSIX, GetLastError and FormatMessage on Windows. Conditions the
// program names itself (std::errc) are given in the system's own numbering,
// so that a message shows the code a user of that system would look up.
namespace SystemError {

// Clears the last error, so that a library call that fails without a system
// call failing shows as no code at all.
void Clear();

// The calling thread's last error.
int Last();

// The system's text for code, without the line end some systems add.
std::string Text(int code);

// The system's code for a condition.
int CodeFor(std::errc condition);

// The code and text of a host name the resolver does not know.
std::pair<int, std::string> UnknownHost();

} // namespace SystemError
