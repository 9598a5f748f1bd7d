#pragma once

#include <cstddef>

// What this process holds of the machine, read from /proc.

// Resident memory in bytes.
std::size_t ResidentBytes();

// Open file descriptors.
std::size_t OpenDescriptors();
