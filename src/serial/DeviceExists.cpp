/*
 * Answers by a stat, any failure of which counts as absent.
 */
#include "serial/DeviceExists.h"

#include <sys/stat.h>

bool DeviceExists(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}
