#include "serial/PortLockFile.h"


#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <optional>

namespace PortLockFile {

namespace {

constexpr std::string_view DevicesFolder = "/dev/";
// A holder's file is a few short lines: its number, then Qt's program and host.
constexpr std::size_t MostBytesRead = 1024;
// The kernel keeps a process's name to this many characters.
constexpr std::size_t ProcessNameLength = 15;

struct Holder {
    std::optional<long> Process;
    std::string Program;   // Qt writes it on the second line; UUCP locks do not
};

std::string_view FirstLine(std::string_view& text)
{
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    return line;
}

std::optional<Holder> ReadHolder(const std::string& lockPath)
{
    std::ifstream file(lockPath, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string bytes(MostBytesRead, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    std::string_view text = bytes;
    std::string_view number = FirstLine(text);
    // UUCP locks pad the number with blanks.
    number.remove_prefix(std::min(number.find_first_not_of(' '), number.size()));
    Holder holder;
    long process = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), process);
    if (error == std::errc() && end == number.data() + number.size() && process > 0)
        holder.Process = process;
    holder.Program = std::string(FirstLine(text));
    return holder;
}

// The name the system gives a running process; empty when it cannot be read.
std::string ProcessName(long process)
{
    std::ifstream comm("/proc/" + std::to_string(process) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// Asked for the effective user, whose rights an open has.
bool MayAccess(const std::string& path, int mode)
{
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

bool Runs(long process)
{
    return ::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

std::string OwnerName(uid_t owner)
{
    const passwd* entry = ::getpwuid(owner);
    return entry != nullptr && entry->pw_name != nullptr ? entry->pw_name : "user " + std::to_string(owner);
}

} // namespace

std::string PathFor(const std::string& devicePath, std::span<const std::string_view> folders)
{
    std::string name = devicePath;
    if (name.starts_with(DevicesFolder))
        name.erase(0, DevicesFolder.size());
    std::replace(name.begin(), name.end(), '/', '_');
    for (const std::string_view folder : folders) {
        const std::string folderPath(folder);
        std::string path = folderPath + "/LCK.." + name;
        if (MayAccess(folderPath, R_OK) && (MayAccess(path, F_OK) || MayAccess(folderPath, W_OK)))
            return path;
    }
    return {};
}

Finding Inspect(const std::string& lockPath)
{
    struct stat status {};
    // One this user may write, Qt takes over itself once its holder has gone.
    if (::lstat(lockPath.c_str(), &status) != 0 || MayAccess(lockPath, W_OK))
        return {};
    Finding finding;
    finding.InTheWay = true;
    // Only a regular file is read: a FIFO put there would hold the window.
    const std::optional<Holder> holder = S_ISREG(status.st_mode) ? ReadHolder(lockPath) : std::nullopt;
    std::string wrong;
    if (!holder) {
        wrong = "cannot be read";
    } else if (!holder->Process) {
        wrong = "names no process";
    } else {
        const std::string number = std::to_string(*holder->Process);
        const bool exists = Runs(*holder->Process);
        const std::string running = exists ? ProcessName(*holder->Process) : std::string();
        const std::string named = holder->Program.substr(0, ProcessNameLength);
        // The number may have been given to another program since.
        finding.HolderRuns = exists && (named.empty() || running.empty() || named == running);
        if (finding.HolderRuns) {
            finding.Text = "The lock file " + lockPath + " names process " + number +
                           (running.empty() ? "" : " (" + running + ")") + ", which still runs.";
            return finding;
        }
        wrong = holder->Program.empty() ? "is left over from process " + number + ", which has ended"
                                        : "is left over from " + holder->Program + " (process " + number + "), which has ended";
    }
    finding.Text = "The lock file " + lockPath + " " + wrong + ", and belongs to " + OwnerName(status.st_uid) +
                   ": sudo rm " + lockPath;
    return finding;
}

} // namespace PortLockFile
