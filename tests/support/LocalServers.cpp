/*
 * Gives tests loopback peers in different states: a board that talks through Qt's event loop, a
 * port that refuses, and a listener whose queue is full. The last two get their sockets from
 * BoundLoopbackSocket, where the kernel picks a free port, so tests running side by side do not
 * collide. ConnectionRequestWaits reads the kernel's socket table to see whether a connect is
 * still pending.
 */
#include "support/LocalServers.h"

#include <QObject>

#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A TCP socket bound to 127.0.0.1 on a port the system picks; the port too.
int BoundLoopbackSocket(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return fd;
    // Binding to port 0 let the kernel choose, and getsockname has now filled in its choice. On
    // failure port keeps the caller's value, 0 in both classes below.
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

TcpBoard::TcpBoard()
{
    Server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&Server, &QTcpServer::newConnection, [this] {
        Client = Server.nextPendingConnection();
        QObject::connect(Client, &QTcpSocket::readyRead, [this] {
            // During a pause the bytes stay in Qt's buffer, then pile up in the kernel's until TCP
            // holds the sender back.
            if (!Reading)
                return;
            const QByteArray bytes = Client->readAll();
            Taken.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        });
    });
}

void TcpBoard::Send(std::string_view bytes)
{
    Client->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void TcpBoard::StopReading()
{
    Reading = false;
    // Qt reads no more from the system than its buffer takes.
    Client->setReadBufferSize(1);
}

void TcpBoard::ReadOn()
{
    Reading = true;
    Client->setReadBufferSize(0);
    // Bytes buffered during the pause may bring no further readyRead, so they are taken here.
    const QByteArray bytes = Client->readAll();
    Taken.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void TcpBoard::Drop()
{
    Client->disconnectFromHost();
}

void TcpBoard::Reset()
{
    // Closed with a linger time of none, a socket resets its connection.
    const linger none{1, 0};
    ::setsockopt(static_cast<int>(Client->socketDescriptor()), SOL_SOCKET, SO_LINGER, &none, sizeof none);
    Client->abort();
}

RefusingPort::RefusingPort()
{
    Socket = BoundLoopbackSocket(Number);
}

RefusingPort::~RefusingPort()
{
    if (Socket >= 0)
        ::close(Socket);
}

NonAcceptingListener::NonAcceptingListener()
{
    Listener = BoundLoopbackSocket(Number);
    // A queue of none still holds one connection on Linux; the filler takes it.
    if (Listener < 0 || ::listen(Listener, 0) != 0)
        return;
    Filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(Number));
    // The kernel completes this handshake without an accept, so the blocking connect returns and
    // its connection keeps the queue full.
    if (Filler < 0 || ::connect(Filler, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        Number = 0;
}

NonAcceptingListener::~NonAcceptingListener()
{
    for (const int fd : {Filler, Listener}) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool ConnectionRequestWaits(int port)
{
    std::ifstream table("/proc/net/tcp");
    std::ostringstream remote;
    remote << "0100007F:" << std::uppercase << std::hex;
    remote.width(4);
    remote.fill('0');
    remote << port;
    std::string line;
    std::getline(table, line);   // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, peer, state;
        fields >> slot >> local >> peer >> state;
        if (peer == remote.str() && state == "02")
            return true;
    }
    return false;
}
