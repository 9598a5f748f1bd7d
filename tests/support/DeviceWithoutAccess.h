#pragma once

#include "support/AsNobody.h"

#include <optional>
#include <string>
#include <sys/types.h>

// A device this process may not open, as a user outside its group meets it:
// its mode taken away while this lives, and since root passes every mode,
// a test run as root acts as nobody meanwhile. Everything is put back after.
class DeviceWithoutAccess {
public:
    explicit DeviceWithoutAccess(const std::string& path);
    // The device in that group, which may read and write it (mode 0660), and
    // this process outside owner and group: only root can stage that, as
    // nobody. For another user Denied() is false.
    DeviceWithoutAccess(const std::string& path, gid_t group);
    ~DeviceWithoutAccess();
    DeviceWithoutAccess(const DeviceWithoutAccess&) = delete;
    DeviceWithoutAccess& operator=(const DeviceWithoutAccess&) = delete;

    // Whether the mode, and for root the user, could be changed.
    bool Denied() const;

private:
    void Take(mode_t mode, std::optional<gid_t> group);

    std::string Path;
    mode_t Mode = 0;
    gid_t Group = 0;
    bool ModeTaken = false;
    std::optional<AsNobody> Acting;
};
