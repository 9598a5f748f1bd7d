/*
 * Starts gensiot as a child with its standard error on a pipe, and learns from what it prints
 * there which port the system gave it. The constructor blocks until an IPv4 address line arrives,
 * the pipe ends or the start limit passes. The destructor ends the child.
 */
#include "support/GensiotServer.h"

#include "support/PipedChild.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr auto StartLimit = std::chrono::seconds(10);

// The port of a line "Address 0(0): ipv4,127.0.0.1,38115", 0 for any other line.
int ListenPortOf(const std::string& line)
{
    if (line.rfind("Address", 0) != 0 || line.find("ipv4,") == std::string::npos)
        return 0;
    return std::atoi(line.c_str() + line.rfind(',') + 1);
}

} // namespace

std::string GensiotServer::Program()
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path == nullptr ? "/usr/bin:/bin" : path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = folder + "/gensiot";
        // An empty entry in PATH is skipped, since it would turn into "/gensiot" at the root.
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

GensiotServer::GensiotServer(const std::string& program, const std::string& device, const std::string& accepter)
{
    // It tells the address it listens on, like its errors, on standard error.
    const PipedChild child = SpawnPiped({program, "-i", device, "-a", "-p", accepter}, STDERR_FILENO);
    Pid = child.Pid;
    Stderr = child.Output;

    const auto deadline = std::chrono::steady_clock::now() + StartLimit;
    std::string line;
    pollfd entry{Stderr, POLLIN, 0};
    while (Pid > 0 && ListenPort == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        char ch = 0;
        // Poll gets just the time left, so a child that keeps talking cannot stretch the limit.
        // End of file, when the child exits early, also stops the loop with ListenPort still 0.
        if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0 || ::read(Stderr, &ch, 1) != 1)
            break;
        Said.push_back(ch);
        if (ch != '\n') {
            line.push_back(ch);
            continue;
        }
        ListenPort = ListenPortOf(line);
        line.clear();
    }
}

GensiotServer::~GensiotServer()
{
    // The wait after the kill reaps the child, which would otherwise stay a zombie.
    if (Pid > 0) {
        ::kill(Pid, SIGKILL);
        ::waitpid(Pid, nullptr, 0);
    }
    if (Stderr >= 0)
        ::close(Stderr);
}
