// The graphics command decoder alone, over the recording overlay: every
// command it accepts is recorded instead of drawn, and size replies are kept.

#include "FuzzSupport.h"

#include "decoders/GraphicsDecoder.h"
#include "soak/SessionInvariants.h"
#include "support/RecordingGraphics.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Each reply is copied into a string, because the view passed in owns no bytes and the replies are
// compared only after the whole input.
struct Replies final : AnswerSink {
    std::vector<std::string> Sent;
    void Answer(std::string_view reply) override { Sent.emplace_back(reply); }
};

} // namespace

// Feeds the input one byte at a time and checks the rules after each, so a failure shows at the
// byte that caused it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const InputClock clock;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    RecordingGraphics overlay;
    ErrorList errors;
    Replies replies;
    GraphicsDecoder graphics(overlay, errors, replies);

    std::string out;
    std::size_t plainUntil = 0;
    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < input.size(); ++i) {
        // A length of 5 at i = 10 marks bytes 10 to 14 as plain, and the decoder is asked again at
        // 15. A length of 0 leaves this byte unmarked.
        if (i >= plainUntil)
            plainUntil = i + graphics.PassThroughLength(input.substr(i));
        const bool plain = i < plainUntil;
        graphics.DleFilter(static_cast<std::uint8_t>(input[i]), out);
        // Counted before the checks below, so that a command carried out on this very CR is
        // already allowed for. Two CRs permit at most two recorded calls and replies together.
        lineEnds += input[i] == '\r';
        if (plain)
            Require(out.size() == 1 && out[0] == input[i] && !graphics.DleActive, "plain text not handed on as it is");
        RequireNoFault(HandedOnFault(input.substr(0, i + 1), out, 1));
        RequireNoFault(GraphicsFault(graphics));
        Require(errors.Entries().size() <= ErrorList::MaxEntries, "error list over its bound");
        Require(overlay.Calls.size() + replies.Sent.size() <= lineEnds, "more commands carried out than lines ended");
    }
    for (const std::string& reply : replies.Sent)
        Require(reply == "640, 288\r", "size reply is not the overlay's size");
    RequireNoFault(ErrorListFault(errors));
    return 0;
}
