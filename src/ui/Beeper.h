#pragma once

#include <QObject>

#include <memory>

// Plays a sine tone on the default audio output without waiting for it.
// While a tone sounds, further requests are absorbed, so a burst of BELs
// costs one tone and never holds up the window. Without an audio device the
// desktop bell rings instead, once per tone length.
class Beeper : public QObject {
    Q_OBJECT
public:
    explicit Beeper(QObject* parent = nullptr);
    ~Beeper() override;

    void Beep(int hz, int ms);
    bool Sounding() const { return Busy; }

private:
    void Finish(int tone);

    // How the system sounds a tone: an audio output and its samples
    // (Beeper.cpp); Windows has a beeper of its own and needs none
    // (BeeperWindows.cpp).
    struct Output;
    std::unique_ptr<Output> Sound;
    bool Busy = false;
    int Tone = 0;   // which request a pending finish belongs to
};
