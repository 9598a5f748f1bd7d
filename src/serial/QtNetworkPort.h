#pragma once

#include "network/NetworkAddress.h"
#include "network/TelnetCodec.h"
#include "serial/ConnectionEnd.h"
#include "serial/SerialPort.h"

#include <QTcpSocket>

#include <optional>

// A board on the network through QTcpSocket, as a port: "tcp://HOST:PORT"
// carries the bytes as they are, "rfc2217://HOST:PORT" speaks Telnet with
// COM-PORT-OPTION through TelnetCodec. Nothing waits: the name is looked up
// and the connection made by Qt in the event loop (Open answers InProgress),
// then the line's settings and modem lines go to the server as RFC 2217
// requests, and writes queue in the socket and leave as the network takes
// them. A failure keeps the words the link tells: the socket's step
// ("connect", "recv", "send") and the system's code and text where there is
// one.
class QtNetworkPort final : public SerialPort {
public:
    // What Qt may read ahead of the link: TCP brings bytes in windows far
    // larger than a serial driver's queue; past it they wait in the system.
    static constexpr qint64 ReadBufferBytes = 64 * 1024;

    QtNetworkPort();

    // A settings text it cannot read, as a malformed address, fails at once.
    PortOpening Open(const ConnectTarget& target) override;
    PortStatus OpenProgress() override;
    // Over RFC 2217, SET-CONTROL; raw TCP has no modem lines.
    PortStatus SetModemLine(ModemLine line, bool on) override;
    PortStatus ReadModemLines(ModemLineStates& states) override;
    // Over RFC 2217, the requests of the settings that differ from those
    // asked before; raw TCP carries no settings, so there is nothing to send.
    PortStatus ChangeLine(const LineSettings& settings) override;
    PortStatus Read(std::span<std::uint8_t> into, std::size_t& count) override;
    void SetReceiveWake(std::function<void()> wake) override { Wake = std::move(wake); }
    PortStatus Write(std::string_view bytes) override;
    PortStatus SetBreak(bool on) override;
    std::size_t QueuedOutput() const override { return static_cast<std::size_t>(Socket.bytesToWrite()); }
    void Close() override;
    std::string LineNotes(bool answersOverdue) const override;

    // What an RFC 2217 server has answered on this connection.
    const ComPortStatus& ServerAnswers() const { return Codec.ComPort(); }

private:
    bool SpeaksTelnet() const { return Address && Address->Protocol == NetworkProtocol::Rfc2217; }
    // Once connected: the settings and the modem lines asked for go to the server.
    PortStatus SetUpLine();
    // Hands bytes to the socket and on to the network as far as it takes them now.
    PortStatus Send(std::string_view bytes);
    void Failed(QAbstractSocket::SocketError error);

    QTcpSocket Socket;
    ConnectionEnd End;
    std::optional<NetworkAddress> Address;
    LineSettings Line;    // asked for at the open
    bool LineSetUp = false;
    PortStatus Failure;   // how the connection failed, once it has
    TelnetCodec Codec;
    // Reused, so that a steady stream allocates nothing.
    std::string FromServer;
    std::string Data;
    std::string ToServer;
    std::function<void()> Wake;
};
