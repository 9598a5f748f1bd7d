// Subnegotiations: bounded, dropped whole past the bound or when a command
// cuts them short, and never a way for their bytes to reach the screen.

#include "CodecHarness.h"


#include <gtest/gtest.h>

using namespace Telnet;

namespace {

constexpr int Nop = 241;

// A subnegotiation of another option, `length` bytes long counting the option byte.
std::string OtherSubnegotiation(std::size_t length)
{
    // The option byte 99 counts toward `length`, so only length - 1 filler bytes follow it; the
    // IAC SB and IAC SE around them do not count.
    return Wire({Iac, Sb, 99}) + std::string(length - 1, 'x') + Wire({Iac, Se});
}

struct BoundCase {
    const char* Name;
    std::string Received;
    std::string Data;
    // How many subnegotiations were dropped, not how many bytes.
    std::size_t Dropped;
};

// The doubled IAC case holds one option byte, MaxSubnegotiationLength - 2 fillers and one
// unescaped IAC, which is exactly the bound; counting both wire bytes of the pair would push it
// over. The 150-byte prefix of the 200-byte case ends before any IAC SE, so the NOP arrives while
// that subnegotiation is still open, and the overflow and the cut must add up to one drop.
const BoundCase BoundCases[] = {
    {"AtTheBoundIsKept", OtherSubnegotiation(MaxSubnegotiationLength) + "after", "after", 0},
    {"PastTheBoundIsDropped", OtherSubnegotiation(MaxSubnegotiationLength + 1) + "after", "after", 1},
    {"DoubledIacCountsOnce",
     Wire({Iac, Sb, 99}) + std::string(MaxSubnegotiationLength - 2, 'x') + Wire({Iac, Iac, Iac, Se}) + "after", "after", 0},
    {"EndlessOneHoldsBackEverything", Wire({Iac, Sb, OptionComPort}) + std::string(1000, 'x'), "", 1},
    {"CommandCutsItShort", Wire({Iac, Sb, OptionComPort, 106, Iac, Nop, 'a'}), "a", 1},
    {"CutAfterOverflowIsCountedOnce", OtherSubnegotiation(200).substr(0, 150) + Wire({Iac, Nop, 'a'}), "a", 1},
    {"NewOneCutsTheOld", Wire({Iac, Sb, 99, 'x', Iac, Sb, 99, 'y', Iac, Se, 'a'}), "a", 1},
};

class Bound : public testing::TestWithParam<BoundCase> {};

TEST_P(Bound, KeepsSubnegotiationsOffTheScreen)
{
    const FedCodec fed = FeedEverySplit(GetParam().Received);
    EXPECT_EQ(fed.Result.Data, GetParam().Data);
    EXPECT_EQ(fed.Harness.Codec.DroppedSubnegotiations(), GetParam().Dropped);
}

INSTANTIATE_TEST_SUITE_P(Cases, Bound, testing::ValuesIn(BoundCases), CaseName());

TEST(Subnegotiation, DroppedAnswerLeavesTheStatus)
{
    // A baud answer padded past the bound is not read.
    const std::string padded = Wire({Iac, Sb, OptionComPort, 101, 0, 0, 0xe1, 0}) + std::string(MaxSubnegotiationLength, 0)
        + Wire({Iac, Se});
    const FedCodec fed = FeedEverySplit(padded, Wire({Iac, Do, OptionComPort}));
    EXPECT_EQ(fed.Harness.Codec.ComPort()[LineSetting::BaudRate].State, AnswerState::Awaiting);
    EXPECT_EQ(fed.Harness.Codec.DroppedSubnegotiations(), 1u);
}

TEST(Subnegotiation, CommandThatCutsOneIsActedOn)
{
    // WILL 24 ends the unfinished baud answer and is itself refused with DONT 24. The second
    // subnegotiation is then complete and must still be read, which sets the line state to 5.
    const FedCodec fed = FeedEverySplit(Wire({Iac, Sb, OptionComPort, 101, Iac, Will, 24, Iac, Sb, OptionComPort, 106, 5, Iac, Se}));
    EXPECT_EQ(fed.Result.ToServer, Wire({Iac, Dont, 24}));
    EXPECT_EQ(fed.Harness.Codec.ComPort().LineState, 5);
}

} // namespace
