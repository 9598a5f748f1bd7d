// The data path: what reaches the screen of what the server sends, and what
// the terminal's bytes become on the wire.

#include "CodecHarness.h"

#include "network/TelnetData.h"
#include "support/AllocationCount.h"
#include "support/ByteValues.h"

#include <gtest/gtest.h>

using namespace Telnet;

namespace {

// Each call starts from an empty string, so what comes back is exactly what EncodeTelnetData
// appended. This is the stateless encoder: it doubles IAC and leaves a CR as it is, unlike the
// codec's own EncodeData below.
std::string Encoded(std::string_view data)
{
    std::string wire;
    EncodeTelnetData(data, wire);
    return wire;
}

struct StreamCase {
    const char* Name;
    std::string Received;
    std::string Data;
};

// Two rows turn on which IAC pairs with which. In Iac Sb 99 Iac Iac Se Iac Se 'z' the first pair
// after 99 is one payload byte, so the Se behind it is payload as well; the next Iac Se is the
// end, and 'z' is data again. In Iac 'q' 'r' the 'q' is used up as the command byte and is lost
// together with its IAC.
const StreamCase StreamCases[] = {
    {"PlainText", "hello\r\n", "hello\r\n"},
    {"DoubledIacIsOneDataByte", Wire({'a', Iac, Iac, 'b'}), Wire({'a', Iac, 'b'})},
    {"NopDataMarkAndGoAheadAreDropped", Wire({'a', Iac, 241, Iac, 242, Iac, 249, 'b'}), "ab"},
    {"StraySeIsDropped", Wire({Iac, Se, 'x'}), "x"},
    {"IacBeforeANonCommandDropsBoth", Wire({Iac, 'q', 'r'}), "r"},
    {"NegotiationBetweenData", Wire({'a', Iac, Will, OptionSuppressGoAhead, 'b'}), "ab"},
    {"SubnegotiationBetweenData", Wire({'a', Iac, Sb, OptionComPort, 106, 16, Iac, Se, 'b'}), "ab"},
    {"DoubledIacInsideSubnegotiationDoesNotEndIt", Wire({Iac, Sb, 99, Iac, Iac, Se, Iac, Se, 'z'}), "z"},
    {"EmptySubnegotiation", Wire({Iac, Sb, Iac, Se, 'z'}), "z"},
    {"NulAfterCrIsData", Wire({'\r', 0, '\r', '\n'}), Wire({'\r', 0, '\r', '\n'})},
};

class TelnetStream : public testing::TestWithParam<StreamCase> {};

TEST_P(TelnetStream, HandsOnTheData)
{
    const FedCodec fed = FeedEverySplit(GetParam().Received);
    EXPECT_EQ(fed.Result.Data, GetParam().Data);
}

INSTANTIATE_TEST_SUITE_P(Cases, TelnetStream, testing::ValuesIn(StreamCases), CaseName());

TEST(TelnetData, EveryByteValueCrossesBothWays)
{
    const std::string all = EveryByteValue() + EveryByteValue();
    const std::string wire = Encoded(all);
    EXPECT_EQ(wire.size(), all.size() + 2);  // one more byte for each IAC
    // The IAC at index 255 of the data takes places 255 and 256 on the wire, so the second run of
    // values starts at 257 with its 0.
    EXPECT_EQ(wire.substr(255, 3), Wire({Iac, Iac, 0}));
    const FedCodec fed = FeedEverySplit(wire);
    EXPECT_EQ(fed.Result.Data, all);
    // A doubled IAC is data, so nothing in this stream may be taken for a command that calls for
    // an answer.
    EXPECT_EQ(fed.Result.ToServer, "");
}

TEST(TelnetData, DoublesEveryIacAndNothingElse)
{
    EXPECT_EQ(Encoded(""), "");
    EXPECT_EQ(Encoded("text\r\n"), "text\r\n");
    EXPECT_EQ(Encoded(Wire({Iac})), Wire({Iac, Iac}));
    // Two IACs side by side in the data are not an escape already made: they become four, and the
    // three here become six.
    EXPECT_EQ(Encoded(Wire({Iac, Iac, 'x', Iac})), Wire({Iac, Iac, Iac, Iac, 'x', Iac, Iac}));
}

// What the terminal's bytes become once the server has answered binary mode:
// only a server that declines it for the terminal's side reads them as a
// virtual terminal, which takes a CR alone as CR NUL.
struct OutboundCase {
    const char* Name;
    std::string Received;
    std::string Wire;
};

// A CR in each position that matters: before an ordinary byte, before LF, and as the last byte
// with nothing after it to look at.
const std::string Typed = Wire({'a', '\r', 'b', '\r', '\n', Iac, '\r'});
const std::string AsTyped = Wire({'a', '\r', 'b', '\r', '\n', Iac, Iac, '\r'});
// Each of the three CRs gains a NUL, the one before LF and the last one too, and the IAC is still
// doubled: 7 bytes become 11.
const std::string WithNul = Wire({'a', '\r', 0, 'b', '\r', 0, '\n', Iac, Iac, '\r', 0});

// Must stay below AsTyped and WithNul: these are strings built at start-up in order of definition,
// and the table copies them. The last answer counts, so Do then Dont gives WithNul, and Dont then
// Do gives AsTyped.
const OutboundCase OutboundCases[] = {
    {"NotAnsweredYet", "", AsTyped},
    {"BinaryAgreed", Wire({Iac, Do, OptionBinary}), AsTyped},
    {"BinaryDeclinedForTheTerminal", Wire({Iac, Dont, OptionBinary}), WithNul},
    {"BinaryDeclinedForTheServerOnly", Wire({Iac, Wont, OptionBinary}), AsTyped},
    {"BinaryAgreedThenWithdrawn", Wire({Iac, Do, OptionBinary, Iac, Dont, OptionBinary}), WithNul},
    {"BinaryDeclinedThenAgreed", Wire({Iac, Dont, OptionBinary, Iac, Do, OptionBinary}), AsTyped},
};

class TelnetOutbound : public testing::TestWithParam<OutboundCase> {};

TEST_P(TelnetOutbound, SendsCrAsTheServerReadsIt)
{
    CodecHarness h;
    // The answers go in first because EncodeData goes by what the codec has learnt so far.
    h.Feed(GetParam().Received);
    std::string wire = "before";
    h.Codec.EncodeData(Typed, wire);
    EXPECT_EQ(wire, "before" + GetParam().Wire);
}

INSTANTIATE_TEST_SUITE_P(Cases, TelnetOutbound, testing::ValuesIn(OutboundCases), CaseName());

TEST(TelnetData, AppendsToWhatIsThere)
{
    std::string wire = "before";
    EncodeTelnetData(Wire({Iac}), wire);
    EXPECT_EQ(wire, "before" + Wire({Iac, Iac}));
}

TEST(TelnetData, AllocatesNothingInTheSteadyState)
{
    if (!AllocationCount::Available)
        GTEST_SKIP() << "allocations are not counted in this build";
    CodecHarness h;
    // Comes before the counting scope, so nothing that setting up the option may allocate is
    // counted.
    h.AgreeComPort();
    // One round takes in plain data, a doubled IAC, an offer, an answer of the com port option, a
    // subnegotiation past the bound and each byte value.
    const std::string stream = std::string(3000, 'x') + Wire({Iac, Iac, Iac, Will, 24, Iac, Sb, OptionComPort, 101, 0, 1, 0xc2, 0,
                                                              Iac, Se, Iac, Sb, 99})
        + std::string(2 * MaxSubnegotiationLength, 'y') + Wire({Iac, Se}) + Encoded(EveryByteValue());
    // The caller's buffers, grown once and then reused as the socket layer reuses its own.
    std::string data(stream.size(), '\0');
    std::string toServer(64, '\0');
    // Encoding at most doubles the data, so this capacity is enough for the worst case.
    std::string wire(2 * stream.size(), '\0');
    AllocationCount::Scope scope;
    for (int round = 0; round < 100; ++round) {
        // Clearing empties a string but keeps its capacity, which is why the later rounds need no
        // new memory.
        data.clear();
        toServer.clear();
        wire.clear();
        h.Codec.Feed(stream, data, toServer);
        EncodeTelnetData(data, wire);
        // On in even rounds and off in odd ones, so no two calls in a row ask for the same state.
        h.Codec.SetBreak(round % 2 == 0, toServer);
    }
    EXPECT_EQ(scope.Allocations(), 0u);
    // The last round's data: 3000 letters, one byte from the doubled IAC and the 256 values. The
    // commands and both subnegotiations add nothing.
    EXPECT_EQ(data.size(), 3000 + 1 + 256u);
}

} // namespace
