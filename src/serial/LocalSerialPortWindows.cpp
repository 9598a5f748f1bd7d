/*
 * Makes the Windows build's port, not yet opened, for the caller to own.
 */
#include "serial/LocalSerialPort.h"

#include "serial/WindowsSerialPort.h"

std::unique_ptr<SerialPort> MakeLocalSerialPort()
{
    return std::make_unique<WindowsSerialPort>();
}
