#include "app/CommandLine.h"
#include "app/HeadlessReplay.h"
#include "app/PresetConnectAnswer.h"
#include "app/ProfileAnswers.h"
#include "app/ProfileStart.h"
#include "app/ReplayAnswer.h"
#include "app/SystemStart.h"
#include "app/WindowScale.h"
#include "capture/CaptureFile.h"
#include "capture/CaptureReader.h"
#include "capture/ReplayPort.h"
#include "serial/LocalSerialPort.h"
#include "serial/PortByAddress.h"
#include "serial/QtNetworkPort.h"
#include "serial/QtPortEnumerator.h"
#include "services/SafeFile.h"
#include "terminal/RememberedAnswers.h"
#include "ui/CloseOnSignals.h"
#include "ui/DisplayCheck.h"
#include "ui/QtPlatform.h"
#include "ui/QtUserDialogs.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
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

// The files the command line names, made by the rules of the menu's LOG and
// CAPTURE before anything else, so that one that cannot be made is told as a
// mistake on the command line is; a capture to replay is read through first.
struct StartFiles {
    SafeFile::OpenFile Log;
    CaptureFile::Files Capture;

    bool Make(const StartOptions& options)
    {
        if (!options.LogFile.empty()) {
            SafeFile::Opened log = SafeFile::CreateRegularForWriting(options.LogFile);
            if (!log.Failure.empty())
                return Refused("the log file cannot be created: " + options.LogFile + ": " + log.Failure);
            Log = std::move(log.File);
        }
        if (!options.CaptureFile.empty()) {
            CaptureFile::Created capture = CaptureFile::Create(options.CaptureFile);
            if (!capture.Failure.empty())
                return Refused("the capture cannot be created: " + capture.Failure);
            Capture = std::move(capture.Opened);
        }
        if (!options.ReplayFile.empty()) {
            CaptureReader replay;
            if (const std::string fault = replay.Open(options.ReplayFile); !fault.empty())
                return Refused("the capture cannot be replayed: " + fault);
        }
        return true;
    }

    static bool Refused(const std::string& why)
    {
        std::fprintf(stderr, "quillmoor: %s\n", why.c_str());
        return false;
    }
};

int RunWindow(int argc, char* argv[], const StartOptions& options, const ProfileBook& profiles,
              const std::string& profileFault)
{
    // First of all: a signal while the window starts closes it once it is there.
    CloseOnSignals closeOnSignals;
    ScaleEveryWindow(options.Scale);
    auto display = std::make_optional<DisplayCheck>();
    display->ExitUnlessFound();
    StartFiles files;
    if (!files.Make(options))
        return StartFailureStatus;
    QApplication application(argc, argv);
    display.reset();   // Qt holds its own connection now
    QApplication::setApplicationName(QStringLiteral("Quillmoor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quillmoor"));
    QtPlatform platform;
    const std::unique_ptr<SerialPort> localPort = MakeLocalSerialPort();
    QtNetworkPort networkPort;
    PortByAddress devicePort(*localPort, networkPort);
    // A replay's bytes come due on the window's timer, as a device's would arrive.
    QTimer replayTimer;
    replayTimer.setSingleShot(true);
    replayTimer.setTimerType(Qt::PreciseTimer);
    ReplayPort replayPort(platform, options.ReplayFile, options.Pace,
                          [&](std::uint32_t ms) { replayTimer.start(static_cast<int>(std::min<std::uint32_t>(ms, INT_MAX))); });
    QObject::connect(&replayTimer, &QTimer::timeout, [&] { replayPort.TimerFired(); });
    const bool replay = !options.ReplayFile.empty();
    SerialPort& port = replay ? static_cast<SerialPort&>(replayPort) : devicePort;
    QtPortEnumerator ports;
    RememberedAnswers remembered(RememberedAnswersFolder());
    QtUserDialogs realDialogs(nullptr, ports);
    realDialogs.OfferRemembered(remembered);
    ProfileAnswers profileDialogs(realDialogs, profiles, platform);
    PresetConnectAnswer dialogs(profileDialogs, options.ConnectAnswer);
    TForm1 form(platform, port, dialogs);
    form.PictureScale = options.Scale;
    platform.SetMessageParent(&form);
    realDialogs.SetParent(&form);
    Session& terminal = form.Terminal();
    terminal.UseOptions(options.Terminal);
    // A replay's answer is no port to offer another time.
    if (!replay)
        terminal.RememberAnswersIn(remembered);
    if (files.Log.IsOpen())
        terminal.StartLogging(std::move(files.Log));
    if (files.Capture.Data.IsOpen())
        terminal.StartCapture(std::move(files.Capture));
    if (options.Reconnect)
        terminal.EnableReconnect();
    closeOnSignals.Watch(form);
    form.show();
    // Before the start's connect: the message says why the profile's answer is not used.
    if (!profileFault.empty())
        form.Follow(Outcome::Failure(profileFault));
    if (options.Monitor)
        form.OpenLineMonitor();
    if (replay)
        QTimer::singleShot(0, &form, [&] { form.Follow(form.Terminal().Connect(ReplayAnswer(options.ReplayFile))); });
    if (!options.ConnectAnswer.empty()) {
        QTimer::singleShot(0, &form, [&] {
            // With --reconnect a port that is not there yet is waited for;
            // otherwise, or for settings that never open, the prompt has it.
            Outcome first = form.Terminal().ConnectOrWait(options.ConnectAnswer);
            if (!first.Ask)
                dialogs.Withdraw();
            form.Follow(std::move(first));
        });
    }
    return application.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    ReachStartingConsole();
    QtPortEnumerator ports;
    const QStringList arguments = ArgumentList(argc, argv);
    const std::string environmentAnswer = qgetenv(ConnectVariable).toStdString();
    CommandLine command = ReadCommandLine(arguments, environmentAnswer, ports);
    if (!command.OpenWindow)
        return Print(command);
    // A fault in the profiles is told, and the program starts as without them.
    const ProfileBook profiles = ReadProfileBook(SettingsFolder(), ports);
    std::string profileFault;
    command = WithProfile(std::move(command), arguments, environmentAnswer, ports, profiles, profileFault);
    if (profileFault.empty())
        profileFault = profiles.Fault;
    if (!profileFault.empty())
        std::fprintf(stderr, "%s\n", profileFault.c_str());
    if (!command.OpenWindow)
        return Print(command);
    const StartOptions& options = command.Options;
    if (!options.PictureFile.empty()) {
        StartFiles files;
        if (!files.Make(options))
            return StartFailureStatus;
        return RunHeadlessReplay(options, std::move(files.Log), std::move(files.Capture));
    }
    return RunWindow(argc, argv, options, profiles, profileFault);
}
