/*
 * Moves test data between a pseudo-terminal and the link, in either direction, without needing a
 * second thread. Both loops alternate between the two ends and stop once the expected size has
 * arrived or StallRounds rounds in a row bring nothing. A stalled line therefore gives back a
 * short string, which fails the caller's comparison instead of hanging the test.
 */
#include "SerialLinkOnPty.h"

#include <QCoreApplication>

#include <random>

using namespace std::chrono_literals;

namespace {

// Rounds in a row without progress after which a transfer is taken to have
// stalled. Each round waits for data, so this bounds a test, not paces it.
constexpr int StallRounds = 50;

} // namespace

std::string TestBytes(std::size_t size)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 generator(20170817);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(size, '\0');
    for (char& ch : bytes)
        ch = static_cast<char>(byte(generator));
    return bytes;
}

std::string SerialLinkOnPty::DeviceToLink(const std::string& data)
{
    std::string received;
    std::size_t sent = 0;
    for (int stalled = 0; received.size() < data.size() && stalled < StallRounds;) {
        sent += Device.SendSome(std::string_view(data).substr(sent));
        Device.WaitUntilTerminalCanRead(100ms);
        const std::size_t before = received.size();
        for (std::string_view got;
             received.size() < sent && !(got = Link.SerialReadAvailable(sent - received.size())).empty();)
            received += got;
        stalled = received.size() == before ? stalled + 1 : 0;
    }
    return received;
}

std::string SerialLinkOnPty::CollectAtDevice(std::size_t size, bool runEventLoop)
{
    std::string received;
    for (int stalled = 0; received.size() < size && stalled < StallRounds;) {
        if (runEventLoop) {
            QCoreApplication::processEvents();
        } else {
            // The read is made for its side effect of moving queued output; the device has sent
            // nothing, so it must return empty.
            EXPECT_EQ(Link.SerialReadAvailable(), "");
        }
        const std::string chunk = Device.Receive(100ms);
        received += chunk;
        stalled = chunk.empty() ? stalled + 1 : 0;
    }
    return received;
}
