#pragma once

#include <QtGlobal>

// How the far end ended a TCP connection, which Qt does not tell: it reads a
// reset and an orderly close alike, and closes its descriptor before it
// reports either. A second descriptor of the socket, taken once connected,
// keeps the socket to be asked. On Windows nothing is kept and no reset told.
class ConnectionEnd {
public:
    ConnectionEnd() = default;
    ~ConnectionEnd() { Release(); }
    ConnectionEnd(const ConnectionEnd&) = delete;
    ConnectionEnd& operator=(const ConnectionEnd&) = delete;

    // Once the socket is connected.
    void Watch(qintptr socketDescriptor);
    // Before the socket is closed, so that the close is not held back by it.
    void Release();

    // After the far end has ended the connection: whether it reset it rather
    // than closing it in order.
    bool WasReset() const;

private:
    int Descriptor = -1;
};
