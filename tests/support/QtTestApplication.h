#pragma once

#include <QCoreApplication>

// The application object for one test: QSerialPort's notifiers belong to
// the Qt event loop of the thread.
class QtTestApplication {
    static inline int Argc = 1;
    static inline char ProgramName[] = "quill_tests";
    static inline char* Argv[] = {ProgramName, nullptr};

public:
    QCoreApplication App{Argc, Argv};
};
