// The Telnet codec on any bytes a server may send. One codec takes them in
// pieces of drawn sizes, another one byte at a time; both must agree in
// everything. The data handed on is never longer than what came, the answers
// never outgrow the requests they answer (plus the line settings, once), and
// the answers carry no data. Data re-encoded comes back as it was, and so
// does the whole input sent as data.
//
// The input is the received stream itself, so captures work as a corpus; the
// pieces are drawn from a generator seeded with the input's length.

#include "FuzzSupport.h"

#include "network/ComPortControl.h"
#include "network/TelnetCodec.h"
#include "network/TelnetData.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

// Nothing the codec keeps lives on the heap, so nothing it keeps can grow.
static_assert(std::is_trivially_destructible_v<TelnetCodec>, "the codec owns memory that could grow");

constexpr std::uint32_t Baud = 115200;
constexpr std::size_t LongestPiece = 4096;

struct Outcome {
    std::string Data;
    std::string ToServer;

    bool operator==(const Outcome&) const = default;
};

TelnetCodec Opened()
{
    TelnetCodec codec;
    std::string opening;
    codec.Open({Baud}, opening);
    return codec;
}

std::size_t LineSettingsBytes()
{
    ComPortControl control;
    control.Reset({Baud});
    std::string settings;
    control.SendLineSettings(settings);
    return settings.size();
}

// What a freshly opened codec hands on of wire, and the answers it gives.
Outcome Decoded(std::string_view wire)
{
    TelnetCodec codec = Opened();
    Outcome outcome;
    codec.Feed(wire, outcome.Data, outcome.ToServer);
    return outcome;
}

void RequireRoundTrip(std::string_view data)
{
    std::string wire;
    EncodeTelnetData(data, wire);
    const Outcome back = Decoded(wire);
    Require(back.Data == data && back.ToServer.empty(), "encoded data did not come back as it was");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const InputClock clock;
    const std::string_view received(reinterpret_cast<const char*>(bytes), size);
    static const std::size_t settingsBytes = LineSettingsBytes();

    std::minstd_rand draw(static_cast<std::uint32_t>(size));
    TelnetCodec pieces = Opened();
    TelnetCodec single = Opened();
    Outcome inPieces;
    Outcome oneByOne;
    std::size_t at = 0;
    while (at < received.size()) {
        const std::size_t length = std::uniform_int_distribution<std::size_t>(1, LongestPiece)(draw);
        const std::string_view piece = received.substr(at, length);
        at += piece.size();
        const std::size_t dataBefore = inPieces.Data.size();
        pieces.Feed(piece, inPieces.Data, inPieces.ToServer);
        for (const char byte : piece)
            single.Feed(std::string_view(&byte, 1), oneByOne.Data, oneByOne.ToServer);
        Require(inPieces.Data.size() - dataBefore <= piece.size(), "more data handed on than received");
        Require(inPieces.ToServer.size() <= at + settingsBytes, "more answers than requests");
        Require(inPieces.Data.size() == oneByOne.Data.size() && inPieces.ToServer.size() == oneByOne.ToServer.size(),
                "pieces and single bytes went apart");
    }
    Require(inPieces == oneByOne, "pieces and single bytes handed on or answered differently");
    Require(pieces.ComPort() == single.ComPort() && pieces.ComPortAgreed() == single.ComPortAgreed()
                && pieces.BinaryDeclined() == single.BinaryDeclined()
                && pieces.DroppedSubnegotiations() == single.DroppedSubnegotiations(),
            "pieces and single bytes left different states");

    const Outcome answersRead = Decoded(inPieces.ToServer);
    Require(answersRead.Data.empty(), "an answer carries data");
    RequireRoundTrip(inPieces.Data);
    RequireRoundTrip(received);
    return 0;
}
