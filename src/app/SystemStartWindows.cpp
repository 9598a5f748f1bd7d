#include "app/SystemStart.h"

#include <QFile>
#include <QStandardPaths>

#include <windows.h>

#include <cstdio>

namespace {

// Whether a standard handle leads somewhere: a file or a pipe the caller set up.
bool Leads(DWORD standardHandle)
{
    const HANDLE handle = ::GetStdHandle(standardHandle);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

void ReachStartingConsole()
{
    // A windowed program gets no console: --help, --version, --list and the
    // usage errors would go nowhere from a Command Prompt. Output redirected
    // to a file or a pipe stays where it goes.
    if (Leads(STD_OUTPUT_HANDLE) && Leads(STD_ERROR_HANDLE))
        return;
    if (!::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!Leads(STD_OUTPUT_HANDLE))
        std::freopen("CONOUT$", "w", stdout);
    if (!Leads(STD_ERROR_HANDLE))
        std::freopen("CONOUT$", "w", stderr);
}

std::optional<std::string> RememberedAnswersFolder()
{
    // %LOCALAPPDATA%\Quillmoor: the user's own, not carried to other machines.
    const QString local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (local.isEmpty())
        return std::nullopt;
    return QFile::encodeName(local + QStringLiteral("/Quillmoor")).toStdString();
}

std::optional<std::string> SettingsFolder()
{
    // Beside the remembered answers: a Windows user looks for a program's files in one place.
    return RememberedAnswersFolder();
}
