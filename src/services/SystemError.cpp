#include "services/SystemError.h"

#include <netdb.h>

#include <cerrno>

namespace SystemError {

void Clear()
{
    errno = 0;
}

int Last()
{
    return errno;
}

std::string Text(int code)
{
    return std::generic_category().message(code);
}

int CodeFor(std::errc condition)
{
    return static_cast<int>(condition);
}

std::pair<int, std::string> UnknownHost()
{
    return {EAI_NONAME, gai_strerror(EAI_NONAME)};
}

} // namespace SystemError
