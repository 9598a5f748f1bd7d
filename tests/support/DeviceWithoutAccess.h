#pragma once

#include <string>
#include <sys/types.h>

// A device this process may not open, as a user outside its group meets it:
// its mode taken away while this lives, and since root passes every mode,
// a test run as root acts as nobody meanwhile. Everything is put back after.
class DeviceWithoutAccess {
public:
    explicit DeviceWithoutAccess(const std::string& path);
    ~DeviceWithoutAccess();
    DeviceWithoutAccess(const DeviceWithoutAccess&) = delete;
    DeviceWithoutAccess& operator=(const DeviceWithoutAccess&) = delete;

    // Whether the mode, and for root the user, could be changed.
    bool Denied() const;

private:
    std::string Path;
    mode_t Mode = 0;
    bool ModeTaken = false;
    bool AsNobody = false;
};
