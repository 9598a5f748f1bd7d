#pragma once

#include "support/QtTestApplication.h"
#include "support/VirtualDisplay.h"

#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The user at an X server of the test's own, through xdotool.

// xdotool under the display; true when it ran and succeeded.
bool Xdotool(const VirtualDisplay& display, const QStringList& arguments, QString* output = nullptr);

// Waits for condition, at most ProgramProcess::WaitLimitMs.
bool WaitFor(const std::function<bool()>& condition);

// The program's window, once it is mapped: its id, or empty.
QString ProgramWindow(const VirtualDisplay& display);

// The caption of a window, or empty.
QString WindowName(const VirtualDisplay& display, const QString& window);

// The first shown window whose name matches pattern, once it shows: its id,
// or empty.
QString ShownWindowNamed(const VirtualDisplay& display, const char* pattern);

// Keys typed into a window. There is no window manager: the pointer goes
// over the window and the focus to it.
bool KeysTo(const VirtualDisplay& display, const QString& window, const QStringList& keys);

// An Xvfb of the test's own, where xdotool can be the user; the test is
// skipped where either is missing.
template <typename Base = testing::Test>
class OnDesktop : public Base {
protected:
    void SetUp() override
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/install-deps installs both)";
        Desktop = std::make_unique<VirtualDisplay>(xvfb);
        ASSERT_FALSE(Desktop->Display().isEmpty()) << "Xvfb did not start";
    }

    QtTestApplication App;
    std::unique_ptr<VirtualDisplay> Desktop;
};
