/*
 * Takes both figures from the kernel's /proc entries for the calling process.
 */
#include "ProcessMemory.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

std::size_t OpenDescriptors()
{
    // The listing's own descriptor is counted too, so compare one call's result with another's.
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}
