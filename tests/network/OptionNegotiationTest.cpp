// Option negotiation: the client's requests, its answers, and that no
// exchange with any server can loop.

#include "CodecHarness.h"


#include <gtest/gtest.h>

using namespace Telnet;

namespace {

TEST(OptionNegotiation, AsksForBinaryAndGoAheadSuppressedBothWaysAndTheComPort)
{
    // The order is part of the check: first what the server is to do, then what the client offers.
    // COM-PORT-OPTION is only offered by the client, and a server that offers it itself is
    // refused.
    const CodecHarness h;
    EXPECT_EQ(h.Opening, Wire({Iac, Do, OptionBinary, Iac, Do, OptionSuppressGoAhead, Iac, Will, OptionBinary, Iac, Will,
                               OptionSuppressGoAhead, Iac, Will, OptionComPort}));
}

struct NegotiationCase {
    const char* Name;
    std::string Received;
    std::string Answers;
};

// An answer is due only when an option changes or a new offer is turned down. After WILL BINARY,
// the first WONT ends the option and gets DONT; the second finds it off already and gets nothing.
// A refusal is remembered, so WILL 24 sent twice gets one DONT. An option that was agreed and then
// withdrawn is not treated as refused: a new DO is taken with WILL.
const NegotiationCase NegotiationCases[] = {
    {"AgreementsToRequestsNeedNoAnswer",
     Wire({Iac, Will, OptionBinary, Iac, Will, OptionSuppressGoAhead, Iac, Do, OptionBinary, Iac, Do, OptionSuppressGoAhead}), ""},
    {"RepeatedAgreementIsIgnored", Wire({Iac, Will, OptionBinary, Iac, Will, OptionBinary, Iac, Do, OptionBinary}), ""},
    {"UnknownOfferIsRefusedOnce", Wire({Iac, Will, 24, Iac, Will, 24}), Wire({Iac, Dont, 24})},
    {"UnknownRequestIsRefusedOnce", Wire({Iac, Do, 31, Iac, Do, 31}), Wire({Iac, Wont, 31})},
    {"EchoIsRefused", Wire({Iac, Will, 1, Iac, Dont, 1}), Wire({Iac, Dont, 1})},
    {"TheServersOwnComPortIsRefused", Wire({Iac, Will, OptionComPort}), Wire({Iac, Dont, OptionComPort})},
    {"RefusalOfARequestNeedsNoAnswer", Wire({Iac, Wont, OptionBinary, Iac, Dont, OptionSuppressGoAhead}), ""},
    {"WithdrawalIsAcknowledgedOnce", Wire({Iac, Will, OptionBinary, Iac, Wont, OptionBinary, Iac, Wont, OptionBinary}),
     Wire({Iac, Dont, OptionBinary})},
    {"OfferAfterWithdrawalIsTaken",
     Wire({Iac, Do, OptionSuppressGoAhead, Iac, Dont, OptionSuppressGoAhead, Iac, Do, OptionSuppressGoAhead}),
     Wire({Iac, Wont, OptionSuppressGoAhead, Iac, Will, OptionSuppressGoAhead})},
    {"EndOfAnOptionNeverOnIsIgnored", Wire({Iac, Dont, 24, Iac, Wont, 24}), ""},
};

class Negotiation : public testing::TestWithParam<NegotiationCase> {};

TEST_P(Negotiation, AnswersOnlyWhatChangesState)
{
    const FedCodec fed = FeedEverySplit(GetParam().Received);
    EXPECT_EQ(fed.Result.ToServer, GetParam().Answers);
    EXPECT_EQ(fed.Result.Data, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, Negotiation, testing::ValuesIn(NegotiationCases), CaseName());

// A server that answers everything it receives with the opposite wish: it
// refuses what it is asked for and asks again for what it was refused, every
// time. The worst partner for a loop.
std::string ContraryServer(std::string_view fromClient)
{
    std::string answers;
    // Three bytes are needed for a command, so the scan stops two before the end. An input shorter
    // than that, the empty one included, gives no answer, and this ends the exchange.
    for (std::size_t i = 0; i + 2 < fromClient.size(); ++i) {
        // The cast is needed where char is signed: there the byte ff would compare as -1 and not
        // equal Iac.
        if (static_cast<std::uint8_t>(fromClient[i]) != Iac)
            continue;
        const auto verb = static_cast<std::uint8_t>(fromClient[i + 1]);
        // Other commands, such as the start of a subnegotiation, give -1 and are passed over.
        const int contrary = verb == Will ? Dont : verb == Wont ? Do : verb == Do ? Wont : verb == Dont ? Will : -1;
        if (contrary >= 0)
            answers += Wire({Iac, contrary, static_cast<std::uint8_t>(fromClient[i + 2])});
    }
    return answers;
}

TEST(OptionNegotiation, NoServerKeepsItGoing)
{
    CodecHarness h;
    // The contrary answers to the opening only refuse requests and draw nothing, so the offers of
    // 24 and 31 are added to start an exchange. Round one refuses both, and the server asks for
    // both again. Round two meets the remembered refusals and stays silent, which makes the 2
    // rounds expected below. The limit of 100 keeps a real loop from hanging the test.
    std::string fromServer = ContraryServer(h.Opening) + Wire({Iac, Will, 24, Iac, Do, 31});
    int rounds = 0;
    for (; !fromServer.empty() && rounds < 100; ++rounds)
        fromServer = ContraryServer(h.Feed(fromServer).ToServer);
    EXPECT_TRUE(fromServer.empty());
    EXPECT_EQ(rounds, 2);
}

TEST(OptionNegotiation, EveryOtherOptionIsRefusedOnceEachWay)
{
    for (int option = 0; option < 256; ++option) {
        CodecHarness h;
        // Each option is offered and requested twice, and the second pair must add nothing. The
        // range includes 255, where the option byte has the same value as IAC and must still be
        // read as an option.
        const FeedResult fed = h.Feed(Wire({Iac, Will, option, Iac, Do, option, Iac, Will, option, Iac, Do, option}));
        const bool server = option == OptionBinary || option == OptionSuppressGoAhead;
        const bool client = server || option == OptionComPort;
        // WILL comes before DO in the input, so the DONT comes before the WONT here.
        const std::string refusals = (server ? "" : Wire({Iac, Dont, option})) + (client ? "" : Wire({Iac, Wont, option}));
        // The agreed COM-PORT-OPTION sends the line settings after its (empty) answer.
        EXPECT_EQ(fed.ToServer.substr(0, refusals.size()), refusals) << "option " << option;
        EXPECT_EQ(fed.ToServer.size() > refusals.size(), option == OptionComPort) << "option " << option;
        EXPECT_EQ(h.Codec.Options().Enabled(OptionSide::Server, static_cast<std::uint8_t>(option)), server);
        EXPECT_EQ(h.Codec.Options().Enabled(OptionSide::Client, static_cast<std::uint8_t>(option)), client);
    }
}

TEST(OptionNegotiation, ReportsADeclinedComPortAndBinary)
{
    // DONT refuses the client's side of an option and WONT the server's. Binary is refused in one
    // direction only, and that is enough for BinaryDeclined.
    const FedCodec fed = FeedEverySplit(Wire({Iac, Dont, OptionComPort, Iac, Wont, OptionBinary}));
    EXPECT_TRUE(fed.Harness.Codec.BinaryDeclined());
    EXPECT_FALSE(fed.Harness.Codec.ComPortAgreed());
    EXPECT_TRUE(fed.Harness.Codec.Options().Declined(OptionSide::Client, OptionComPort));
    EXPECT_TRUE(fed.Harness.Codec.Options().Declined(OptionSide::Server, OptionBinary));
    EXPECT_FALSE(fed.Harness.Codec.Options().Declined(OptionSide::Client, OptionBinary));
}

TEST(OptionNegotiation, OpenForgetsTheLastConnection)
{
    CodecHarness h;
    // Leaves behind one of each kind of state: options that are on, an agreed COM port, a
    // remembered refusal of 24 and a subnegotiation still open. If the last survived Open, it
    // would swallow the 'a' fed below.
    h.Feed(Wire({Iac, Will, OptionBinary, Iac, Do, OptionComPort, Iac, Will, 24, Iac, Sb, OptionComPort}));
    std::string opening;
    h.Codec.Open({HarnessBaud}, opening);
    EXPECT_EQ(opening, h.Opening);
    EXPECT_FALSE(h.Codec.ComPortAgreed());
    EXPECT_FALSE(h.Codec.Options().Enabled(OptionSide::Server, OptionBinary));
    // The old subnegotiation is gone and refusals are due again.
    const FeedResult again = h.Feed(Wire({'a', Iac, Will, 24}));
    EXPECT_EQ(again.Data, "a");
    EXPECT_EQ(again.ToServer, Wire({Iac, Dont, 24}));
}

} // namespace
