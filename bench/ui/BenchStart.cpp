/*
 * Splits a bench's command line into options and programs, and starts the X server it draws on, or
 * returns null with an exit status.
 */
#include "BenchStart.h"

#include <QStandardPaths>

#include <cstdio>

BenchArguments::BenchArguments(QStringList arguments, const QStringList& flags)
{
    while (!arguments.isEmpty() && arguments[0].startsWith(QStringLiteral("--"))) {
        const QString name = arguments.takeFirst().mid(2);
        // A flag, or an option with nothing after it, gets an empty value, which Number() turns
        // into 0, not into the default.
        Options[name] = flags.contains(name) || arguments.isEmpty() ? QString() : arguments.takeFirst();
    }
    Programs = arguments.isEmpty() ? QStringList{QStringLiteral(QUILLMOOR_BINARY)} : arguments;
}

int BenchArguments::Number(const QString& name, int otherwise) const
{
    const auto found = Options.find(name);
    return found == Options.end() ? otherwise : found->second.toInt();
}

std::unique_ptr<VirtualDisplay> BenchDisplay(const char* bench, int& exitStatus)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    // Stays 1 on success too, so it means something only beside a null result.
    exitStatus = xvfb.isEmpty() ? 0 : 1;
    if (xvfb.isEmpty()) {
        std::printf("%s: skipped, Xvfb is not installed\n", bench);
        return nullptr;
    }
    auto display = std::make_unique<VirtualDisplay>(xvfb);
    if (!display->Display().isEmpty())
        return display;
    std::printf("%s: Xvfb did not start\n", bench);
    return nullptr;
}
