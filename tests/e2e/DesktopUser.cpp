/*
 * Runs xdotool under the test's display and turns what it prints into window ids and captions;
 * apart from the polling in WaitFor, every helper goes through Xdotool.
 */
#include "DesktopUser.h"

#include "ProgramProcess.h"

#include <QDeadlineTimer>
#include <QTest>

bool Xdotool(const VirtualDisplay& display, const QStringList& arguments, QString* output)
{
    const auto printed = display.Run(QStringLiteral("xdotool"), arguments);
    // On failure output keeps its old value; trimming drops the final newline, so a single id
    // compares equal to another.
    if (printed && output != nullptr)
        *output = QString::fromUtf8(*printed).trimmed();
    return printed.has_value();
}

bool WaitFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(ProgramProcess::WaitLimitMs);
    while (!deadline.hasExpired()) {
        if (condition())
            return true;
        QTest::qWait(20);
    }
    // One last look, as the condition may have come true during the final wait.
    return condition();
}

QString ProgramWindow(const VirtualDisplay& display)
{
    QString windows;
    if (!Xdotool(display, {"search", "--sync", "--name", "build: 17-August"}, &windows))
        return {};
    return windows.section(QLatin1Char('\n'), 0, 0);
}

QString ShownWindowNamed(const VirtualDisplay& display, const char* pattern)
{
    QString windows;
    // The result can be dropped: after a timeout windows is empty, and so is its first line.
    WaitFor([&] { return Xdotool(display, {"search", "--onlyvisible", "--name", pattern}, &windows) && !windows.isEmpty(); });
    return windows.section(QLatin1Char('\n'), 0, 0);
}

bool KeysTo(const VirtualDisplay& display, const QString& window, const QStringList& keys)
{
    // Stops at the first failure, so no key is sent unless the focus call succeeded.
    return Xdotool(display, {"mousemove", "--window", window, "200", "150"}) && Xdotool(display, {"windowfocus", window})
        && Xdotool(display, QStringList{"key"} + keys);
}

QString WindowName(const VirtualDisplay& display, const QString& window)
{
    QString name;
    Xdotool(display, {"getwindowname", window}, &name);
    return name;
}
