/*
 * Runs the simdevice program as a child and gives tests access to the pipe from its standard
 * output and to the pseudo-terminal line. The reads poll against a deadline fixed at the start of
 * the call, so a silent program cannot hang them; Wait has no such bound and blocks until the
 * child ends. Pid marks who still has to be reaped: positive while the child is owed a wait, -1
 * afterwards.
 */
#include "SimDeviceProcess.h"

#include "support/PipedChild.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left before the deadline, never negative: only a bound on how
// long a poll may wait, never a pause of its own.
int MsLeft(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Reads what fd has, waiting up to the deadline; false at the end of input or time.
bool ReadSome(int fd, std::string& text, Clock::time_point deadline)
{
    pollfd entry{fd, POLLIN, 0};
    if (poll(&entry, 1, MsLeft(deadline)) <= 0)
        return false;
    char buffer[65536];
    ssize_t count = read(fd, buffer, sizeof buffer);
    if (count <= 0)
        return false;
    text.append(buffer, static_cast<std::size_t>(count));
    return true;
}

} // namespace

SimDeviceProcess::SimDeviceProcess(const std::vector<std::string>& arguments)
{
    std::vector<std::string> words{SIMDEVICE_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const PipedChild child = SpawnPiped(std::move(words), STDOUT_FILENO);
    Pid = child.Pid;
    Stdout = child.Output;
}

SimDeviceProcess::~SimDeviceProcess()
{
    if (Pid > 0) {
        kill(Pid, SIGKILL);
        // A killed child stays a zombie until it is waited for.
        Wait();
    }
    if (Stdout >= 0)
        close(Stdout);
}

std::string SimDeviceProcess::ReadLine(int timeoutMs)
{
    // One byte at a time, so that nothing after the line is taken from the pipe.
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string line;
    pollfd entry{Stdout, POLLIN, 0};
    char ch = 0;
    while (poll(&entry, 1, MsLeft(deadline)) > 0 && read(Stdout, &ch, 1) == 1 && ch != '\n')
        line.push_back(ch);
    return line;
}

std::string SimDeviceProcess::ReadToEnd(int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string text;
    while (ReadSome(Stdout, text, deadline)) {
    }
    return text;
}

int SimDeviceProcess::Wait()
{
    int status = 0;
    // Clearing Pid first makes a second Wait return -1 and keeps the destructor from signalling a
    // number the system may have given to another process.
    pid_t pid = std::exchange(Pid, -1);
    if (pid <= 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int SimDeviceProcess::Stop()
{
    // kill with -1 would signal every process it may, so a child already reaped has to be left
    // out.
    if (Pid > 0)
        kill(Pid, SIGTERM);
    return Wait();
}

RawLine::RawLine(const std::string& path) : Fd(open(path.c_str(), O_RDWR | O_NOCTTY))
{
    termios settings{};
    if (Fd < 0 || tcgetattr(Fd, &settings) != 0)
        return;
    cfmakeraw(&settings);
    // TCSANOW leaves unread input in place, so a greeting that has already arrived is kept.
    tcsetattr(Fd, TCSANOW, &settings);
}

RawLine::~RawLine()
{
    if (Fd >= 0)
        close(Fd);
}

void RawLine::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t count = write(Fd, bytes.data(), bytes.size());
        if (count <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

std::string RawLine::ReadUntil(std::string_view until, int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string text;
    std::size_t searchFrom = 0;
    while (ReadSome(Fd, text, deadline)) {
        if (text.find(until, searchFrom) != std::string::npos)
            break;
        // The next search steps back by the length of until, in case it arrives split: after 10
        // bytes without "> " it starts at 8 rather than 0, so a long stream is not scanned over
        // and over.
        searchFrom = text.size() > until.size() ? text.size() - until.size() : 0;
    }
    return text;
}
