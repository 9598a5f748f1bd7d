#include "PtyTerminal.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {

// Ticks in a row without progress after which the line is taken to have
// stalled. Each tick waits for the line, so this bounds a run, not paces it.
constexpr int StallTicks = 200;
constexpr std::size_t AnswerBite = 65536;

} // namespace

PtyTerminal::PtyTerminal() : Device(std::make_unique<PseudoTerminal>()) {}

bool PtyTerminal::Connect()
{
    if (const Outcome outcome = Terminal.Connect(Device->SlavePath() + std::string(":115200"));
        outcome.What == Outcome::Kind::Failure)
        Platform.ShowMessage(outcome.Text);
    return Terminal.Parts().Link.Connected();
}

void PtyTerminal::Tick()
{
    // The pump takes only what has arrived, and bytes take a moment through
    // the kernel either way. At most an interval, as a quiet tick used to wait.
    Device->WaitUntilEitherSideCanRead(std::chrono::milliseconds(Pump::PumpIntervalMs));
    QCoreApplication::processEvents();
    Platform.Advance(Pump::PumpIntervalMs);
    // As the window does once the tick has returned.
    if (const Outcome outcome = Terminal.Tick(); outcome.What == Outcome::Kind::Failure)
        Platform.ShowMessage(outcome.Text);
    Platform.Beeps.clear();
}

bool PtyTerminal::DeviceSends(std::string_view bytes, std::string& answers, const std::function<void()>& afterTick)
{
    for (int stalled = 0; !bytes.empty(); stalled = 0) {
        for (std::size_t sent = 0; sent == 0; ++stalled) {
            if (stalled == StallTicks || !Terminal.Parts().Link.Connected())
                return false;
            sent = Device->SendSome(bytes);
            bytes.remove_prefix(sent);
            Tick();
            answers += Device->ReadBite(AnswerBite);
            afterTick();
        }
    }
    // Until all of it has come through: bytes may still be on their way.
    for (int tick = 0; tick < StallTicks; ++tick) {
        Tick();
        answers += Device->ReadBite(AnswerBite);
        afterTick();
        if (!Device->WaitUntilTerminalCanRead(std::chrono::milliseconds(Pump::PumpIntervalMs)))
            break;
    }
    return Terminal.Parts().Link.Connected();
}

bool PtyTerminal::Replug()
{
    Device->Unplug();
    for (int tick = 0; tick < StallTicks && Terminal.Parts().Link.Connected(); ++tick)
        Tick();
    if (Terminal.Parts().Link.Connected())
        return false;
    Device = std::make_unique<PseudoTerminal>();
    return Connect();
}

std::size_t SoakSize(const char* name, std::size_t fallback)
{
    const char* text = std::getenv(name);
    return text == nullptr ? fallback : static_cast<std::size_t>(std::strtoull(text, nullptr, 10));
}
