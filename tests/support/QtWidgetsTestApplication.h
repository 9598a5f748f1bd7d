#pragma once

#include <QApplication>

// The widgets application object for one test.
class QtWidgetsTestApplication {
    static inline int Argc = 1;
    static inline char ProgramName[] = "quill_ui_tests";
    static inline char* Argv[] = {ProgramName, nullptr};

public:
    QApplication App{Argc, Argv};
};
