// The terminal on a pseudo-terminal for as long as a suite can take: a large
// paste to a device that reads slowly, a stream of random bytes, and a line
// unplugged and plugged in again and again. The sizes are read from the
// environment, so scripts/soak runs the same tests for much longer.

#include "ProcessMemory.h"
#include "PtyTerminal.h"
#include "SessionInvariants.h"

#include "support/QtTestApplication.h"
#include "support/ScreenText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t Megabyte = 1 << 20;
constexpr int StallTicks = 200;

// Under AddressSanitizer freed memory is held back in quarantine, so the
// resident size says nothing about the program's own.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoryIsMeasurable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool MemoryIsMeasurable = false;
#else
constexpr bool MemoryIsMeasurable = true;
#endif
#else
constexpr bool MemoryIsMeasurable = true;
#endif

// How much the resident size may grow once the stream runs: allocator noise,
// never a megabyte per megabyte received.
constexpr std::size_t ResidentSlack = 4 * Megabyte;

class PtySoak : public ::testing::Test {
protected:
    QtTestApplication Application;
    PtyTerminal Pty;

    void SetUp() override { ASSERT_TRUE(Pty.Connect()) << Pty.Platform.Messages.size(); }

    // The first bound the session broke since the last call, or "".
    std::string TakeFault()
    {
        std::string fault;
        std::swap(fault, FirstFault);
        return fault;
    }

    std::function<void()> CheckBounds()
    {
        return [this] {
            if (FirstFault.empty())
                FirstFault = SessionStateFault(Pty.Terminal) + TxBufferFaultAfterTick(Pty.Terminal);
        };
    }

    // The device sends a line, the terminal shows it, and a typed key reaches the device.
    bool BytesFlowBothWays(std::size_t round)
    {
        const std::string ping = "ping " + std::to_string(round);
        std::string answers;
        if (!Pty.DeviceSends("\r\n" + ping, answers, [] {}))
            return false;
        if (RowText(Pty.Terminal.Parts().Screen, Pty.Terminal.Parts().Screen.CursorRow) != ping)
            return false;
        Pty.Terminal.KeyPress('k');
        for (int tick = 0; tick < StallTicks && answers.empty(); ++tick) {
            Pty.Tick();
            answers += Pty.Device->ReadBite(16);
        }
        return answers == "k";
    }

private:
    std::string FirstFault;
};

// Printable lines of many lengths, each numbered and ended by CR, as a paste
// queue holds them.
std::string PasteLines(std::size_t size)
{
    std::mt19937 generator(20170817);
    std::uniform_int_distribution<std::size_t> length(1, 4000);
    std::uniform_int_distribution<int> printable(' ', '~');
    std::string text;
    for (std::size_t line = 0; text.size() < size; ++line) {
        std::string next = std::to_string(line) + ":";
        next.resize(std::max(next.size(), length(generator)));
        std::generate(next.begin() + static_cast<std::ptrdiff_t>(next.find(':') + 1), next.end(),
                      [&] { return static_cast<char>(printable(generator)); });
        text += next + "\r";
    }
    return text;
}

TEST_F(PtySoak, APasteReachesASlowDeviceWholeAndInOrder)
{
    const std::string text = PasteLines(SoakSize("QUILL_SOAK_PASTE_MB", 1) * Megabyte);
    Pty.Terminal.PasteClipboardText(text);
    // The device takes 768 bytes a tick, less than the 1 KB a tick that a
    // line every 20 ms brings on average, so the terminal's output backs up
    // behind it.
    constexpr int BitesPerTick = 3;
    constexpr std::size_t BiteBytes = 256;
    std::string received;
    std::size_t mostQueued = 0;
    for (int stalled = 0; received.size() < text.size() && stalled < StallTicks;) {
        Pty.Tick();
        mostQueued = std::max(mostQueued, Pty.Port.QueuedOutput());
        const std::size_t before = received.size();
        for (int bite = 0; bite < BitesPerTick; ++bite)
            received += Pty.Device->ReadBite(BiteBytes);
        stalled = received.size() == before ? stalled + 1 : 0;
    }
    std::cout << "[ soak     ] " << text.size() / 1024 << " KB pasted, up to " << mostQueued / 1024
              << " KB queued behind the device\n";
    EXPECT_EQ(received.size(), text.size());
    EXPECT_TRUE(received == text);
    EXPECT_GT(mostQueued, 64 * 1024u);
    EXPECT_FALSE(Pty.Terminal.Parts().Paste.Active());
    EXPECT_TRUE(Pty.Terminal.Parts().Link.Connected());
    EXPECT_TRUE(Pty.Platform.Messages.empty());
}

TEST_F(PtySoak, RandomBytesKeepEveryBoundAndTheMemoryFlat)
{
    const std::size_t total = SoakSize("QUILL_SOAK_RANDOM_MB", 5) * Megabyte;
    const std::size_t escapeCapacity = Pty.Terminal.Parts().Escape.EscBuffer.capacity();
    const std::size_t graphicsCapacity = Pty.Terminal.Parts().Graphics.DleBuffer.capacity();
    std::mt19937 generator(1234567);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string block(Megabyte, '\0');
    std::string answers;
    std::size_t residentOnceRunning = 0;
    for (std::size_t sent = 0; sent < total; sent += block.size()) {
        std::generate(block.begin(), block.end(), [&] { return static_cast<char>(byte(generator)); });
        ASSERT_TRUE(Pty.DeviceSends(block, answers, CheckBounds())) << "after " << sent << " bytes";
        ASSERT_EQ(TakeFault(), "") << "after " << sent << " bytes";
        answers.clear();   // the device throws the terminal's answers away
        if (sent == 0)
            residentOnceRunning = ResidentBytes();
    }
    EXPECT_EQ(SessionFault(Pty.Terminal), "");
    EXPECT_EQ(Pty.Terminal.Parts().Escape.EscBuffer.capacity(), escapeCapacity);
    EXPECT_EQ(Pty.Terminal.Parts().Graphics.DleBuffer.capacity(), graphicsCapacity);
    EXPECT_EQ(Pty.Terminal.Parts().Errors.Entries().size(), ErrorList::MaxEntries);
    EXPECT_LT(Pty.Port.QueuedOutput(), 64 * 1024u);
    EXPECT_TRUE(Pty.Platform.Messages.empty());
    const std::size_t residentAtEnd = ResidentBytes();
    std::cout << "[ soak     ] " << total / Megabyte << " MB of random bytes: resident " << residentOnceRunning / 1024
              << " KB after the first megabyte, " << residentAtEnd / 1024 << " KB at the end\n";
    if (MemoryIsMeasurable) {
        EXPECT_LE(residentAtEnd, residentOnceRunning + ResidentSlack);
    }
}

TEST_F(PtySoak, ADeviceThatAsksFasterThanItReadsIsHeldBackAndGetsEveryAnswer)
{
    const std::string query = "\x10?\r";
    const std::string reply = "640, 288\r";
    std::string queries;
    for (std::size_t i = 0; i < 20000; ++i)
        queries += query;
    // The device asks as fast as the line takes it and reads nothing, until the
    // line takes no more: the terminal stopped reading, its answers waiting.
    std::size_t asked = 0;
    std::size_t mostQueued = 0;
    for (int stalled = 0; stalled < 20 && asked < 4 * Pump::MaxQueuedOutputBytes;) {
        std::size_t sent = 0;
        for (std::size_t now = 1; now != 0; sent += now)
            now = Pty.Device->SendSome(std::string_view(queries).substr((asked + sent) % query.size()));
        asked += sent;
        Pty.Tick();
        mostQueued = std::max(mostQueued, Pty.Port.QueuedOutput());
        stalled = sent == 0 ? stalled + 1 : 0;
    }
    EXPECT_LE(mostQueued, Pump::MaxQueuedOutputBytes + 1024);
    EXPECT_GT(mostQueued, Pump::MaxQueuedOutputBytes / 2);
    // Then it finishes its last question and reads: every one is answered.
    std::string replies;
    for (int stalled = 0; stalled < StallTicks && replies.size() < (asked + 2) / 3 * reply.size();) {
        if (asked % query.size() != 0)
            asked += Pty.Device->SendSome(std::string_view(query).substr(asked % query.size()));
        Pty.Tick();
        const std::string bite = Pty.Device->ReadBite(1 << 16);
        replies += bite;
        stalled = bite.empty() ? stalled + 1 : 0;
    }
    std::string expected;
    for (std::size_t i = 0; i < asked / query.size(); ++i)
        expected += reply;
    EXPECT_EQ(replies.size(), expected.size());
    EXPECT_TRUE(replies == expected);
    EXPECT_TRUE(Pty.Platform.Messages.empty());
}

TEST_F(PtySoak, UnpluggedAndPluggedInAgainAndAgainTheLineStillWorks)
{
    const std::size_t descriptors = OpenDescriptors();
    const std::size_t replugs = SoakSize("QUILL_SOAK_REPLUGS", 100);
    std::vector<std::string> unplugged;
    for (std::size_t round = 0; round < replugs; ++round) {
        ASSERT_TRUE(BytesFlowBothWays(round)) << "round " << round;
        unplugged.push_back("Serial I/O error: ReadFile failed\r(5)  Input/output error: " + Pty.Device->SlavePath());
        // Still connected, or the new device did not open: the last message says which.
        ASSERT_TRUE(Pty.Replug()) << "round " << round << ", connected "
                                  << Pty.Terminal.Parts().Link.Connected() << ", last message: "
                                  << (Pty.Platform.Messages.empty() ? "none" : Pty.Platform.Messages.back());
    }
    EXPECT_TRUE(BytesFlowBothWays(replugs));
    EXPECT_EQ(Pty.Platform.Messages, unplugged);
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_EQ(SessionFault(Pty.Terminal), "");
}

} // namespace
