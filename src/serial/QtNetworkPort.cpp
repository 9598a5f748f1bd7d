#include "serial/QtNetworkPort.h"

#include "network/NetworkLineReport.h"
#include "serial/ComPortRequest.h"
#include "serial/ModemLineControl.h"

#include <QString>

#include <algorithm>
#include <system_error>
#include <utility>

namespace {

// The steps of a socket, for the link's messages: its own, not a serial port's.
constexpr std::string_view ConnectStep = "connect";
constexpr std::string_view ReceiveStep = "recv";
constexpr std::string_view SendStep = "send";

// The failure Qt reports, as the system's code and text where the failure
// has one; Qt's own words otherwise.
PortStatus SocketFailure(QAbstractSocket::SocketError error, const QString& qtText, const ConnectionEnd& end)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return PortStatus::ConditionFailure(std::errc::connection_refused);
    case QAbstractSocket::RemoteHostClosedError:
        // Qt tells an orderly close and a reset alike.
        return end.WasReset() ? PortStatus::ConditionFailure(std::errc::connection_reset)
                              : PortStatus::ClosedByFarEnd("Connection closed by the server");
    case QAbstractSocket::HostNotFoundError: {
        auto [code, text] = SystemError::UnknownHost();
        return PortStatus::Failure(code, std::move(text));
    }
    case QAbstractSocket::SocketAccessError:
        return PortStatus::ConditionFailure(std::errc::permission_denied);
    case QAbstractSocket::SocketTimeoutError:
        return PortStatus::ConditionFailure(std::errc::timed_out);
    default:
        return PortStatus::Failure(SystemError::CodeFor(std::errc::io_error), qtText.toStdString());
    }
}

} // namespace

QtNetworkPort::QtNetworkPort()
{
    const auto wake = [this] {
        if (Wake)
            Wake();
    };
    QObject::connect(&Socket, &QTcpSocket::connected, [this, wake] {
        // Keys go out one by one: Nagle's wait for an answer would hold each.
        Socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
        End.Watch(Socket.socketDescriptor());
        wake();
    });
    QObject::connect(&Socket, &QTcpSocket::readyRead, wake);
    QObject::connect(&Socket, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError error) { Failed(error); });
    Socket.setReadBufferSize(ReadBufferBytes);
}

void QtNetworkPort::Failed(QAbstractSocket::SocketError error)
{
    if (!Address || Failure.Failed())
        return;
    Failure = SocketFailure(error, Socket.errorString(), End);
    if (Wake)
        Wake();
}

PortOpening QtNetworkPort::Open(const ConnectTarget& target)
{
    Close();
    PortOpening opening{{}, target.Port, {}};
    const int invalid = SystemError::CodeFor(std::errc::invalid_argument);
    Address = ParseNetworkAddress(target.Port);
    if (!Address) {
        opening.Status = PortStatus::Failure(invalid, std::string(NetworkAddressFault(target.Port))).In(ConnectStep);
        return opening;
    }
    // The far line's own settings are not asked for: the answer sets them all.
    if (!ApplySettingsText(target.Settings, Line)) {
        Address.reset();
        opening.Status = PortStatus::Failure(invalid, "line settings it cannot read").In(ConnectStep);
        return opening;
    }
    opening.Line = Line;
    // Qt looks the name up on a thread of its own and connects from the event loop.
    Socket.connectToHost(QString::fromLocal8Bit(Address->Host.data(), static_cast<qsizetype>(Address->Host.size())),
                         Address->Port);
    opening.Status = OpenProgress();
    return opening;
}

PortStatus QtNetworkPort::OpenProgress()
{
    if (Failure.Failed())
        return Failure.In(ConnectStep);
    if (Socket.state() != QAbstractSocket::ConnectedState)
        return PortStatus::InProgress().In(ConnectStep);
    if (std::exchange(LineSetUp, true))
        return PortStatus::Success();
    return SetUpLine();
}

PortStatus QtNetworkPort::SetUpLine()
{
    if (SpeaksTelnet()) {
        ToServer.clear();
        Codec.Open(ComPortRequest(Line), ToServer);
        if (const PortStatus sent = Send(ToServer); sent.Failed())
            return sent;
    }
    return SetModemLinesAsked(*this, Line);
}

PortStatus QtNetworkPort::ChangeLine(const LineSettings& settings)
{
    Line = settings;
    if (!SpeaksTelnet())
        return PortStatus::Success();
    ToServer.clear();
    if (!Codec.ChangeLine(ComPortRequest(Line), ToServer))
        return SerialPort::ChangeLine(settings);
    return Send(ToServer);
}

PortStatus QtNetworkPort::SetModemLine(ModemLine line, bool on)
{
    ToServer.clear();
    if (!SpeaksTelnet() || !Codec.SetModemSignal(ComPortSignal(line), on, ToServer))
        return NoModemLines();
    return Send(ToServer);
}

PortStatus QtNetworkPort::ReadModemLines(ModemLineStates& states)
{
    if (!SpeaksTelnet() || Codec.Options().Declined(OptionSide::Client, Telnet::OptionComPort))
        return NoModemLines();
    // A line neither asked for nor told yet is as the server's open of its
    // device left it, raised, until the server answers the question for it.
    const ComPortStatus& server = Codec.ComPort();
    states.Dtr = server.SignalOn(ModemSignal::Dtr).value_or(true);
    states.Rts = server.SignalOn(ModemSignal::Rts).value_or(true);
    return PortStatus::Success();
}

PortStatus QtNetworkPort::Read(std::span<std::uint8_t> into, std::size_t& count)
{
    count = 0;
    if (!SpeaksTelnet()) {
        const qint64 got = Socket.read(reinterpret_cast<char*>(into.data()), static_cast<qint64>(into.size()));
        count = got > 0 ? static_cast<std::size_t>(got) : 0;
    }
    // Telnet's data is never more than the bytes that carry it, so what is
    // read fits; a read of commands alone brings none, and the next is tried.
    while (SpeaksTelnet() && count == 0) {
        FromServer.resize(into.size());
        const qint64 got = Socket.read(FromServer.data(), static_cast<qint64>(FromServer.size()));
        if (got <= 0)
            break;
        Data.clear();
        ToServer.clear();
        Codec.Feed(std::string_view(FromServer.data(), static_cast<std::size_t>(got)), Data, ToServer);
        std::copy(Data.begin(), Data.end(), reinterpret_cast<char*>(into.data()));
        count = Data.size();
        if (const PortStatus sent = Send(ToServer); sent.Failed())
            return sent;
    }
    // What came before a failure is read first.
    return count == 0 && Failure.Failed() ? Failure.In(ReceiveStep) : PortStatus::Success();
}

PortStatus QtNetworkPort::Write(std::string_view bytes)
{
    if (!SpeaksTelnet())
        return Send(bytes);
    ToServer.clear();
    Codec.EncodeData(bytes, ToServer);
    return Send(ToServer);
}

PortStatus QtNetworkPort::Send(std::string_view bytes)
{
    if (bytes.empty())
        return PortStatus::Success();
    if (Failure.Failed())
        return Failure.In(SendStep);
    if (Socket.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return PortStatus::ConditionFailure(std::errc::not_connected).In(SendStep);
    Socket.flush();
    return PortStatus::Success();
}

PortStatus QtNetworkPort::SetBreak(bool on)
{
    // Raw TCP carries no break; a server without the option takes none.
    ToServer.clear();
    if (SpeaksTelnet() && Codec.SetBreak(on, ToServer))
        return Send(ToServer);
    return PortStatus::Success();
}

void QtNetworkPort::Close()
{
    // Forgotten first, so that the abort's own signals count for nothing.
    Address.reset();
    Line = LineSettings{};
    LineSetUp = false;
    Failure = PortStatus::Success();
    End.Release();
    Socket.abort();
}

std::string QtNetworkPort::LineNotes(bool answersOverdue) const
{
    if (!Address)
        return {};
    return SpeaksTelnet() ? Rfc2217Report(Codec, answersOverdue) : std::string(RawTcpReport);
}
