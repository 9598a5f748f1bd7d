#pragma once

#include "services/PlatformServices.h"
#include "ui/Beeper.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

// The machine's services for the running program: a millisecond tick, a
// beeper that does not block, and modal messages over the main window.
class QtPlatform : public PlatformServices {
public:
    QtPlatform();

    std::uint32_t GetTickCount() override;
    void Beep(int hz, int ms) override;
    void ShowMessage(const std::string& text) override;
    void Sleep(int ms) override;

    void SetMessageParent(QWidget* parent) { MessageParent = parent; }

private:
    QElapsedTimer Clock;
    Beeper Tone;
    QPointer<QWidget> MessageParent;
};
