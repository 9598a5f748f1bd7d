/*
 * Runs the real simdevice program and talks to it as a terminal would. The tests that need the
 * line read its path from the program's first line of output, open it as a RawLine and compare
 * what arrives with expected texts, partly taken from the interpreter itself. ReadUntil returns
 * what came even when time runs out, so it is the comparison that reports a missing reply.
 */
#include "SimDeviceProcess.h"

#include "simdevice/CommandInterpreter.h"
#include "simdevice/DemoDrawing.h"
#include "simdevice/DeviceTexts.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

namespace {

// A bound on every wait for the program, far above what it needs.
constexpr int TimeoutMs = 10000;

// What the device answers to typed bytes right after connecting, from the
// interpreter the program runs.
std::string ExpectedReply(std::string_view typed)
{
    CommandInterpreter reference([] { return std::uint64_t{0}; });
    reference.Connect();
    // Drops what Connect produced, so that the result holds the reply alone.
    reference.TakeOutput();
    reference.Receive(typed);
    return reference.TakeOutput();
}

std::string StartAndReadSlavePath(SimDeviceProcess& device)
{
    std::string path = device.ReadLine(TimeoutMs);
    // rfind from position 0 matches only at the very start. A timeout with no output gives an
    // empty path, which fails here.
    EXPECT_EQ(path.rfind("/dev/", 0), 0u) << path;
    return path;
}

TEST(SimDeviceProgram, ServesHelpAndGreetsAgainAfterTheSlaveIsReopened)
{
    SimDeviceProcess device({});
    std::string path = StartAndReadSlavePath(device);
    {
        // The inner scope closes the slave before it is opened again below.
        RawLine line(path);
        ASSERT_TRUE(line.IsOpen());
        EXPECT_EQ(line.ReadUntil("> ", TimeoutMs), Banner() + "> ");
        line.Write("help\r");
        std::string help = ExpectedReply("help\r");
        EXPECT_EQ(line.ReadUntil(help, TimeoutMs), help);
    }
    RawLine again(path);
    EXPECT_EQ(again.ReadUntil("> ", TimeoutMs), Banner() + "> ");
    again.Write("x\r");
    EXPECT_EQ(again.ReadUntil("list\r\n> ", TimeoutMs), ExpectedReply("x\r"));
    EXPECT_EQ(device.Stop(), 0);
}

TEST(SimDeviceProgram, CtrlCStopsAStreamBetweenLines)
{
    SimDeviceProcess device({});
    RawLine line(StartAndReadSlavePath(device));
    line.ReadUntil("> ", TimeoutMs);
    line.Write("stream 100M\r");
    // Waiting for this line number makes sure the stream is under way when Ctrl+C goes out.
    std::string streamed = line.ReadUntil("\r\n00001000 ", TimeoutMs);
    ASSERT_NE(streamed.find("00001000 "), std::string::npos);
    line.Write("\x03");
    const std::string breakReply = "\x1b[0m\r\n*BREAK*\r\n> ";
    streamed += line.ReadUntil(breakReply, TimeoutMs);
    ASSERT_GE(streamed.size(), breakReply.size());
    EXPECT_EQ(streamed.substr(streamed.size() - breakReply.size()), breakReply);
    // The two bytes before the reply close a stream line, so the break did not cut one in half.
    EXPECT_EQ(streamed.substr(streamed.size() - breakReply.size() - 2, 2), "\r\n");
    EXPECT_LT(streamed.size(), 100u * 1024 * 1024);
}

TEST(SimDeviceProgram, SendsTheScriptToTheFirstConnectionOnly)
{
    TempDirectory dir;
    const std::string script = "\x10LINE 0 0 10 10\r\nscripted\r\n";
    WriteWholeFile(dir.File("script.txt"), script);
    SimDeviceProcess device({"--script", dir.File("script.txt").string()});
    std::string path = StartAndReadSlavePath(device);
    {
        RawLine line(path);
        EXPECT_EQ(line.ReadUntil("scripted\r\n", TimeoutMs), script);
    }
    RawLine again(path);
    EXPECT_EQ(again.ReadUntil("> ", TimeoutMs), Banner() + "> ");
}

TEST(SimDeviceProgram, PrintDemoWritesTheDrawingAndExits)
{
    SimDeviceProcess device({"--print-demo"});
    // The output is read before Wait, because a child blocked on a full pipe would never exit.
    EXPECT_EQ(device.ReadToEnd(TimeoutMs), DemoDrawing(DefaultGraphicsSize));
    EXPECT_EQ(device.Wait(), 0);
}

TEST(SimDeviceProgram, RefusesAScriptItCannotRead)
{
    TempDirectory dir;
    SimDeviceProcess device({"--script", dir.File("missing.txt").string()});
    EXPECT_EQ(device.ReadToEnd(TimeoutMs), "");
    EXPECT_EQ(device.Wait(), 2);
}

} // namespace
