#pragma once

#include <QTcpServer>
#include <QTcpSocket>

#include <string>
#include <string_view>

// Servers a test starts on 127.0.0.1 for the network port to meet: none of
// them is reachable from another machine.

// A raw TCP board: takes one connection, keeps what comes, sends what it is
// told, and drops the line when told. It runs in the test's own event loop.
class TcpBoard {
public:
    TcpBoard();

    quint16 Port() const { return Server.serverPort(); }
    bool HasClient() const { return Client != nullptr; }
    const std::string& Received() const { return Taken; }
    void Send(std::string_view bytes);
    // What the board was told to send and Qt has not yet handed the system.
    qint64 Unsent() const { return Client->bytesToWrite(); }
    // A board that stops reading, so that TCP holds the terminal back, and
    // reads on again.
    void StopReading();
    void ReadOn();
    // Closes the connection in order, after what was sent.
    void Drop();
    // Resets the connection, as a server that fell over does.
    void Reset();

private:
    QTcpServer Server;
    QTcpSocket* Client = nullptr;
    std::string Taken;
    bool Reading = true;
};

// A port on which nothing listens: a socket bound to it and never listening
// keeps it from any other program, and a connection to it is refused.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int Port() const { return Number; }

private:
    int Socket = -1;
    int Number = 0;
};

// A host that never answers, by design: a listener whose queue of
// connections not yet accepted holds one already and takes no more, so the
// system drops every further connection request and the connect hangs.
class NonAcceptingListener {
public:
    NonAcceptingListener();
    ~NonAcceptingListener();
    NonAcceptingListener(const NonAcceptingListener&) = delete;
    NonAcceptingListener& operator=(const NonAcceptingListener&) = delete;

    int Port() const { return Number; }

private:
    int Listener = -1;
    int Filler = -1;
    int Number = 0;
};

// Whether a connection to port on 127.0.0.1 is being made and not yet
// answered (SYN-SENT in /proc/net/tcp).
bool ConnectionRequestWaits(int port);
