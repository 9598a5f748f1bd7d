/*
 * Makes a FIFO, and lowers the process-wide file size limit for a scope, throwing when the system
 * refuses either.
 */
#include "support/SpecialFiles.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <string>

void MakeFifo(const std::filesystem::path& path)
{
    if (::mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make the FIFO " + path.string());
}

ScopedFileSizeLimit::ScopedFileSizeLimit(std::uintmax_t bytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    PreviousSoft = limit.rlim_cur;
    PreviousHard = limit.rlim_max;
    // The write must fail, not end the process.
    PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops: an unprivileged process could not raise a lowered hard limit
    // again.
    limit.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("cannot limit the file size");
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    const rlimit limit{PreviousSoft, PreviousHard};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The handler goes back after the limit, so the signal stays ignored while the low limit
    // holds.
    std::signal(SIGXFSZ, PreviousHandler);
}
