#pragma once

#include <chrono>
#include <string>
#include <string_view>

// A plain TCP connection to a port on 127.0.0.1, for tests that talk to a
// server they started themselves.
class LoopbackConnection {
public:
    explicit LoopbackConnection(int port);
    ~LoopbackConnection();
    LoopbackConnection(const LoopbackConnection&) = delete;
    LoopbackConnection& operator=(const LoopbackConnection&) = delete;

    bool Connected() const { return Socket >= 0 && !Ended; }

    // Sends all of bytes, waiting while the server does not take them.
    void Send(std::string_view bytes);

    // What has come, after waiting up to `wait` for the first byte; empty
    // when nothing came or the server closed (then Connected() is false).
    std::string Receive(std::chrono::milliseconds wait);

private:
    int Socket = -1;
    bool Ended = false;
};
