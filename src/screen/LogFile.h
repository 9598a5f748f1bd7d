#pragma once

#include "services/SafeFile.h"
#include "services/WallClock.h"

#include <array>
#include <cstdint>
#include <string>

// When the byte about to be logged arrived, for the time stamp of the line it begins.
class ByteArrival {
public:
    virtual ~ByteArrival() = default;
    virtual WallTime ArrivalOfNextByte() = 0;
};

// The log of the characters that reached the screen. Bytes collect in a
// buffer and go to the file when it fills, at every WriteOut and at Close. A
// failed write ends logging: the file is closed and what reached it stays.
class LogFile {
public:
    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile() { Close(); }

    // Creates the file anew (an existing one is emptied); only a regular file
    // or a new one will do. Returns why it could not be created, or nothing.
    std::string Create(const std::string& path);

    // Logs to a file created for it the same way (SafeFile::CreateRegularForWriting).
    void Start(SafeFile::OpenFile file);

    bool Logging() const { return File.IsOpen(); }

    // With arrivals (--log-time), every line from the next one on begins with
    // the local time its first byte arrived, "2027-01-04T14:03:22.517 "; a
    // line ends with LF. Null: the bytes alone, as they came.
    void StampLinesFrom(ByteArrival* arrivals) { Arrivals = arrivals; }
    bool StampsLines() const { return Arrivals != nullptr; }

    void Write(std::uint8_t byte)
    {
        if (!File.IsOpen())
            return;
        if (LineStart && Arrivals != nullptr && !WriteStamp())
            return;
        if (Used == Buffer.size() && !Flush()) {
            Close();
            return;
        }
        Buffer[Used++] = static_cast<char>(byte);
        LineStart = byte == '\n';
    }

    // Bytes that have not reached the file yet.
    bool Pending() const { return Used != 0; }

    // Hands what the buffer holds to the file, so that the file keeps up with
    // the screen; one write however many bytes came.
    void WriteOut()
    {
        if (Used != 0 && !Flush())
            Close();
    }

    // Writes out the buffer and closes the file; failures are ignored.
    void Close();

private:
    bool Flush();
    // False when the file failed and logging ended.
    bool WriteStamp();

    SafeFile::OpenFile File;
    std::array<char, 4096> Buffer{};
    std::size_t Used = 0;
    ByteArrival* Arrivals = nullptr;
    bool LineStart = true;   // the next byte begins a line of the file
};
