#pragma once

#include "support/QtTestApplication.h"
#include "support/VirtualDisplay.h"

#include <QImage>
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

// Keys to a window: there is no window manager, so the pointer goes over it
// and the focus to it first.
bool PressKeys(const VirtualDisplay& display, const QString& window, const QStringList& keys);

// What a window shows now, through ImageMagick's import; null where it failed.
QImage WindowPicture(const VirtualDisplay& display, const QString& window);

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
