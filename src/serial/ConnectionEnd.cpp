#include "serial/ConnectionEnd.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <unistd.h>

void ConnectionEnd::Watch(qintptr socketDescriptor)
{
    Release();
    Descriptor = ::fcntl(static_cast<int>(socketDescriptor), F_DUPFD_CLOEXEC, 0);
}

void ConnectionEnd::Release()
{
    if (Descriptor >= 0)
        ::close(Descriptor);
    Descriptor = -1;
}

bool ConnectionEnd::WasReset() const
{
    // An orderly close leaves the socket waiting for its own close
    // (CLOSE_WAIT); a reset has closed it already.
    tcp_info info{};
    socklen_t length = sizeof info;
    return Descriptor >= 0 && ::getsockopt(Descriptor, IPPROTO_TCP, TCP_INFO, &info, &length) == 0
        && info.tcpi_state == TCP_CLOSE;
}

