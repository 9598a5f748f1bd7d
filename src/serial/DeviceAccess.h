#pragma once

#include <string>

// Why this user may not open a device, for the message that says so: the
// group that may, from the device's own owner, group and mode, and how to
// join it ("The device belongs to the group dialout: sudo usermod -aG dialout
// $USER, then log out and back in."). Empty where joining a group would not
// help: the user owns the device or is in its group already, the group may
// not read and write it, or the device cannot be looked at.
std::string GroupAdvice(const std::string& devicePath);

// The same from what the device's status says: whether the process falls in
// its "others" class, whether its group may read and write it, and the
// group's name (empty when it has none).
std::string GroupAdviceText(bool outsideOwnerAndGroup, bool groupMayReadAndWrite, const std::string& groupName);
