/*
 * Turns the letter of a parsed command into one call on the overlay with its arguments in order,
 * or, for the size query, into one answer.
 */
#include "decoders/GraphicsDispatch.h"

#include <string>

namespace {

void AnswerSizeQuery(const GraphicsTarget& target, AnswerSink& answers)
{
    answers.Answer(std::to_string(target.GraphicsWidth()) + ", " + std::to_string(target.GraphicsHeight()) + "\r");
}

// Keeps the value modulo 256 instead of clamping it: 256 gives 0 and -1 gives 255.
std::uint8_t LowByte(std::int32_t value) { return static_cast<std::uint8_t>(value); }

} // namespace

void RunGraphicsCommand(const GraphicsCommand& command, GraphicsTarget& target, AnswerSink& answers)
{
    const auto& a = command.Args;
    // A letter with no case here, such as the 0 of a default-made command, has no effect.
    switch (command.Letter) {
    case 'C':
        target.GfxClear(a[0], a[1], a[2], a[3]);
        break;
    case 'I':
        // The fourth number goes on at full width.
        target.GfxInk(LowByte(a[0]), LowByte(a[1]), LowByte(a[2]), a[3]);
        break;
    case 'L':
        target.GfxLine(a[0], a[1], a[2], a[3]);
        break;
    case 'P':
        target.GfxPlot(a[0], a[1]);
        break;
    case 'A':
        // Whole degrees, as single-precision reals.
        target.GfxArc(a[0], a[1], a[2], a[3], static_cast<float>(a[4]), static_cast<float>(a[5]));
        break;
    case 'F':
        target.GfxFill(a[0], a[1]);
        break;
    case 'M':
        target.GfxMoveTo(a[0], a[1]);
        break;
    case 'D':
        target.GfxDrawTo(a[0], a[1]);
        break;
    case 'S':
        target.GfxScroll(a[0], a[1], a[2], a[3], a[4], a[5]);
        break;
    case '?':
        AnswerSizeQuery(target, answers);
        break;
    }
}
