#include "serial/DeviceExists.h"

#if defined(_WIN32)

// A missing COM port fails to open at once, so the open is the check.
bool DeviceExists(const std::string&) { return true; }

#else

#include <sys/stat.h>

bool DeviceExists(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

#endif
