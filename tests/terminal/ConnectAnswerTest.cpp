#include "terminal/ConnectAnswer.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseConnectAnswer, SplitsAtTheFirstColon)
{
    const struct {
        const char* Answer;
        const char* Port;
        const char* Settings;
    } cases[] = {
        {"ttyUSB0:115200", "ttyUSB0", "baud=115200 parity=n data=8 stop=1"},
        {":9600", "", "baud=9600 parity=n data=8 stop=1"},
        {"COM3:", "COM3", "baud= parity=n data=8 stop=1"},
        {"/dev/ttyACM0:19200:extra", "/dev/ttyACM0", "baud=19200:extra parity=n data=8 stop=1"},
        {"p:abc", "p", "baud=abc parity=n data=8 stop=1"},
    };
    for (const auto& c : cases) {
        const auto target = ParseConnectAnswer(c.Answer);
        ASSERT_TRUE(target.has_value()) << c.Answer;
        EXPECT_EQ(target->Port, c.Port);
        EXPECT_EQ(target->Settings, c.Settings);
    }
}

TEST(ParseConnectAnswer, NoColonNamesNothing)
{
    EXPECT_FALSE(ParseConnectAnswer("ttyUSB0").has_value());
    EXPECT_FALSE(ParseConnectAnswer("").has_value());
}

} // namespace
