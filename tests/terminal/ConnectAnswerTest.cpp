#include "terminal/ConnectAnswer.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseConnectAnswer, TheBaudFollowsTheLastColonAndThePortIsEverythingBefore)
{
    const struct {
        const char* Answer;
        const char* Port;
        const char* Baud;
    } cases[] = {
        {"ttyUSB0:115200", "ttyUSB0", "115200"},
        {"/dev/pts/7:9600", "/dev/pts/7", "9600"},
        {":9600", "", "9600"},
        {"COM3:", "COM3", ""},
        {"p:abc", "p", "abc"},
        {"/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0:115200",
         "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0", "115200"},
        {"/dev/ttyACM0:19200:extra", "/dev/ttyACM0:19200", "extra"},
        {"tcp://[::1]:4000:9600", "tcp://[::1]:4000", "9600"},
        {"::", ":", ""},
    };
    for (const auto& c : cases) {
        const auto fields = SplitConnectAnswer(c.Answer);
        ASSERT_TRUE(fields.has_value()) << c.Answer;
        EXPECT_EQ(fields->Port, c.Port) << c.Answer;
        EXPECT_EQ(fields->Baud, c.Baud) << c.Answer;
        const auto target = ParseConnectAnswer(c.Answer);
        ASSERT_TRUE(target.has_value()) << c.Answer;
        EXPECT_EQ(target->Port, c.Port) << c.Answer;
        EXPECT_EQ(target->Settings, "baud=" + std::string(c.Baud) + " parity=n data=8 stop=1") << c.Answer;
    }
}

TEST(ParseConnectAnswer, NoColonNamesNothing)
{
    for (const char* answer : {"ttyUSB0", "", "/dev/serial/by-id/usb-board"}) {
        EXPECT_FALSE(SplitConnectAnswer(answer).has_value()) << answer;
        EXPECT_FALSE(ParseConnectAnswer(answer).has_value()) << answer;
    }
}

} // namespace
