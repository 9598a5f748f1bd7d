/*
 * Checks that what a codec makes of its input does not depend on how the bytes are cut up. A
 * reference codec takes the received bytes in one call, then a fresh codec for each split takes
 * the same bytes in pieces, and its output and state are compared with the reference. Mismatches
 * are reported with EXPECT, so a bad split does not stop the later ones, and the caller gets the
 * reference to examine further.
 */
#include "CodecHarness.h"

#include <gtest/gtest.h>

namespace {

void ExpectSameCodecs(const FeedResult& expected, const CodecHarness& reference, const FeedResult& got,
                      const CodecHarness& harness, const std::string& how)
{
    EXPECT_EQ(got.Data, expected.Data) << how;
    EXPECT_EQ(got.ToServer, expected.ToServer) << how;
    EXPECT_TRUE(harness.Codec.ComPort() == reference.Codec.ComPort()) << how;
    EXPECT_EQ(harness.Codec.DroppedSubnegotiations(), reference.Codec.DroppedSubnegotiations()) << how;
    EXPECT_EQ(harness.Codec.ComPortAgreed(), reference.Codec.ComPortAgreed()) << how;
    EXPECT_EQ(harness.Codec.BinaryDeclined(), reference.Codec.BinaryDeclined()) << how;
    EXPECT_EQ(harness.Codec.Options().Declined(OptionSide::Client, Telnet::OptionComPort),
              reference.Codec.Options().Declined(OptionSide::Client, Telnet::OptionComPort))
        << how;
}

FeedResult FeedPieces(CodecHarness& harness, std::string_view received, std::size_t cut)
{
    FeedResult result;
    const auto take = [&](std::string_view piece) { harness.Codec.Feed(piece, result.Data, result.ToServer); };
    // A cut at 0 would only give an empty piece and then the whole, so the value is free to mean
    // one call per byte.
    if (cut == 0) {
        for (std::size_t i = 0; i < received.size(); ++i)
            take(received.substr(i, 1));
    } else {
        take(received.substr(0, cut));
        take(received.substr(cut));
    }
    return result;
}

} // namespace

FedCodec FeedEverySplit(std::string_view received, std::string_view before)
{
    FedCodec whole;
    whole.Harness.Feed(before);
    whole.Result = whole.Harness.Feed(received);
    // Cut 0 stands for byte by byte; a cut at the end is the whole again.
    for (std::size_t cut = 0; cut < received.size(); ++cut) {
        CodecHarness split;
        split.Feed(before);
        const FeedResult got = FeedPieces(split, received, cut);
        ExpectSameCodecs(whole.Result, whole.Harness, got, split,
                         cut == 0 ? std::string("byte by byte") : "cut after " + std::to_string(cut) + " bytes");
    }
    return whole;
}
