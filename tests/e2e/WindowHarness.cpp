/*
 * Sets the platform variable before constructing QApplication, which reads it only then.
 */
#include "WindowHarness.h"

WidgetsTestApplication::WidgetsTestApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App.emplace(Argc, Argv);
}
