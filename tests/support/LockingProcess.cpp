/*
 * Forks a child that takes the lock and reports over one pipe, then sleeps reading a second one
 * until the parent closes its end.
 */
#include "support/LockingProcess.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

LockingProcess::LockingProcess(const std::string& path)
{
    int answer[2];
    int control[2];
    if (::pipe(answer) != 0)
        throw std::runtime_error("pipe failed");
    if (::pipe(control) != 0) {
        ::close(answer[0]);
        ::close(answer[1]);
        throw std::runtime_error("pipe failed");
    }
    Child = ::fork();
    if (Child == 0) {
        // Only calls that are safe in the child of a threaded process.
        ::close(answer[0]);
        ::close(control[1]);
        // Non-blocking, so that opening a serial line does not wait for carrier, and without
        // making it the controlling terminal.
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        const char locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
        (void)!::write(answer[1], &locked, 1);
        char ignored = 0;
        (void)!::read(control[0], &ignored, 1);
        ::_exit(0);
    }
    ::close(answer[1]);
    ::close(control[0]);
    Control = control[1];
    char locked = 0;
    // The read waits for the child's verdict, so Holds() is settled when the constructor returns;
    // a failed fork leaves it false.
    Locked = Child > 0 && ::read(answer[0], &locked, 1) == 1 && locked == 1;
    ::close(answer[0]);
}

LockingProcess::~LockingProcess()
{
    ::close(Control);
    // Control is closed first: that ends the child's read, and without it this wait would hang.
    if (Child > 0)
        ::waitpid(Child, nullptr, 0);
}
