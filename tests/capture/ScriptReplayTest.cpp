// util-linux's own scriptreplay plays a capture back: the bytes received,
// exactly, in their order. Skipped where scriptreplay is not installed.

#include "support/SessionHarness.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(ScriptReplay, PlaysTheCaptureBackAsTheBytesTheTerminalReceived)
{
    if (std::system("command -v scriptreplay > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "scriptreplay (util-linux) is not installed";
    TempDirectory dir;
    const std::string path = dir.File("session.cap").string();
    SessionHarness h;
    h.Terminal.StartCapture(path);
    // Every byte value, CR and LF among them, with keys, answers and pauses between the pieces.
    std::string received;
    for (int piece = 0; piece < 16; ++piece) {
        std::string bytes;
        for (int value = piece * 16; value < piece * 16 + 16; ++value)
            bytes.push_back(static_cast<char>(value));
        h.DeviceSends(bytes);
        received += bytes;
        h.Terminal.KeyPress(static_cast<std::uint8_t>('a' + piece));
        h.Platform.Advance(static_cast<std::uint32_t>(piece * 7));
    }
    h.Terminal.StopCapture();
    ASSERT_NE(h.Port.Written.find('\x06'), std::string::npos) << "the ENQ's answer went out and was captured";

    const std::string out = dir.File("out").string();
    const std::string command = "scriptreplay --log-io '" + path + "' --log-timing '" + path + ".timing' --divisor 1000 > '" +
                                out + "' 2> '" + dir.File("err").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadWholeFile(dir.File("err"));
    // scriptreplay ends what it plays with a line end of its own.
    EXPECT_EQ(ReadWholeFile(out), received + "\n");
    EXPECT_EQ(ReadWholeFile(dir.File("err")), "");
}

} // namespace
