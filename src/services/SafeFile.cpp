#include "services/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

namespace SafeFile {

namespace {

constexpr int TempNameAttempts = 20;

std::string SystemText(int error)
{
    return std::generic_category().message(error);
}

// Why a name that exists cannot be used: only regular files are.
std::string NotRegularText(const struct stat& status)
{
    return S_ISDIR(status.st_mode) ? SystemText(EISDIR) : std::string("Not a regular file");
}

// Opens what stat showed to be a regular file and checks it again on the
// descriptor, so that a name swapped in between is refused as well. Looking
// first keeps us from opening a device at all: opening a serial port, for
// one, resets the board on it. A file to write is emptied only once it is
// known to be a regular file.
Opened OpenRegular(const std::string& path, int flags, bool empty)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return {{}, 0, NotRegularText(status)};
    // Non-blocking: a FIFO put in place meanwhile must not hold the window.
    const int descriptor = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return {{}, 0, SystemText(errno)};
    std::string failure;
    if (::fstat(descriptor, &status) != 0)
        failure = SystemText(errno);
    else if (!S_ISREG(status.st_mode))
        failure = NotRegularText(status);
    else if (empty && ::ftruncate(descriptor, 0) != 0)
        failure = SystemText(errno);
    if (!failure.empty()) {
        ::close(descriptor);
        return {{}, 0, failure};
    }
    return {OpenFile(descriptor), empty ? 0 : static_cast<std::uint64_t>(status.st_size), {}};
}

// A new file beside path under a hidden name of its own; O_EXCL never opens
// anything that is already there, a symlink included.
int CreateTempBeside(const std::string& path, std::string& tempPath)
{
    std::random_device random;
    const std::filesystem::path name(path);
    for (int attempt = 0; attempt < TempNameAttempts; ++attempt) {
        // Appended piece by piece: for "." + std::string&& g++ 12 at -O3
        // warns of overlapping copies that cannot happen (-Wrestrict, GCC bug 105651).
        std::string hidden(1, '.');
        hidden += name.filename().string();
        hidden += '.';
        hidden += std::to_string(random());
        hidden += ".new";
        tempPath = (name.parent_path() / hidden).string();
        const int descriptor =
            ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

} // namespace

OpenFile::OpenFile(OpenFile&& other) noexcept : Descriptor(std::exchange(other.Descriptor, -1)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept
{
    if (this != &other) {
        Close();
        Descriptor = std::exchange(other.Descriptor, -1);
    }
    return *this;
}

bool OpenFile::WriteAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(Descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::ptrdiff_t OpenFile::ReadSome(std::span<char> into)
{
    for (;;) {
        const ssize_t count = ::read(Descriptor, into.data(), into.size());
        if (count >= 0 || errno != EINTR)
            return count;
    }
}

bool OpenFile::Close()
{
    if (!IsOpen())
        return true;
    return ::close(std::exchange(Descriptor, -1)) == 0;
}

Opened OpenRegularForReading(const std::string& path)
{
    return OpenRegular(path, O_RDONLY, false);
}

Opened CreateRegularForWriting(const std::string& path)
{
    return OpenRegular(path, O_WRONLY | O_CREAT, true);
}

bool ReplaceRegularFile(const std::string& path, std::string_view bytes)
{
    struct stat status {};
    const bool exists = ::lstat(path.c_str(), &status) == 0;
    if (!exists && errno != ENOENT)
        return false;
    // A symlink, a directory, a FIFO or a device stays as it is, and so does a
    // file the user made read-only.
    if (exists && (!S_ISREG(status.st_mode) || ::access(path.c_str(), W_OK) != 0))
        return false;

    std::string tempPath;
    const int descriptor = CreateTempBeside(path, tempPath);
    if (descriptor < 0)
        return false;
    OpenFile temp(descriptor);
    // The file takes the place of the old one with its permissions; a new one
    // gets the usual ones for the user's umask, as the open gave it.
    bool written = !exists || ::fchmod(descriptor, status.st_mode & 07777) == 0;
    written = written && temp.WriteAll(bytes) && ::fsync(descriptor) == 0;
    written = temp.Close() && written;
    if (!written || ::rename(tempPath.c_str(), path.c_str()) != 0) {
        ::unlink(tempPath.c_str());
        return false;
    }
    return true;
}

} // namespace SafeFile
