#include "serial/QtPortEnumerator.h"
#include "serial/QtSerialPort.h"
#include "ui/QtPlatform.h"
#include "ui/QtUserDialogs.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <utility>

namespace {

// QUILLMOOR_CONNECT="<port>:<baud>" answers the first connect prompt, so that
// a demo or a launcher starts connected. A port that fails to open shows the
// usual message and then the real prompt, holding that answer.
constexpr const char* ConnectVariable = "QUILLMOOR_CONNECT";

class PresetConnectAnswer final : public UserDialogs {
public:
    // An empty answer presets nothing: every prompt is the real one.
    PresetConnectAnswer(UserDialogs& dialogs, std::string answer)
        : Dialogs(dialogs), Answer(std::move(answer)), Answered(Answer.empty())
    {
    }

    std::optional<std::string> AskPortSpec(const std::string& current) override
    {
        if (Answered)
            return Dialogs.AskPortSpec(current);
        Answered = true;
        return Answer;
    }
    // The answer went elsewhere: every prompt is the real one.
    void Withdraw() { Answered = true; }

    std::optional<std::string> AskLogFile() override { return Dialogs.AskLogFile(); }
    std::optional<std::string> AskTextFile() override { return Dialogs.AskTextFile(); }
    std::optional<std::string> ClipboardText() override { return Dialogs.ClipboardText(); }

private:
    UserDialogs& Dialogs;
    std::string Answer;
    bool Answered;
};

struct CommandLine {
    bool Reconnect = false;
    std::string Answer;   // "<port>:<baud>" to connect at start; empty: none
};

// quillmoor [--reconnect] [PORT:BAUD]; the answer given here goes before
// QUILLMOOR_CONNECT's.
CommandLine ReadCommandLine(const QApplication& application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A serial-line terminal for small computers and microcontrollers."));
    parser.addHelpOption();
    const QCommandLineOption reconnect(
        QStringLiteral("reconnect"),
        QStringLiteral("When the port fails (a board resets or is flashed), say so on the status line instead of "
                       "in a message, wait for the port to come back and open it again. At start, wait for a "
                       "PORT that is not there yet."));
    parser.addOption(reconnect);
    parser.addPositionalArgument(QStringLiteral("PORT:BAUD"),
                                 QStringLiteral("Connect at start, as if answered to CONNECT, e.g. ttyACM0:115200."),
                                 QStringLiteral("[PORT:BAUD]"));
    parser.process(application);
    const QStringList answers = parser.positionalArguments();
    if (answers.size() > 1)
        parser.showHelp(1);
    CommandLine commandLine;
    commandLine.Reconnect = parser.isSet(reconnect);
    commandLine.Answer = answers.isEmpty() ? qgetenv(ConnectVariable).toStdString()
                                           : answers.front().toLocal8Bit().toStdString();
    return commandLine;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmoor"));
    const CommandLine commandLine = ReadCommandLine(application);
    QtPlatform platform;
    QtSerialPort port;
    QtPortEnumerator ports;
    QtUserDialogs realDialogs(nullptr, ports);
    PresetConnectAnswer dialogs(realDialogs, commandLine.Answer);
    TForm1 form(platform, port, dialogs);
    platform.SetMessageParent(&form);
    realDialogs.SetParent(&form);
    if (commandLine.Reconnect)
        form.Terminal().Reconnect.Enable();
    form.show();
    if (!commandLine.Answer.empty()) {
        QTimer::singleShot(0, &form, [&] {
            if (form.Terminal().ConnectOrWait(commandLine.Answer))
                dialogs.Withdraw();
            else
                form.SpeedButton1Click();
        });
    }
    return application.exec();
}
