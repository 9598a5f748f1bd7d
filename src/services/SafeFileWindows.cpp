#include "services/SafeFile.h"

#include "services/SystemError.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cwctype>
#include <filesystem>
#include <random>
#include <thread>
#include <utility>

// SafeFile on Windows. Names come in the ANSI code page, as Qt's file names
// do there. Links are reparse points: those the program did not name are
// opened as what they are (FILE_FLAG_OPEN_REPARSE_POINT) and refused. Devices
// are names ("COM3", "NUL", "\\.\pipe\x") that are refused before anything is
// opened, and a handle that turns out not to be a disk file is refused after.
// A file of our own is replaced by writing beside it and ReplaceFileW, which
// keeps the old file's attributes and permissions, or MoveFileExW for a new
// one. The open file is a C run-time descriptor over the handle, so that
// OpenFile is the same on both systems.

namespace SafeFile {

namespace {

constexpr int TempNameAttempts = 20;
constexpr std::chrono::milliseconds LockRetryInterval{2};
constexpr DWORD DirectoryNotSupported = 336;   // ERROR_DIRECTORY_NOT_SUPPORTED, newer than MinGW's headers
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::wstring Wide(const std::string& text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string LastErrorText()
{
    return SystemError::Text(SystemError::Last());
}

const std::string NotRegularText = "Not a regular file";

// Whether Windows takes the name as a device: the device namespace, or a
// reserved name in any folder and with any extension ("COM3", "nul.txt").
bool NamesDevice(const std::wstring& path)
{
    if (path.starts_with(L"\\\\.\\") || path.starts_with(L"//./"))
        return true;
    std::wstring stem = std::filesystem::path(path).filename().wstring();
    stem = stem.substr(0, stem.find_first_of(L".:"));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    for (wchar_t& c : stem)
        c = static_cast<wchar_t>(std::towupper(c));
    constexpr std::array<const wchar_t*, 4> Plain{L"CON", L"PRN", L"AUX", L"NUL"};
    for (const wchar_t* name : Plain) {
        if (stem == name)
            return true;
    }
    const bool numbered = stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT"));
    return numbered && stem[3] >= L'1' && stem[3] <= L'9';
}

// Why an existing name cannot be used, from its attributes, or empty.
std::string RefusedFor(DWORD attributes, bool refuseLinks)
{
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return SystemError::Text(DirectoryNotSupported);
    if (refuseLinks && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return NotRegularText;
    return {};
}

// Whether the last component of a name may be a link.
enum class LastLink { Follow, Refuse };

DWORD OpenFlags(LastLink link)
{
    return FILE_ATTRIBUTE_NORMAL | (link == LastLink::Refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
}

// A folder held open, and unshared for deleting, so that it cannot be
// renamed or replaced while something is done in it.
struct Folder {
    Folder(const std::string& path, LastLink link) : Path(Wide(path))
    {
        while (Path.size() > 1 && (Path.back() == L'/' || Path.back() == L'\\'))
            Path.pop_back();
        if (Path.empty())
            Path = L".";
        Handle = ::CreateFileW(Path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | OpenFlags(link), nullptr);
        BY_HANDLE_FILE_INFORMATION information{};
        const bool isFolder = IsOpen() && ::GetFileInformationByHandle(Handle, &information)
                              && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                              && !(link == LastLink::Refuse && (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT));
        if (IsOpen() && !isFolder) {
            ::CloseHandle(Handle);
            Handle = INVALID_HANDLE_VALUE;
            ::SetLastError(ERROR_DIRECTORY);
        }
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder()
    {
        if (IsOpen())
            ::CloseHandle(Handle);
    }

    bool IsOpen() const { return Handle != INVALID_HANDLE_VALUE; }
    std::wstring In(const std::string& name) const { return Path + L"\\" + Wide(name); }

    std::wstring Path;
    HANDLE Handle = INVALID_HANDLE_VALUE;
};

// Opens what the attributes showed to be a file and checks the handle again,
// so that a name swapped in between is refused as well. A file to write is
// emptied only once it is known to be a disk file.
Opened OpenRegular(const std::wstring& path, LastLink link, DWORD access, DWORD disposition, bool empty)
{
    if (NamesDevice(path))
        return {{}, 0, NotRegularText};
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        std::string refused = RefusedFor(attributes, link == LastLink::Refuse);
        if (!refused.empty())
            return {{}, 0, refused};
    }
    HANDLE handle = ::CreateFileW(path.c_str(), access, ShareAll, nullptr, disposition, OpenFlags(link), nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {{}, 0, LastErrorText()};
    std::string failure;
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileType(handle) != FILE_TYPE_DISK)
        failure = NotRegularText;
    else if (!::GetFileInformationByHandle(handle, &information))
        failure = LastErrorText();
    else
        failure = RefusedFor(information.dwFileAttributes, link == LastLink::Refuse);
    if (failure.empty() && empty && !::SetEndOfFile(handle))
        failure = LastErrorText();
    const int descriptor = failure.empty() ? ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY) : -1;
    if (descriptor < 0) {
        ::CloseHandle(handle);
        return {{}, 0, failure.empty() ? LastErrorText() : failure};
    }
    const std::uint64_t size = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    return {OpenFile(descriptor), empty ? 0 : size, {}};
}

// A new file beside name under a hidden name of its own; CREATE_NEW never
// opens anything that is already there, a link included.
HANDLE CreateTempBeside(const Folder& folder, const std::string& name, std::wstring& tempPath)
{
    std::random_device random;
    for (int attempt = 0; attempt < TempNameAttempts; ++attempt) {
        tempPath = folder.In("." + name + "." + std::to_string(random()) + ".new");
        HANDLE handle = ::CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
            return handle;
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteWhole(HANDLE handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!::WriteFile(handle, bytes.data(), piece, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return ::FlushFileBuffers(handle) != 0;
}

bool ReplaceIn(const Folder& folder, const std::string& name, std::string_view bytes)
{
    if (!folder.IsOpen() || name.empty() || name.find_first_of("/\\") != std::string::npos)
        return false;
    const std::wstring target = folder.In(name);
    if (NamesDevice(target))
        return false;
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && ::GetLastError() != ERROR_FILE_NOT_FOUND)
        return false;
    // A link, a directory, and a file the user made read-only stay as they are.
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY)))
        return false;

    std::wstring tempPath;
    HANDLE temp = CreateTempBeside(folder, name, tempPath);
    if (temp == INVALID_HANDLE_VALUE)
        return false;
    const bool written = WriteWhole(temp, bytes);
    const bool closed = ::CloseHandle(temp) != 0;
    // The new file takes the old one's place with its attributes and
    // permissions; a new name gets the folder's.
    const bool replaced = written && closed
                          && (exists ? ::ReplaceFileW(target.c_str(), tempPath.c_str(), nullptr,
                                                      REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                                     : ::MoveFileExW(tempPath.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH));
    if (!replaced)
        ::DeleteFileW(tempPath.c_str());
    else if (exists)
        ::SetFileAttributesW(target.c_str(), attributes);
    else
        ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    return replaced;
}

} // namespace

bool OpenFile::WriteAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const unsigned piece = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30));
        const int written = ::_write(Descriptor, bytes.data(), piece);
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::ptrdiff_t OpenFile::ReadSome(std::span<char> into)
{
    const unsigned piece = static_cast<unsigned>(std::min<std::size_t>(into.size(), 1u << 30));
    return ::_read(Descriptor, into.data(), piece);
}

bool OpenFile::LockFor(std::chrono::milliseconds wait)
{
    // The lock goes with the handle, which the descriptor's close closes.
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(Descriptor));
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        OVERLAPPED whole{};
        if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole))
            return true;
        if (::GetLastError() != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(LockRetryInterval);
    }
}

bool OpenFile::Close()
{
    if (!IsOpen())
        return true;
    return ::_close(std::exchange(Descriptor, -1)) == 0;
}

Opened OpenRegularForReading(const std::string& path)
{
    return OpenRegular(Wide(path), LastLink::Follow, GENERIC_READ, OPEN_EXISTING, false);
}

Opened CreateRegularForWriting(const std::string& path)
{
    return OpenRegular(Wide(path), LastLink::Follow, GENERIC_WRITE, OPEN_ALWAYS, true);
}

Opened CreateUnchosenForWriting(const std::string& path)
{
    return OpenRegular(Wide(path), LastLink::Refuse, GENERIC_WRITE, OPEN_ALWAYS, true);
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
    for (const std::filesystem::path& part : std::filesystem::path(Wide(folder))) {
        partial /= part;
        const DWORD attributes = ::GetFileAttributesW(partial.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        if (!::CreateDirectoryW(partial.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return Folder(folder, LastLink::Refuse).IsOpen();
}

Opened OpenOwnFileForReading(const std::string& folder, const std::string& name)
{
    const Folder own(folder, LastLink::Refuse);
    if (!own.IsOpen())
        return {{}, 0, LastErrorText()};
    return OpenRegular(own.In(name), LastLink::Refuse, GENERIC_READ, OPEN_EXISTING, false);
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
    Opened opened = OpenRegular(own.In(name), LastLink::Refuse, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, false);
    if (!opened.File.IsOpen() || !opened.File.LockFor(wait))
        return {};
    return std::move(opened.File);
}

} // namespace SafeFile
