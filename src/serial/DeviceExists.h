#pragma once

#include <string>

// Whether a device of that path is there now, without opening it, so that
// asking never blocks and never disturbs a device. A link the user named is
// followed to its device.
bool DeviceExists(const std::string& path);
