/*
 * Carries bytes over a blocking TCP socket that the constructor opens and the destructor closes. A
 * failed connect leaves the socket at -1, and an error or close met by Send or Receive sets Ended.
 * Both methods do nothing from then on, as Connected() guards each.
 */
#include "LoopbackConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackConnection::LoopbackConnection(int port) : Socket(::socket(AF_INET, SOCK_STREAM, 0))
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (Socket >= 0 && ::connect(Socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(Socket);
        Socket = -1;
    }
}

LoopbackConnection::~LoopbackConnection()
{
    if (Socket >= 0)
        ::close(Socket);
}

void LoopbackConnection::Send(std::string_view bytes)
{
    while (Connected() && !bytes.empty()) {
        // MSG_NOSIGNAL makes a write to a closed peer return an error; SIGPIPE would end the whole
        // test program.
        const ssize_t sent = ::send(Socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            Ended = true;
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

std::string LoopbackConnection::Receive(std::chrono::milliseconds wait)
{
    pollfd entry{Socket, POLLIN, 0};
    // A timeout gives an empty string too, but leaves the connection up.
    if (!Connected() || ::poll(&entry, 1, static_cast<int>(wait.count())) <= 0)
        return {};
    char buffer[65536];
    const ssize_t got = ::recv(Socket, buffer, sizeof buffer, 0);
    if (got <= 0) {
        Ended = true;
        return {};
    }
    return std::string(buffer, static_cast<std::size_t>(got));
}
