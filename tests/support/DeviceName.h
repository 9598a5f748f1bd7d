#pragma once

#include "support/TempDirectory.h"

#include <filesystem>
#include <string>

// A device's name as udev gives one under /dev/serial/by-id: a link that
// goes when the device goes and comes back pointing at the new device. It
// starts out pointing nowhere.
class DeviceName {
public:
    const std::filesystem::path& Path() const { return Link; }

    // At once, as a rename: the name is never missing on the way.
    void PointAt(const std::string& device)
    {
        const std::filesystem::path fresh = Dir.File("device.new");
        std::filesystem::create_symlink(device, fresh);
        std::filesystem::rename(fresh, Link);
    }
    void Remove() { std::filesystem::remove(Link); }

private:
    TempDirectory Dir;
    std::filesystem::path Link = Dir.File("board");
};
