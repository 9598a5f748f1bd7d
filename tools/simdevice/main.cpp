// simdevice: a simulated microcontroller on a pseudo-terminal, for trying the
// terminal without hardware and for end-to-end tests.

#include "simdevice/CommandInterpreter.h"
#include "simdevice/DemoDrawing.h"
#include "simdevice/DeviceServer.h"
#include "simdevice/PtyPort.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view Usage =
    "usage: simdevice [--script FILE]\n"
    "       simdevice --print-demo\n"
    "\n"
    "A simulated microcontroller on a pseudo-terminal. Prints the slave device\n"
    "path alone on the first line, then serves it until SIGTERM or SIGINT; point\n"
    "the terminal at that path (any baud rate). Closing and reopening the path\n"
    "is a new connection, greeted anew. Type help at the prompt for the commands.\n"
    "\n"
    "  --script FILE  the first connection gets FILE's bytes instead of the\n"
    "                 banner and prompt; commands are served as usual after them\n"
    "  --print-demo   write the bytes that `run` draws with (graphics layer\n"
    "                 640 x 288) to standard output and exit, without a pty\n"
    "  --help         this text\n";

// A volatile sig_atomic_t is a type a signal handler may portably store to. The handler only sets
// it; the orderly shutdown happens outside signal context, after Run has returned.
volatile std::sig_atomic_t StopRequested = 0;

extern "C" void OnStopSignal(int) { StopRequested = 1; }

int UsageError()
{
    std::cerr << Usage;
    return 2;
}

// An empty file gives an empty string, not nullopt, so it still counts as a script that was
// supplied.
std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        return std::nullopt;
    return bytes;
}

// SIGTERM and SIGINT are blocked except while the server waits, so that a
// stop request always ends the wait it arrives in. Returns the mask to wait with.
sigset_t CatchStopSignals()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigset_t waitMask;
    // Blocking comes before the handlers are installed, so from here on a signal stays pending
    // until a wait uses the returned mask. waitMask receives the mask that was in force before.
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    // Both signals are removed even if the process inherited them as blocked; otherwise a stop
    // request could not interrupt the wait.
    sigdelset(&waitMask, SIGTERM);
    sigdelset(&waitMask, SIGINT);
    // Zeroed flags leave SA_RESTART off.
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    return waitMask;
}

std::uint64_t SteadyMs()
{
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed, so differences between
    // readings stay meaningful. Its epoch is arbitrary, so a single value is not a time of day.
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int Serve(std::optional<std::string> script)
{
    // Done before the path is printed, so whoever reads the path can send SIGTERM at once without
    // killing the process by the default action.
    sigset_t waitMask = CatchStopSignals();
    try {
        PtyPort port;
        // The flush from endl matters: with standard output on a pipe, the path would otherwise
        // sit in the buffer while Run is serving, and the reader would wait for it.
        std::cout << port.SlavePath() << std::endl;
        CommandInterpreter device(SteadyMs);
        // Declared last and therefore destroyed first, while the port and device it was given
        // still exist. Both it and the device read the same clock.
        DeviceServer server(port, device, SteadyMs, std::move(script));
        int status = server.Run(StopRequested, waitMask);
        if (status != 0)
            std::cerr << "simdevice: the pseudo-terminal failed: " << std::strerror(errno) << "\n";
        return status;
    } catch (const std::system_error& error) {
        std::cerr << "simdevice: " << error.what() << "\n";
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<std::string> script;
    for (int i = 1; i < argc; ++i) {
        std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << Usage;
            return 0;
        }
        // Accepted only as the sole argument; combined with another option it falls through to the
        // usage error.
        if (option == "--print-demo" && argc == 2) {
            std::cout << DemoDrawing(DefaultGraphicsSize) << std::flush;
            // Tested after the flush, so a failed write, for example to a full disk, gives exit
            // status 1.
            return std::cout ? 0 : 1;
        }
        // A second --script, or one without a FILE after it, fails this test and ends in the usage
        // error.
        if (option == "--script" && i + 1 < argc && !script) {
            // The increment consumes FILE, so argv[i] in the message below is the file name and
            // the loop goes on with the argument after it.
            script = ReadWholeFile(argv[++i]);
            if (!script) {
                std::cerr << "simdevice: cannot read " << argv[i] << ": " << std::strerror(errno) << "\n";
                return 2;
            }
            continue;
        }
        return UsageError();
    }
    return Serve(std::move(script));
}
