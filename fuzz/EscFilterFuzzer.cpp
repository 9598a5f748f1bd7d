// The escape decoder alone on a screen with its error list. Every input runs
// twice: from the home position, and from the pending-wrap column of the last
// row inside a scroll band, the corners that sequences most often get wrong.

#include "FuzzSupport.h"

#include "decoders/EscapeDecoder.h"
#include "soak/SessionInvariants.h"
#include "support/FakePlatform.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Run(std::string_view input, bool fromTheCorner)
{
    FakePlatform platform;
    TextScreen screen(platform);
    ErrorList errors;
    EscapeDecoder escape(screen, errors);
    if (fromTheCorner) {
        screen.CursorCol = PendingWrapColumn;
        screen.CursorRow = ScreenRows;
        screen.ScrollTop = 3;
        screen.ScrollBottom = 20;
    }
    std::string out;
    std::size_t plainUntil = 0;   // bytes before this are plain text, handed on one for one
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (i >= plainUntil)
            plainUntil = i + escape.PassThroughLength(input.substr(i));
        const bool plain = i < plainUntil;
        escape.EscFilter(static_cast<std::uint8_t>(input[i]), out);
        if (plain)
            Require(out.size() == 1 && out[0] == input[i] && !escape.EscActive, "plain text not handed on as it is");
        RequireNoFault(HandedOnFault(input.substr(0, i + 1), out, 0));
        RequireNoFault(EscapeFault(escape));
        Require(errors.Entries().size() <= ErrorList::MaxEntries, "error list over its bound");
        Require(screen.CursorCol >= 1 && screen.CursorCol <= PendingWrapColumn, "cursor column off the grid");
        Require(screen.CursorRow >= 1 && screen.CursorRow <= ScreenRows, "cursor row off the grid");
    }
    RequireNoFault(ScreenFault(screen));
    RequireNoFault(ErrorListFault(errors));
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
