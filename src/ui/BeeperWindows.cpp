#include "ui/Beeper.h"

#include <QTimer>

#include <windows.h>

#include <algorithm>
#include <thread>

// Windows has the beeper itself: Beep sounds the tone and returns when it
// ends, so it sounds on a thread of its own and the window goes on. There is
// no audio output to play to.

struct Beeper::Output {};

namespace {

// Long tones would hold the beeper for nothing: BEL asks for a quarter second.
constexpr int MaxToneMs = 2000;

} // namespace

Beeper::Beeper(QObject* parent) : QObject(parent) {}

Beeper::~Beeper() = default;

void Beeper::Beep(int hz, int ms)
{
    if (Busy || ms <= 0)
        return;
    Busy = true;
    const int tone = ++Tone;
    ms = std::min(ms, MaxToneMs);
    // Beep takes 37 to 32767 Hz; outside, the usual notification sound.
    if (hz >= 37 && hz <= 32767)
        std::thread([hz, ms] { ::Beep(static_cast<DWORD>(hz), static_cast<DWORD>(ms)); }).detach();
    else
        ::MessageBeep(MB_OK);
    QTimer::singleShot(ms, this, [this, tone] { Finish(tone); });
}

void Beeper::Finish(int tone)
{
    if (tone == Tone)
        Busy = false;
}
