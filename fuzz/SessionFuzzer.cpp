// The whole inbound path on two sessions given the same bytes: one receives
// them through the fake port and the pump, which feeds the pipeline in runs;
// the other feeds them one at a time through InboundPipeline::FeedByte and
// then ticks, both reading LF and UTF-8 as the same options say. Between
// deliveries, keys, pastes, clock steps, disconnects and failed reads and
// writes act on both alike. Each stays within its bounds
// after every step, and the two agree in everything.
//
// The input is the received stream itself, so captured output works as a
// corpus; how it is cut up and what comes between the pieces is drawn from a
// generator seeded with the input's length.
//
// An input may hold any number of drawing commands, each bounded by the
// layer's size, so its cost grows with its length. What must stay bounded is
// the cost of one step: pieces are at most one pump slice long, and the time
// limit applies to each step.

#include "FuzzSupport.h"

#include "screen/PixelBitmap.h"
#include "screen/TextRenderer.h"
#include "soak/SessionComparison.h"
#include "soak/SessionInvariants.h"
#include "support/SessionHarness.h"
#include "terminal/StatusLine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t LongestKeySequence = 5;   // ESC "[34~"
constexpr std::size_t LongestPiece = Pump::ReceiveSliceBytes;

class Fuzzing {
public:
    Fuzzing(std::string_view input, SessionHarness& runs, SessionHarness& bytes)
        : Input(input), Random(static_cast<std::uint32_t>(input.size())), Runs(runs), Bytes(bytes)
    {
        // Rendering at the end draws only the rows the input touched.
        Runs.Terminal.Drawing().Screen.TakeDirtyRows();
        if (Random() % 4 == 0)
            Runs.CarryOut(Runs.Terminal.StartLogging(ScratchLogPath()));   // logging takes the interpreter's byte path
        TerminalOptions options;
        const unsigned mode = Random() % 4;
        options.Inbound = {(mode & 1) != 0, (mode & 2) != 0};
        options.Enter = static_cast<EnterSends>(Random() % 3);   // what keys typed while closed echo
        Both([&options](SessionHarness& h) { h.Terminal.UseOptions(options); });
    }

    void Run()
    {
        // Steps that deliver nothing are bounded, so every input ends.
        for (std::size_t idleSteps = 0; Position < Input.size();) {
            const InputClock clock("step");
            const unsigned step = Random() % 16;
            if (step < 9 || idleSteps >= 4 * Input.size() + 16) {
                Deliver(NextPiece());
            } else {
                Other(step);
                ++idleSteps;
            }
            Check();
        }
        Finish();
    }

private:
    std::string_view NextPiece()
    {
        const std::size_t length = 1 + Random() % LongestPiece;
        const std::string_view piece = Input.substr(Position, length);
        Position += piece.size();
        return piece;
    }

    int KeyCode()
    {
        // Half from the range the tables know, half anything at all.
        return Random() % 2 == 0 ? static_cast<int>(Random() % 130) : static_cast<int>(Random());
    }

    template <typename Action>
    void Both(Action action)
    {
        action(Runs);
        action(Bytes);
    }

    void Tick()
    {
        Both([](SessionHarness& h) { h.Tick(); });
        Require(Runs.Port.Incoming.empty(), "a tick left received bytes unread on a still clock");
        RequireNoFault(TxBufferFaultAfterTick(Runs.Terminal));
        Allowance = Runs.Terminal.Parts().Out.Queued().size();
    }

    void Deliver(std::string_view piece)
    {
        if (!Runs.Terminal.Parts().Link.Connected()) {
            // What the user types while the line is closed is shown locally.
            for (char ch : piece)
                Both([ch](SessionHarness& h) { h.Terminal.KeyPress(static_cast<std::uint8_t>(ch)); });
            Allowance += piece.size();
            return;
        }
        Runs.Port.Incoming.emplace_back(piece);
        Bytes.Terminal.FeedEachByte(piece);
        Tick();
    }

    void Other(unsigned step)
    {
        switch (step) {
        case 9: {
            const std::uint32_t ms = Random() % 8 == 0 ? static_cast<std::uint32_t>(Random()) : Random() % 100;
            Both([ms](SessionHarness& h) { h.Platform.Advance(ms); });
            Tick();
            break;
        }
        case 10: {
            const int key = KeyCode();
            Both([key](SessionHarness& h) { h.Terminal.KeyDown(key); });
            Allowance += LongestKeySequence;
            break;
        }
        case 11: {
            const int key = KeyCode();
            const int modifiers = Random() % 2 == 0 ? static_cast<int>(Random() % 8) : static_cast<int>(Random());
            Both([key, modifiers](SessionHarness& h) { h.Terminal.KeyUp(key, modifiers); });
            Allowance += LongestKeySequence;
            break;
        }
        case 12: {
            const std::string_view text = NextPiece();
            Both([text](SessionHarness& h) { h.Terminal.PasteClipboardText(text); });
            break;
        }
        case 13:
            Both([](SessionHarness& h) { h.Terminal.CancelPaste(); });
            break;
        case 14:
            Both([](SessionHarness& h) {
                if (h.Terminal.Parts().Link.Connected())
                    h.Terminal.Disconnect();
                else
                    h.Connect();
            });
            break;
        default: {
            const PortStep failing = Random() % 2 == 0 ? PortStep::Read : PortStep::Write;
            Both([failing](SessionHarness& h) { h.Port.Failures[failing] = PortStatus::Failure(5, "Input/output error"); });
            Tick();
            Both([](SessionHarness& h) { h.Port.Failures.clear(); });
            break;
        }
        }
    }

    void Check()
    {
        RequireNoFault(SessionStateFault(Runs.Terminal));
        RequireNoFault(SessionStateFault(Bytes.Terminal));
        Require(Runs.Terminal.Parts().Out.Queued().size() <= Allowance, "the transmit buffer grew more than the keys explain");
        RequireNoFault(SessionDifference(Runs, Bytes, false));
    }

    void Finish()
    {
        RequireNoFault(SessionFault(Runs.Terminal));
        RequireNoFault(SessionDifference(Runs, Bytes, true));
        static PixelBitmap text(TextBitmapWidth, TextBitmapHeight);
        RenderTextScreen(Runs.Terminal.Drawing().Screen, text);
        const StatusLine status = ReadStatusLine(Runs.Terminal.State());
        Require(status.CursorOnGrid == (Runs.Terminal.Parts().Screen.CursorCol <= ScreenColumns),
                "the cursor label would leave the grid");
    }

    std::string_view Input;
    std::size_t Position = 0;
    std::mt19937 Random;
    SessionHarness& Runs;
    SessionHarness& Bytes;
    std::size_t Allowance = 0;   // how long the transmit buffer may be now
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto runs = std::make_unique<SessionHarness>();
    const auto bytes = std::make_unique<SessionHarness>();
    Fuzzing(std::string_view(reinterpret_cast<const char*>(data), size), *runs, *bytes).Run();
    return 0;
}
