#pragma once

#include <string>
#include <string_view>
#include <vector>

// The simdevice program running as a child process, its standard output on a pipe.
class SimDeviceProcess {
public:
    explicit SimDeviceProcess(const std::vector<std::string>& arguments);
    ~SimDeviceProcess();
    SimDeviceProcess(const SimDeviceProcess&) = delete;
    SimDeviceProcess& operator=(const SimDeviceProcess&) = delete;

    // The next line of standard output without its newline; what came when
    // the time ran out or the output ended first.
    std::string ReadLine(int timeoutMs);
    // Standard output up to its end.
    std::string ReadToEnd(int timeoutMs);

    // Waits for the program to end and gives its exit status (-1 when it
    // did not exit normally).
    int Wait();
    // SIGTERM, then Wait.
    int Stop();

private:
    int Pid = -1;
    int Stdout = -1;
};

// The terminal's end of the line: the pseudo-terminal slave opened raw.
class RawLine {
public:
    explicit RawLine(const std::string& path);
    ~RawLine();
    RawLine(const RawLine&) = delete;
    RawLine& operator=(const RawLine&) = delete;

    bool IsOpen() const { return Fd >= 0; }
    void Write(std::string_view bytes);
    // Everything received until the text holds `until` (included), or until
    // the time runs out.
    std::string ReadUntil(std::string_view until, int timeoutMs);

private:
    int Fd = -1;
};
