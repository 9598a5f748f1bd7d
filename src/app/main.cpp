#include "serial/QtPortEnumerator.h"
#include "serial/QtSerialPort.h"
#include "ui/CloseOnSignals.h"
#include "ui/DisplayCheck.h"
#include "ui/QtPlatform.h"
#include "ui/QtUserDialogs.h"
#include "ui/TForm1.h"

#include <QApplication>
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
    std::optional<std::string> AskLogFile() override { return Dialogs.AskLogFile(); }
    std::optional<std::string> AskTextFile() override { return Dialogs.AskTextFile(); }
    std::optional<std::string> ClipboardText() override { return Dialogs.ClipboardText(); }

private:
    UserDialogs& Dialogs;
    std::string Answer;
    bool Answered;
};

} // namespace

int main(int argc, char* argv[])
{
    ExitUnlessDisplayFound();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmoor"));
    QtPlatform platform;
    QtSerialPort port;
    QtPortEnumerator ports;
    QtUserDialogs realDialogs(nullptr, ports);
    const QByteArray preset = qgetenv(ConnectVariable);
    PresetConnectAnswer dialogs(realDialogs, preset.toStdString());
    TForm1 form(platform, port, dialogs);
    platform.SetMessageParent(&form);
    realDialogs.SetParent(&form);
    form.show();
    const CloseOnSignals closeOnSignals(form);
    if (!preset.isEmpty())
        QTimer::singleShot(0, &form, &TForm1::SpeedButton1Click);
    return application.exec();
}
