#pragma once

#include <string>

// Another process that opens a device and takes an flock on it, as the
// common serial tools do, and holds it until this object goes.
class LockingProcess {
public:
    explicit LockingProcess(const std::string& path);
    ~LockingProcess();
    LockingProcess(const LockingProcess&) = delete;
    LockingProcess& operator=(const LockingProcess&) = delete;

    // Whether it opened the device and got the lock.
    bool Holds() const { return Locked; }

private:
    int Child = -1;
    int Control = -1;   // its end of a pipe whose closing lets the child go
    bool Locked = false;
};
