#include "services/SafeFile.h"

#include "services/Permissions.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>
#include <thread>
#include <utility>

namespace SafeFile {

namespace {

constexpr int TempNameAttempts = 20;
// How often a lock another holds is tried again.
constexpr std::chrono::milliseconds LockRetryInterval{2};

std::string SystemText(int error)
{
    return std::generic_category().message(error);
}

// Why a name that exists cannot be used: only regular files are.
std::string NotRegularText(const struct stat& status)
{
    return S_ISDIR(status.st_mode) ? SystemText(EISDIR) : std::string("Not a regular file");
}

// Whether the last component of a name may be a symlink.
enum class LastLink { Follow, Refuse };

// A folder held open, so that what is done in it stays in it whatever its
// name comes to point at meanwhile.
struct Folder {
    Folder(const std::string& path, LastLink link)
    {
        // A trailing slash would make the system follow a symlink whatever it is asked.
        std::string name = path;
        while (name.size() > 1 && name.back() == '/')
            name.pop_back();
        const int noFollow = link == LastLink::Refuse ? O_NOFOLLOW : 0;
        Descriptor = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC | noFollow);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder()
    {
        if (IsOpen())
            ::close(Descriptor);
    }

    bool IsOpen() const { return Descriptor >= 0; }
    int Descriptor = -1;
};

// Opens what stat showed to be a regular file and checks it again on the
// descriptor, so that a name swapped in between is refused as well. Looking
// first keeps us from opening a device at all: opening a serial port, for
// one, resets the board on it. A file to write is emptied only once it is
// known to be a regular file.
Opened OpenRegular(int folder, const std::string& name, LastLink link, int flags, bool empty)
{
    struct stat status {};
    const int statFlags = link == LastLink::Refuse ? AT_SYMLINK_NOFOLLOW : 0;
    if (::fstatat(folder, name.c_str(), &status, statFlags) == 0 && !S_ISREG(status.st_mode))
        return {{}, 0, NotRegularText(status)};
    // Non-blocking: a FIFO put in place meanwhile must not hold the window.
    const int noFollow = link == LastLink::Refuse ? O_NOFOLLOW : 0;
    const int descriptor =
        ::openat(folder, name.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow, 0666);
    if (descriptor < 0)
        return {{}, 0, SystemText(errno)};
    std::string failure;
    if (::fstat(descriptor, &status) != 0)
        failure = SystemText(errno);
    else if (!S_ISREG(status.st_mode))
        failure = NotRegularText(status);
    // A file that is empty already is not truncated: ext4 writes out a file
    // truncated to nothing when it is closed, which for a new log of a
    // streaming device would hold the window's close for a fraction of a second.
    else if (empty && status.st_size != 0 && ::ftruncate(descriptor, 0) != 0)
        failure = SystemText(errno);
    if (!failure.empty()) {
        ::close(descriptor);
        return {{}, 0, failure};
    }
    return {OpenFile(descriptor), empty ? 0 : static_cast<std::uint64_t>(status.st_size), {}};
}

// A new file beside name under a hidden name of its own; O_EXCL never opens
// anything that is already there, a symlink included.
int CreateTempBeside(const Folder& folder, const std::string& name, std::string& tempName)
{
    std::random_device random;
    for (int attempt = 0; attempt < TempNameAttempts; ++attempt) {
        // Appended piece by piece: for "." + std::string&& g++ 12 at -O3
        // warns of overlapping copies that cannot happen (-Wrestrict, GCC bug 105651).
        tempName.assign(1, '.');
        tempName += name;
        tempName += '.';
        tempName += std::to_string(random());
        tempName += ".new";
        const int descriptor = ::openat(folder.Descriptor, tempName.c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

bool ReplaceIn(const Folder& folder, const std::string& name, std::string_view bytes)
{
    if (!folder.IsOpen() || name.empty())
        return false;
    struct stat status {};
    const bool exists = ::fstatat(folder.Descriptor, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return false;
    // A symlink, a directory, a FIFO or a device stays as it is, and so does a
    // file the user made read-only: its bits say so also to root, whom the
    // system's check lets write anything.
    const bool writable = exists && ClassMayWrite(status.st_mode, ClassOf(status.st_uid, status.st_gid))
                          && ::faccessat(folder.Descriptor, name.c_str(), W_OK, 0) == 0;
    if (exists && (!S_ISREG(status.st_mode) || !writable))
        return false;

    std::string tempName;
    const int descriptor = CreateTempBeside(folder, name, tempName);
    if (descriptor < 0)
        return false;
    OpenFile temp(descriptor);
    // The file takes the place of the old one with its permissions; a new one
    // gets the usual ones for the user's umask, as the open gave it.
    bool written = !exists || ::fchmod(descriptor, status.st_mode & 07777) == 0;
    written = written && temp.WriteAll(bytes) && ::fsync(descriptor) == 0;
    written = temp.Close() && written;
    if (!written || ::renameat(folder.Descriptor, tempName.c_str(), folder.Descriptor, name.c_str()) != 0) {
        ::unlinkat(folder.Descriptor, tempName.c_str(), 0);
        return false;
    }
    return true;
}

} // namespace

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

bool OpenFile::LockFor(std::chrono::milliseconds wait)
{
    const auto until = std::chrono::steady_clock::now() + wait;
    while (::flock(Descriptor, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(LockRetryInterval);
    }
    return true;
}

bool OpenFile::Close()
{
    if (!IsOpen())
        return true;
    return ::close(std::exchange(Descriptor, -1)) == 0;
}

Opened OpenRegularForReading(const std::string& path)
{
    return OpenRegular(AT_FDCWD, path, LastLink::Follow, O_RDONLY, false);
}

Opened CreateRegularForWriting(const std::string& path)
{
    return OpenRegular(AT_FDCWD, path, LastLink::Follow, O_WRONLY | O_CREAT, true);
}

Opened CreateUnchosenForWriting(const std::string& path)
{
    return OpenRegular(AT_FDCWD, path, LastLink::Refuse, O_WRONLY | O_CREAT, true);
}

bool ReplaceRegularFile(const std::string& path, std::string_view bytes)
{
    const std::filesystem::path name(path);
    const Folder folder(name.has_parent_path() ? name.parent_path().string() : ".", LastLink::Follow);
    return ReplaceIn(folder, name.filename().string(), bytes);
}

bool MakeOwnFolder(const std::string& folder)
{
    std::filesystem::path partial;
    for (const std::filesystem::path& part : std::filesystem::path(folder)) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return Folder(folder, LastLink::Refuse).IsOpen();
}

Opened OpenOwnFileForReading(const std::string& folder, const std::string& name)
{
    const Folder own(folder, LastLink::Refuse);
    if (!own.IsOpen())
        return {{}, 0, SystemText(errno)};
    return OpenRegular(own.Descriptor, name, LastLink::Refuse, O_RDONLY, false);
}

bool ReplaceOwnFile(const std::string& folder, const std::string& name, std::string_view bytes)
{
    return ReplaceIn(Folder(folder, LastLink::Refuse), name, bytes);
}

OpenFile LockOwnFile(const std::string& folder, const std::string& name, std::chrono::milliseconds wait)
{
    const Folder own(folder, LastLink::Refuse);
    if (!own.IsOpen())
        return {};
    Opened opened = OpenRegular(own.Descriptor, name, LastLink::Refuse, O_RDWR | O_CREAT, false);
    if (!opened.File.IsOpen() || !opened.File.LockFor(wait))
        return {};
    return std::move(opened.File);
}

} // namespace SafeFile
