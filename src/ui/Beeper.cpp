/*
 * Computes a sine tone in memory and lets the audio output pull it from a buffer while the event
 * loop goes on. One busy flag admits a single tone at a time, and a finish, brought by the sink's
 * state or by a timer, clears it. Each finish carries its tone's number, so one left over from an
 * earlier tone cannot cut off a later one.
 */
#include "ui/Beeper.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr int SampleRate = 44100;
constexpr double Volume = 0.3;
// Long tones would hold the beeper for nothing: BEL asks for a quarter second.
constexpr int MaxToneMs = 2000;

QByteArray SineSamples(int hz, int ms)
{
    // A quarter second, 250 ms, gives 11025 samples. The cap on the length, applied before the
    // call, keeps the product within int.
    const int count = SampleRate * ms / 1000;
    QByteArray bytes(count * static_cast<int>(sizeof(std::int16_t)), Qt::Uninitialized);
    auto* samples = reinterpret_cast<std::int16_t*>(bytes.data());
    for (int i = 0; i < count; ++i) {
        const double phase = 2.0 * std::numbers::pi * hz * i / SampleRate;
        samples[i] = static_cast<std::int16_t>(Volume * 32767.0 * std::sin(phase));
    }
    return bytes;
}

} // namespace

struct Beeper::Output {
    std::unique_ptr<QAudioSink> Sink;
    std::unique_ptr<QBuffer> Samples;
};

Beeper::Beeper(QObject* parent) : QObject(parent), Sound(std::make_unique<Output>()) {}

Beeper::~Beeper()
{
    // The sink reads from the buffer, which is the later member and so destroyed first; playback
    // has to stop before that.
    if (Sound->Sink)
        Sound->Sink->stop();
}

void Beeper::Beep(int hz, int ms)
{
    if (Busy || ms <= 0)
        return;
    Busy = true;
    const int tone = ++Tone;
    const auto finish = [this, tone] { Finish(tone); };
    ms = std::min(ms, MaxToneMs);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(SampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (device.isNull() || !device.isFormatSupported(format) || hz <= 0) {
        QApplication::beep();
        QTimer::singleShot(ms, this, finish);
        return;
    }
    auto& [sink, samples] = *Sound;
    // The previous sink was stopped in Finish, so its buffer can be replaced here.
    samples = std::make_unique<QBuffer>();
    samples->setData(SineSamples(hz, ms));
    samples->open(QIODevice::ReadOnly);
    sink = std::make_unique<QAudioSink>(device, format);
    connect(sink.get(), &QAudioSink::stateChanged, this, [this, finish](QAudio::State state) {
        // The finish waits for the event loop, so the sink is not stopped from within its own
        // signal.
        if (state == QAudio::IdleState || state == QAudio::StoppedState)
            QTimer::singleShot(0, this, finish);
    });
    sink->start(samples.get());
    // The tone's own length bounds the wait, should the device never report idle.
    QTimer::singleShot(ms + 500, this, finish);
}

void Beeper::Finish(int tone)
{
    if (!Busy || tone != Tone)
        return;
    Busy = false;
    if (Sound->Sink) {
        // Disconnected first, or stopping would report a state change and schedule another finish.
        Sound->Sink->disconnect(this);
        Sound->Sink->stop();
    }
}
