#include "capture/CaptureReader.h"
#include "support/SessionHarness.h"
#include "support/SpecialFiles.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <vector>

namespace {

// The entries of a capture's timing file, without its header notes.
std::vector<std::string> Entries(const std::string& path)
{
    std::istringstream timing(ReadWholeFile(path + ".timing"));
    std::vector<std::string> entries;
    for (std::string line; std::getline(timing, line);)
        if (line.rfind("H ", 0) != 0)
            entries.push_back(line);
    return entries;
}

struct CapturingSession : SessionHarness {
    TempDirectory Dir;
    std::string Path = Dir.File("session.cap").string();

    CapturingSession() { Terminal.StartCapture(Path); }
};

TEST(SessionCapture, EveryByteBothWaysIsCapturedAsThePortDeliveredAndTookIt)
{
    CapturingSession h;
    EXPECT_TRUE(h.Terminal.State().Capturing);
    h.Platform.Advance(20);
    h.DeviceSends("hi\x05");          // ENQ: its ACK goes at the end of the tick
    h.Platform.Advance(30);
    h.DeviceSends("\x10?\r");         // the size reply goes at once
    h.Platform.Advance(50);
    h.Terminal.KeyPress('k');
    h.Terminal.KeyDown(VirtualKey::Up);
    // What the capture holds asks for the next tick, which writes it out.
    EXPECT_TRUE(h.Terminal.Parts().Capture.Pending());
    EXPECT_EQ(h.Terminal.TicksWanted().Pump, Pump::PumpIntervalMs);
    h.Tick();
    while (h.Terminal.Parts().Capture.Pending()) {   // the disk takes it behind the tick
    }
    EXPECT_EQ(h.Terminal.TicksWanted().Pump, std::nullopt);
    h.Terminal.PasteClipboardText("line\r");
    h.QuietTicks(7);
    h.Terminal.StopCapture();
    EXPECT_FALSE(h.Terminal.State().Capturing);

    // Both keys in one tick are one entry; the pasted line leaves once the
    // device has been silent for more than 60 ms.
    EXPECT_EQ(Entries(h.Path), (std::vector<std::string>{"O 0.020000 3", "I 0.000000 1", "O 0.030000 3", "I 0.000000 9",
                                                         "I 0.050000 4", "I 0.020000 5"}));
    const std::string data = ReadWholeFile(h.Path);
    const std::string body = data.substr(data.find('\n') + 1);
    EXPECT_EQ(body.substr(0, body.find("\nScript done")), "hi\x05\x06\x10?\r640, 288\rk\x1b[Aline\r");
    // Typing while disconnected is the screen's alone.
    h.Terminal.StartCapture(h.Path);
    h.Terminal.Disconnect();
    h.Terminal.KeyPress('e');
    h.Terminal.Close();
    EXPECT_TRUE(Entries(h.Path).empty());
    EXPECT_FALSE(h.Terminal.State().Capturing);
}

TEST(SessionCapture, ACaptureThatCannotWriteStopsWithAMessageAfterTheTickAndTheSessionGoesOn)
{
    CapturingSession h;
    h.DeviceSends("before");
    while (h.Terminal.Parts().Capture.Pending())
        h.Tick();
    {
        const ScopedFileSizeLimit fullDisk(std::filesystem::file_size(h.Path));
        h.DeviceSends("after");
        // The ticks go on while the disk has something to take; the one after it failed tells.
        while (h.Terminal.Parts().Capture.Pending())
            h.Tick();
        h.Tick();
    }
    EXPECT_EQ(h.Platform.Messages, std::vector<std::string>{"The capture stopped: " + h.Path + "\rFile too large"});
    EXPECT_FALSE(h.Terminal.State().Capturing);
    h.DeviceSends(" and on");
    EXPECT_EQ(h.Row(1), "beforeafter and on");
    EXPECT_EQ(h.Platform.Messages.size(), 1u);
    CaptureReader reader;
    EXPECT_EQ(reader.Open(h.Path), "");
}

TEST(SessionCapture, ACaptureThatCannotBeMadeIsToldAndNothingIsCaptured)
{
    SessionHarness h;
    TempDirectory dir;
    const std::string path = dir.File("cap").string();
    MakeFifo(path + ".timing");
    h.CarryOut(h.Terminal.StartCapture(path));
    EXPECT_EQ(h.Platform.Messages, std::vector<std::string>{"The capture cannot be created: " + path + ".timing: Not a regular file"});
    EXPECT_FALSE(h.Terminal.State().Capturing);
    EXPECT_FALSE(h.Terminal.Parts().Link.Tap().Watched());
}

} // namespace
