#include "app/CommandLine.h"
#include "app/PresetConnectAnswer.h"
#include "app/WindowScale.h"
#include "serial/PortByAddress.h"
#include "serial/QtNetworkPort.h"
#include "serial/QtPortEnumerator.h"
#include "serial/QtSerialPort.h"
#include "services/SafeFile.h"
#include "terminal/RememberedAnswers.h"
#include "ui/CloseOnSignals.h"
#include "ui/DisplayCheck.h"
#include "ui/QtPlatform.h"
#include "ui/QtUserDialogs.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

QStringList ArgumentList(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Help, the version, the port list and usage errors need no window.
int Print(const CommandLine& command)
{
    std::fputs(command.Output.c_str(), stdout);
    std::fputs(command.Error.c_str(), stderr);
    return command.ExitStatus;
}

constexpr int StartFailureStatus = 1;

int RunWindow(int argc, char* argv[], const StartOptions& options)
{
    // First of all: a signal while the window starts closes it once it is there.
    CloseOnSignals closeOnSignals;
    ScaleEveryWindow(options.Scale);
    auto display = std::make_optional<DisplayCheck>();
    display->ExitUnlessFound();
    // --log: by the rules of the menu's LOG, and before any window, so that a
    // file that cannot be created is told as a mistake on the command line is.
    SafeFile::Opened log;
    if (!options.LogFile.empty()) {
        log = SafeFile::CreateRegularForWriting(options.LogFile);
        if (!log.Failure.empty()) {
            std::fprintf(stderr, "quillmoor: the log file cannot be created: %s: %s\n", options.LogFile.c_str(),
                         log.Failure.c_str());
            return StartFailureStatus;
        }
    }
    QApplication application(argc, argv);
    display.reset();   // Qt holds its own connection now
    QApplication::setApplicationName(QStringLiteral("Quillmoor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quillmoor"));
    QtPlatform platform;
    QtSerialPort localPort;
    QtNetworkPort networkPort;
    PortByAddress port(localPort, networkPort);
    QtPortEnumerator ports;
    RememberedAnswers remembered(StateFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
    QtUserDialogs realDialogs(nullptr, ports);
    realDialogs.OfferRemembered(remembered);
    PresetConnectAnswer dialogs(realDialogs, options.ConnectAnswer);
    TForm1 form(platform, port, dialogs);
    platform.SetMessageParent(&form);
    realDialogs.SetParent(&form);
    Session& terminal = form.Terminal();
    terminal.UseOptions(options.Terminal);
    terminal.RememberAnswersIn(remembered);
    if (log.File.IsOpen())
        terminal.StartLogging(std::move(log.File));
    if (options.Reconnect)
        terminal.EnableReconnect();
    closeOnSignals.Watch(form);
    form.show();
    if (!options.ConnectAnswer.empty()) {
        QTimer::singleShot(0, &form, [&] {
            // With --reconnect a port that is not there yet is waited for;
            // otherwise, or for settings that never open, the prompt has it.
            if (form.Terminal().ConnectOrWait(options.ConnectAnswer))
                dialogs.Withdraw();
            else
                form.SpeedButton1Click();
        });
    }
    return application.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QtPortEnumerator ports;
    const CommandLine command = ReadCommandLine(ArgumentList(argc, argv), qgetenv(ConnectVariable).toStdString(), ports);
    if (!command.OpenWindow)
        return Print(command);
    return RunWindow(argc, argv, command.Options);
}
