#pragma once

#include <QProcess>
#include <QString>

// An X server of our own (Xvfb, 1600 x 900) on a display nobody uses, for as
// long as this lives. Display() is empty when it did not start.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const QString& xvfb);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const QString& Display() const { return Name; }

private:
    void Stop();

    QProcess Server;
    QString Name;
};
