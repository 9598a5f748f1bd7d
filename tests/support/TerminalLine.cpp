/*
 * Reads back the settings the kernel holds for a terminal and turns the termios2 flag bits into
 * plain fields.
 */
#include "support/PseudoTerminal.h"

#include <asm/termbits.h>
#include <stdexcept>
#include <sys/ioctl.h>

TerminalLine ReadTerminalLine(int fd)
{
    struct termios2 settings {};
    if (::ioctl(fd, TCGETS2, &settings) != 0)
        throw std::runtime_error("TCGETS2 failed");
    TerminalLine line;
    // termios2 keeps the rate as a plain number, so a rate without a B constant reads back too.
    line.Speed = settings.c_ospeed;
    switch (settings.c_cflag & CSIZE) {
    case CS5: line.DataBits = 5; break;
    case CS6: line.DataBits = 6; break;
    case CS7: line.DataBits = 7; break;
    default: line.DataBits = 8; break;
    }
    line.ParityOn = (settings.c_cflag & PARENB) != 0;
    line.TwoStopBits = (settings.c_cflag & CSTOPB) != 0;
    line.HardwareFlow = (settings.c_cflag & CRTSCTS) != 0;
    line.SoftwareFlow = (settings.c_iflag & (IXON | IXOFF)) != 0;
    // One of these flags is enough to make it false, ICRNL alone for instance.
    line.Raw = (settings.c_lflag & (ICANON | ECHO | ISIG)) == 0 && (settings.c_oflag & OPOST) == 0
        && (settings.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP)) == 0;
    return line;
}
