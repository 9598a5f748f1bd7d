#pragma once

#include <cstddef>
#include <string>

// A pseudo-terminal pair whose slave end stands in for the device's serial
// port: the terminal opens the slave path, the device works the master.
//
// The slave is set to raw 8N1 once and then closed here, so that the master
// shows whether a terminal has it open: while no one holds the slave, the
// master polls as hung up and reads fail with EIO. The line settings stay with
// the pair across the terminal's closing and reopening it.
//
// The hang-up state alone would miss a terminal that closes and reopens the
// slave between two looks, so every open of the slave is also reported by an
// inotify watch on its path.
class PtyPort {
public:
    // Throws std::system_error when the pair cannot be made.
    PtyPort();
    ~PtyPort();
    PtyPort(const PtyPort&) = delete;
    PtyPort& operator=(const PtyPort&) = delete;

    const std::string& SlavePath() const { return Path; }
    int MasterFd() const { return Master; }
    // Readable when the slave has been opened since the last TakeOpenEvents.
    int OpenWatchFd() const { return Watch; }

    // True when the slave has been opened since the last call.
    bool TakeOpenEvents();

    // True while some process has the slave open.
    bool PeerOpen() const;

    // Both return the count moved, 0 when the call would block, -1 when the
    // peer has gone (EIO) or another failure happened; errno tells which.
    long Read(char* buffer, std::size_t size);
    long Write(const char* data, std::size_t size);

private:
    int Master = -1;
    int Watch = -1;
    std::string Path;
};
