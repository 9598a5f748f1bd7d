#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// Files on a desktop, where any name may turn out to be a symlink, a FIFO, a
// device or a directory. Only regular files are read or written, no open
// waits for a FIFO's other end, and a replaced file is never left half
// written. These are calls to the operating system (POSIX here), kept in this
// one file so that everything else stays portable.
namespace SafeFile {

// An open file, closed when it goes.
class OpenFile {
public:
    OpenFile() = default;
    explicit OpenFile(int descriptor) : Descriptor(descriptor) {}
    OpenFile(OpenFile&& other) noexcept : Descriptor(std::exchange(other.Descriptor, -1)) {}
    OpenFile& operator=(OpenFile&& other) noexcept
    {
        if (this != &other) {
            Close();
            Descriptor = std::exchange(other.Descriptor, -1);
        }
        return *this;
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { Close(); }

    bool IsOpen() const { return Descriptor != -1; }

    // Writes every byte; false if the file did not take them all.
    bool WriteAll(std::string_view bytes);
    // Reads at most into.size() bytes: the count read, 0 at the end of the file, -1 on a failure.
    std::ptrdiff_t ReadSome(std::span<char> into);
    // False if the system reported a failure on closing.
    bool Close();
    // Takes an flock on the file, for this open file alone, until it closes;
    // while another holds one, tries again for at most wait. False when it
    // is not had by then, or the file system refuses it.
    bool LockFor(std::chrono::milliseconds wait);

private:
    int Descriptor = -1;
};

// The file's first bytes, up to limit; nothing when a read fails.
std::optional<std::string> ReadAtMost(OpenFile& file, std::size_t limit);

// An open file and its size then, or the reason there is none, in the system's words.
struct Opened {
    OpenFile File;
    std::uint64_t Size = 0;
    std::string Failure;
};

// An existing regular file, opened for reading; anything else is refused.
Opened OpenRegularForReading(const std::string& path);

// A regular file emptied, or a new one created, for writing. Anything else
// (a directory, a FIFO, a device) is refused and left as it is.
Opened CreateRegularForWriting(const std::string& path);

// The same for a file the user did not name, one made beside a file they
// chose: a symlink there is refused, never followed.
Opened CreateUnchosenForWriting(const std::string& path);

// Puts bytes in place of the regular file at path, or in a new file there:
// they are written to a new file in the same folder, which is then renamed
// over the name, so that a failed write leaves the old file whole. A symlink
// at path is never followed, and a name that holds anything but a regular
// file we may write is left alone. False when nothing was replaced.
bool ReplaceRegularFile(const std::string& path, std::string_view bytes);

// A folder of the program's own, for what it keeps between runs, made when
// missing: every folder made on the way gets mode 0700. The folder itself
// must be a folder, not a symlink to one; the folders above it may be
// symlinks, as the user set them up. False when it is not a folder (a
// symlink included) or cannot be made.
bool MakeOwnFolder(const std::string& folder);

// OpenRegularForReading and ReplaceRegularFile for the file name in a folder
// of the program's own: neither the folder nor the file is followed when it
// is a symlink, so whatever is read or replaced lies in that folder.
Opened OpenOwnFileForReading(const std::string& folder, const std::string& name);
bool ReplaceOwnFile(const std::string& folder, const std::string& name, std::string_view bytes);

// The lock file name in a folder of the program's own, made when missing and
// left in place, opened as OpenOwnFileForReading opens a file (a regular
// file only, neither it nor the folder followed when a symlink) and locked
// (LockFor): what the lock guards is the caller's. Not open when the lock is
// not had within wait or the file cannot be made or opened.
OpenFile LockOwnFile(const std::string& folder, const std::string& name, std::chrono::milliseconds wait);

} // namespace SafeFile
