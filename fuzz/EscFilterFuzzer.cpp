// The escape decoder alone on a screen with its error list. Every input runs
// twice: from the home position, and from the pending-wrap column of the last
// row inside a scroll band, the corners that sequences most often get wrong.
// Beside the byte-by-byte decoder a second one takes the same input the way
// the pipeline does, in pieces, passing plain runs and whole sequences
// through its fast path; after every piece the two agree in everything.

#include "FuzzSupport.h"

#include "decoders/EscapeDecoder.h"
#include "soak/SessionComparison.h"
#include "soak/SessionInvariants.h"
#include "support/FakePlatform.h"
#include "support/PipelineFeeding.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace {

struct Decoding {
    FakePlatform Platform;
    TextScreen Screen;
    ErrorList Errors;
    EscapeDecoder Escape{Screen, Errors};
    std::string HandedOn;

    explicit Decoding(bool fromTheCorner)
    {
        if (fromTheCorner) {
            Screen.CursorCol = PendingWrapColumn;
            Screen.CursorRow = ScreenRows;
            Screen.ScrollTop = 3;
            Screen.ScrollBottom = 20;
        }
    }

    // As the pipeline feeds the decoder; what it hands on is kept, not drawn.
    void FeedPiece(std::string_view piece, std::string& out)
    {
        FeedLikeThePipeline(Escape, piece, out, [this](std::string_view handed) { HandedOn.append(handed); });
    }
};

// After a piece: a piece adds fewer list entries than it has bytes, and the
// bytes handed on before it were compared already.
void RequireSameDecoding(const Decoding& bytes, const Decoding& pieces, std::size_t pieceBytes,
                         std::size_t handedOnBefore)
{
    RequireNoFault(ScreenDifference(bytes.Screen, pieces.Screen));
    const auto& listed = bytes.Errors.Entries();
    const auto& listedByPieces = pieces.Errors.Entries();
    const std::size_t recent = std::min(listed.size(), pieceBytes);
    Require(listed.size() == listedByPieces.size()
                && std::equal(listed.end() - static_cast<std::ptrdiff_t>(recent), listed.end(),
                              listedByPieces.end() - static_cast<std::ptrdiff_t>(recent)),
            "the fast path lists other rejections");
    Require(bytes.HandedOn.size() == pieces.HandedOn.size()
                && std::string_view(bytes.HandedOn).substr(handedOnBefore)
                       == std::string_view(pieces.HandedOn).substr(handedOnBefore),
            "the fast path hands on other bytes");
    Require(bytes.Escape.EscActive == pieces.Escape.EscActive && bytes.Escape.EscBuffer == pieces.Escape.EscBuffer,
            "the fast path leaves another sequence open");
}

void Run(std::string_view input, bool fromTheCorner)
{
    Decoding bytes(fromTheCorner);
    Decoding pieces(fromTheCorner);
    std::string out;
    std::size_t plainUntil = 0;   // bytes before this are plain text, handed on one for one
    // Pieces of any length up to two pump slices, drawn from the input's
    // length, so that sequences are cut anywhere.
    std::minstd_rand random(static_cast<std::uint32_t>(input.size()) + 1);
    std::size_t pieceEnd = 1 + random() % 256;
    std::size_t pieceStart = 0;
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (i >= plainUntil)
            plainUntil = i + bytes.Escape.PassThroughLength(input.substr(i));
        const bool plain = i < plainUntil;
        bytes.Escape.EscFilter(static_cast<std::uint8_t>(input[i]), out);
        bytes.HandedOn += out;
        if (plain)
            Require(out.size() == 1 && out[0] == input[i] && !bytes.Escape.EscActive, "plain text not handed on as it is");
        RequireNoFault(HandedOnFault(input.substr(0, i + 1), out, 0));
        RequireNoFault(EscapeFault(bytes.Escape));
        Require(bytes.Errors.Entries().size() <= ErrorList::MaxEntries, "error list over its bound");
        Require(bytes.Screen.CursorCol >= 1 && bytes.Screen.CursorCol <= PendingWrapColumn, "cursor column off the grid");
        Require(bytes.Screen.CursorRow >= 1 && bytes.Screen.CursorRow <= ScreenRows, "cursor row off the grid");
        if (i + 1 == pieceEnd || i + 1 == input.size()) {
            const std::size_t handedOnBefore = pieces.HandedOn.size();
            pieces.FeedPiece(input.substr(pieceStart, i + 1 - pieceStart), out);
            RequireSameDecoding(bytes, pieces, i + 1 - pieceStart, handedOnBefore);
            pieceStart = i + 1;
            pieceEnd = pieceStart + 1 + random() % 256;
        }
    }
    RequireNoFault(ScreenFault(bytes.Screen));
    RequireNoFault(ErrorListFault(bytes.Errors));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const InputClock clock;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Run(input, false);
    Run(input, true);
    return 0;
}
