#include "ui/QtUserDialogs.h"

#include "ui/ConnectPrompt.h"
#include "ui/HexSendPrompt.h"
#include "ui/SettingsPrompt.h"

#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// What a dialog offers: the filters, which match whatever the case of the
// extension on every platform (the dialog shows only their names), and the
// suffix a name typed without one gets.
struct FileKind {
    QStringList Filters;
    QString Suffix;
};

const QString AllFiles = QStringLiteral("All Files (*)");
const FileKind TextFiles{
    {QStringLiteral("Text Files (*.[Tt][Xx][Tt])"), QStringLiteral("Basic Files (*.[Bb][Aa][Ss])"), AllFiles},
    QStringLiteral("TXT")};
const FileKind Captures{{AllFiles}, {}};
const FileKind Pictures{{QStringLiteral("PNG Images (*.[Pp][Nn][Gg])"), AllFiles}, QStringLiteral("png")};

// suggestedName: a name to save under, or empty.
std::optional<std::string> RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, QString& folder,
                                         const FileKind& kind, const QString& suggestedName = {})
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDirectory(folder);
    dialog.setNameFilters(kind.Filters);
    dialog.setDefaultSuffix(kind.Suffix);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!suggestedName.isEmpty())
        dialog.selectFile(suggestedName);   // the dialog selects it, so typing replaces it
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().front();
    folder = QFileInfo(chosen).absolutePath();
    return chosen.toStdString();
}

} // namespace

QString SuggestedLogName(const QDateTime& now)
{
    return now.toString(QStringLiteral("'quillmoor-'yyyy-MM-dd-HHmm'.log'"));
}

QString SuggestedCaptureName(const QDateTime& now)
{
    return now.toString(QStringLiteral("'quillmoor-'yyyy-MM-dd-HHmmss'.cap'"));
}

QString SuggestedPictureName(const QDateTime& now)
{
    return now.toString(QStringLiteral("'quillmoor-'yyyy-MM-dd-HHmmss'.png'"));
}

QString SuggestedMonitorName(const QDateTime& now)
{
    return now.toString(QStringLiteral("'quillmoor-'yyyy-MM-dd-HHmmss'-monitor.txt'"));
}

std::optional<AnswerWithOptions> QtUserDialogs::AskConnectAnswer(const std::string& current)
{
    // The ports and the remembered answers are read each time the prompt
    // opens, so a board plugged in meanwhile shows, and so does an answer
    // another window connected with. The ports take the settings of the
    // newest answer a port opened with, never those of the answer held,
    // which may be one that failed.
    std::vector<AnswerWithOptions> remembered;
    if (Remembered) {
        Remembered->Load();
        remembered = Remembered->NewestWithOptions();
    }
    const std::vector<PortChoice> detected =
        PortChoices(Ports.AvailablePorts(), remembered.empty() ? std::string() : remembered.front().Answer);
    const std::vector<PortChoice> choices = RememberedFirst(remembered, detected);
    // The answer names a file: its bytes are the file name's, as for the command line's.
    ConnectPrompt prompt(QFile::decodeName(QByteArray::fromStdString(current)), choices, Parent);
    if (prompt.exec() != QDialog::Accepted)
        return std::nullopt;
    return AnswerWithOptions{QFile::encodeName(prompt.Answer()).toStdString(), prompt.Options()};
}

std::optional<std::string> QtUserDialogs::AskLogFile()
{
    return RunFileDialog(Parent, QFileDialog::AcceptSave, LastFolder, TextFiles,
                         SuggestedLogName(QDateTime::currentDateTime()));
}

std::optional<std::string> QtUserDialogs::AskCaptureFile()
{
    return RunFileDialog(Parent, QFileDialog::AcceptSave, LastFolder, Captures,
                         SuggestedCaptureName(QDateTime::currentDateTime()));
}

std::optional<std::string> QtUserDialogs::AskPictureFile()
{
    return RunFileDialog(Parent, QFileDialog::AcceptSave, LastFolder, Pictures,
                         SuggestedPictureName(QDateTime::currentDateTime()));
}

std::optional<std::string> QtUserDialogs::AskMonitorFile()
{
    return RunFileDialog(Parent, QFileDialog::AcceptSave, LastFolder, TextFiles,
                         SuggestedMonitorName(QDateTime::currentDateTime()));
}

std::optional<std::string> QtUserDialogs::AskHexSend()
{
    HexSendPrompt prompt(LastHexSend, Parent);
    if (prompt.exec() != QDialog::Accepted)
        return std::nullopt;
    LastHexSend = prompt.Text();
    return LastHexSend.toStdString();
}

std::optional<LineChoice> QtUserDialogs::AskLineSettings(const LineChoice& current)
{
    SettingsPrompt prompt(current, Parent);
    if (prompt.exec() != QDialog::Accepted)
        return std::nullopt;
    return prompt.Choice();
}

std::optional<std::string> QtUserDialogs::AskTextFile()
{
    return RunFileDialog(Parent, QFileDialog::AcceptOpen, LastFolder, TextFiles);
}

std::optional<std::string> QtUserDialogs::ClipboardText()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return std::nullopt;
    return text.toStdString();
}
