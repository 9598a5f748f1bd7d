#pragma once

#include <QString>

#include <string>
#include <thread>

// An X display in front of a running one (on this machine) that keeps its
// clients at the door until opened: a client's connection is made but
// goes unanswered, as with a slow remote display, so that a test can act
// while a program waits for its display at start. Opened, it passes
// everything both ways. It listens on TCP on localhost.
class DisplayGate {
public:
    explicit DisplayGate(const QString& display);   // ":N", the server behind it
    ~DisplayGate();
    DisplayGate(const DisplayGate&) = delete;
    DisplayGate& operator=(const DisplayGate&) = delete;

    // DISPLAY for its clients; empty when no port was free.
    const QString& Display() const { return Name; }

    // Whether a client has connected and waits, within the limit.
    bool ClientWaits(int limitMs) const;

    // Lets every client through, those waiting and those to come.
    void Open();

private:
    void PassThrough();

    int Listener = -1;
    int StopRead = -1;
    int StopWrite = -1;
    std::string ServerSocket;
    std::thread Passing;
    QString Name;
};
