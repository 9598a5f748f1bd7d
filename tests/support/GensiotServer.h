#pragma once

#include <string>

// gensiot, the tool of the stream stack ser2net is built on, serving a
// serial device on a localhost port as ser2net would: a child process that
// accepts one connection and is killed when this goes.
class GensiotServer {
public:
    // gensiot's path from PATH; empty when it is not installed.
    static std::string Program();

    // Serves device (a gensio serial string: "serialdev,PATH,115200n81")
    // through accepter ("telnet(rfc2217),tcp,localhost,0").
    GensiotServer(const std::string& program, const std::string& device, const std::string& accepter);
    ~GensiotServer();
    GensiotServer(const GensiotServer&) = delete;
    GensiotServer& operator=(const GensiotServer&) = delete;

    // The IPv4 port it listens on, 0 when it did not start listening; then
    // Output() holds what it said.
    int Port() const { return ListenPort; }
    const std::string& Output() const { return Said; }

private:
    int Pid = -1;
    int Stderr = -1;
    int ListenPort = 0;
    std::string Said;
};
