#pragma once

#include "serial/SerialPort.h"

#include <memory>

// The port for the machine's own serial devices: QtSerialPort on POSIX,
// WindowsSerialPort on Windows (LocalSerialPort*.cpp, chosen by the build).
std::unique_ptr<SerialPort> MakeLocalSerialPort();
