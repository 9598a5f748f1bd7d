#pragma once

#include <cstdint>
#include <filesystem>

// The files a desktop holds besides regular ones, and a disk that fills up,
// for the tests of what the program reads and writes (POSIX).

void MakeFifo(const std::filesystem::path& path);

// While it lives, no file of this process may grow past `bytes`: a write
// beyond fails as it would on a full disk (EFBIG instead of ENOSPC).
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(std::uintmax_t bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    std::uintmax_t PreviousSoft;
    std::uintmax_t PreviousHard;
    void (*PreviousHandler)(int);
};
