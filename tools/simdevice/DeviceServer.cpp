/*
 * Links the pseudo-terminal to the interpreter in one poll loop. An open of the slave drops the
 * old connection and sets a greeting time; if the peer is still there when it comes, the device is
 * connected. While connected, a pass hands input to Receive, then calls Tick, then sends output
 * from Unsent.
 */
#include "simdevice/DeviceServer.h"

#include <cerrno>
#include <poll.h>
#include <utility>

DeviceServer::DeviceServer(PtyPort& port, CommandInterpreter& device, MsClock nowMs,
                           std::optional<std::string> script)
    : Port(port), Device(device), NowMs(std::move(nowMs)), Script(std::move(script))
{
}

int DeviceServer::Run(const volatile std::sig_atomic_t& stop, const sigset_t& waitMask)
{
    while (stop == 0) {
        pollfd entries[2] = {{Port.OpenWatchFd(), POLLIN, 0}, {Port.MasterFd(), 0, 0}};
        // Unwatched, the master of a closed slave would poll as hung up at once.
        if (Connected) {
            if (Unsent.size() - SentBytes < MaxUnsentBytes)
                entries[1].events |= POLLIN;
            if (SentBytes < Unsent.size() || Device.HasOutput())
                entries[1].events |= POLLOUT;
        }
        // tv_nsec must stay below one second: TickMs of 20 gives 20,000,000, but 1000 would be
        // rejected.
        timespec tick{0, TickMs * 1000000L};
        // The mask changes only for the wait, so a signal blocked outside it cannot slip in
        // between the stop test and the sleep.
        if (ppoll(entries, Connected ? 2 : 1, &tick, &waitMask) < 0) {
            if (errno == EINTR)
                continue;
            return 1;
        }
        if ((entries[0].revents & POLLIN) != 0 && Port.TakeOpenEvents()) {
            // A new connection, possibly right after the last one closed.
            Disconnect();
            GreetAtMs = NowMs() + ConnectSettleMs;
        }
        if (GreetAtMs && NowMs() >= *GreetAtMs) {
            GreetAtMs.reset();
            if (Port.PeerOpen())
                Greet();
        }
        // In the pass that greets, the master was not polled, so its revents are 0 and Carry only
        // ticks.
        if (Connected && !Carry(entries[1].revents))
            return 1;
    }
    return 0;
}

void DeviceServer::Greet()
{
    Connected = true;
    if (Script) {
        Device.ConnectWithScript(std::move(*Script));
        Script.reset();
    } else {
        Device.Connect();
    }
}

void DeviceServer::Disconnect()
{
    Connected = false;
    Unsent.clear();
    SentBytes = 0;
}

bool DeviceServer::Carry(short readyEvents)
{
    if ((readyEvents & POLLHUP) != 0) {
        Disconnect();
        return true;
    }
    if ((readyEvents & (POLLERR | POLLNVAL)) != 0)
        return false;
    if ((readyEvents & POLLIN) != 0) {
        char buffer[ReadChunk];
        long count = Port.Read(buffer, sizeof buffer);
        if (count < 0) {
            Disconnect();
            return errno == EIO;
        }
        Device.Receive({buffer, static_cast<std::size_t>(count)});
    }
    Device.Tick();
    if ((readyEvents & POLLOUT) != 0) {
        // A new piece is taken only when the last is fully out. If 4096 of 16384 bytes were
        // written, the next write starts at offset 4096.
        if (SentBytes == Unsent.size()) {
            Unsent = Device.TakeOutput();
            SentBytes = 0;
        }
        long count = Port.Write(Unsent.data() + SentBytes, Unsent.size() - SentBytes);
        if (count < 0) {
            Disconnect();
            return errno == EIO;
        }
        SentBytes += static_cast<std::size_t>(count);
    }
    return true;
}
