/*
 * Loads a capture unchanged and plays it through the pseudo-terminal, keeping the earliest fault
 * found.
 */
#include "CaptureReplay.h"

#include "SessionInvariants.h"

#include <fstream>
#include <iterator>

std::string ReadCapture(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

ReplayOutcome ReplayOverPty(PtyTerminal& pty, const std::string& capture)
{
    ReplayOutcome outcome;
    std::string answers;
    outcome.Delivered = pty.DeviceSends(capture, answers, [&] {
        // Once a fault is held later ticks go unchecked, so the first is the one reported.
        if (outcome.Fault.empty())
            outcome.Fault = SessionStateFault(pty.Terminal) + TxBufferFaultAfterTick(pty.Terminal);
    });
    if (outcome.Fault.empty())
        outcome.Fault = SessionFault(pty.Terminal);
    return outcome;
}
