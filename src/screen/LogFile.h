#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

// The log of the characters that reached the screen. Bytes collect in a
// buffer and go to the file when it fills and at Close. A failed write ends
// logging: the file is closed and what reached it stays.
class LogFile {
public:
    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile() { Close(); }

    // Creates the file anew (an existing one is emptied). False if it cannot be.
    bool Create(const std::string& path);

    bool Logging() const { return File != nullptr; }

    void Write(std::uint8_t byte)
    {
        if (File == nullptr)
            return;
        if (Used == Buffer.size() && !Flush()) {
            Close();
            return;
        }
        Buffer[Used++] = static_cast<char>(byte);
    }

    // Writes out the buffer and closes the file; failures are ignored.
    void Close();

private:
    bool Flush();

    std::FILE* File = nullptr;
    std::array<char, 4096> Buffer{};
    std::size_t Used = 0;
};
