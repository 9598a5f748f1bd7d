/*
 * Relays X11 traffic between a TCP port on localhost and the Unix socket of a running display,
 * starting only when told to. The constructor takes the first free port, and until Open starts the
 * thread, clients connect into the listen queue and get no reply. PassThrough then pairs each
 * client with its own server connection and copies bytes both ways. A pipe wakes that thread for
 * the destructor.
 */
#include "DisplayGate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <map>
#include <vector>

namespace {

// X displays N listen on TCP port 6000 + N; these are far from the usual ones.
constexpr int FirstDisplay = 150;
constexpr int LastDisplay = 250;
constexpr int X11BasePort = 6000;

int ListenOnLocalhost(int port)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listener >= 0 && ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
        && ::listen(listener, 8) == 0)
        return listener;
    if (listener >= 0)
        ::close(listener);
    return -1;
}

int ConnectTo(const std::string& socketPath)
{
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies one byte less than the array holds; the zeroed address supplies the terminator.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    if (server >= 0 && ::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return server;
    if (server >= 0)
        ::close(server);
    return -1;
}

// A stream may take only part of a write, so this goes on from where the last one stopped.
bool WriteAll(int descriptor, const char* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(descriptor, bytes, count);
        if (written <= 0)
            return false;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

// Drops the colon: ":5" leads to the socket X5.
DisplayGate::DisplayGate(const QString& display)
    : ServerSocket("/tmp/.X11-unix/X" + display.mid(1).toStdString())
{
    for (int number = FirstDisplay; number <= LastDisplay && Listener < 0; ++number) {
        Listener = ListenOnLocalhost(X11BasePort + number);
        if (Listener >= 0)
            Name = QStringLiteral("127.0.0.1:%1").arg(number);
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) == 0) {
        StopRead = ends[0];
        StopWrite = ends[1];
    }
}

DisplayGate::~DisplayGate()
{
    if (Passing.joinable()) {
        const char stop = 0;
        // The thread waits in poll without a time limit, so it must be woken before the join; the
        // descriptors it uses are closed only after that.
        WriteAll(StopWrite, &stop, 1);
        Passing.join();
    }
    for (int descriptor : {Listener, StopRead, StopWrite})
        if (descriptor >= 0)
            ::close(descriptor);
}

bool DisplayGate::ClientWaits(int limitMs) const
{
    // Only looks at the queue and accepts nothing, so the client is still there for Open.
    pollfd waiting{Listener, POLLIN, 0};
    return Listener >= 0 && ::poll(&waiting, 1, limitMs) == 1;
}

void DisplayGate::Open()
{
    if (Listener >= 0 && StopRead >= 0 && !Passing.joinable())
        Passing = std::thread([this] { PassThrough(); });
}

void DisplayGate::PassThrough()
{
    std::map<int, int> peers;   // each end of a client's two connections, to the other
    std::array<char, 65536> buffer{};
    for (;;) {
        std::vector<pollfd> watched{{StopRead, POLLIN, 0}, {Listener, POLLIN, 0}};
        for (const auto& [descriptor, peer] : peers)
            watched.push_back({descriptor, POLLIN, 0});
        // After a failed poll the revents mean nothing, so the round starts again.
        if (::poll(watched.data(), watched.size(), -1) < 0)
            continue;
        if (watched[0].revents != 0)
            break;
        if (watched[1].revents != 0) {
            const int client = ::accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = client < 0 ? -1 : ConnectTo(ServerSocket);
            if (server >= 0) {
                peers[client] = server;
                peers[server] = client;
            } else if (client >= 0) {
                ::close(client);
            }
        }
        // Skips the pipe and the listener. The peers check passes over a descriptor whose pair was
        // closed earlier in this round. Accepting comes before this loop, so a number closed here
        // cannot return as a new client until the list is rebuilt.
        for (std::size_t i = 2; i < watched.size(); ++i) {
            if (watched[i].revents == 0 || peers.count(watched[i].fd) == 0)
                continue;
            const int from = watched[i].fd;
            const int to = peers[from];
            const ssize_t count = ::read(from, buffer.data(), buffer.size());
            // End of stream or an error on either side ends both connections of the pair.
            if (count <= 0 || !WriteAll(to, buffer.data(), static_cast<std::size_t>(count))) {
                peers.erase(from);
                peers.erase(to);
                ::close(from);
                ::close(to);
            }
        }
    }
    for (const auto& [descriptor, peer] : peers)
        ::close(descriptor);
}
