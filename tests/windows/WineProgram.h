#pragma once

#include "support/PseudoTerminal.h"
#include "support/TempDirectory.h"
#include "support/VirtualDisplay.h"

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The Windows build (make windows) under Wine, for tests on this machine.
// QUILL_WINDOWS_BUILD names the build's folder; make test-windows sets it,
// and QUILL_WINDOWS_REQUIRED, which turns whatever is missing into a failure.
namespace WindowsBuild {

// The unpacked zip's folder and the installer, or empty.
std::filesystem::path PackageFolder();
std::filesystem::path Installer();

// Why the tests cannot run here (no Windows build, no Wine, no Xvfb, ...),
// or empty when they can.
std::string Missing();

// Whether a missing part is a failure (make test-windows, CI) or a reason to skip.
bool Required();

} // namespace WindowsBuild

// A Wine prefix of its own for one test, made anew and removed with
// everything in it afterwards, its wineserver ended first.
class WinePrefix {
public:
    WinePrefix();
    ~WinePrefix();
    WinePrefix(const WinePrefix&) = delete;
    WinePrefix& operator=(const WinePrefix&) = delete;

    bool Made() const { return Ready; }
    const std::filesystem::path& Path() const { return Folder; }
    // A folder on drive C:, where a program started there writes its files.
    std::filesystem::path DriveC() const { return Folder / "drive_c"; }

    // Makes COMn the device: Wine opens the link's target for it.
    void LinkPort(const std::string& name, const std::string& device) const;

    // Runs a Windows program to its end, at most `limitMs`: its standard output, or nothing.
    std::optional<std::string> Run(const QStringList& arguments, const QString& display, int limitMs) const;

    // Waits until every program of the prefix has ended.
    bool WaitForEveryProgram(int limitMs) const;

    QProcessEnvironment Environment(const QString& display) const;

private:
    TempDirectory Dir;
    std::filesystem::path Folder;
    bool Ready = false;
};

// quillmoor.exe from the package folder, running under Wine in a prefix on
// a display, its working folder C:\work. With strace, every ioctl it makes
// is written to the trace file.
class WineProgram {
public:
    // Only a hang runs into it: Wine starting ten programs at once on a
    // machine of two cores takes most of half a minute.
    static constexpr int WaitLimitMs = 120000;

    WineProgram(const WinePrefix& prefix, const VirtualDisplay& display, const QStringList& arguments,
                const std::filesystem::path& trace = {});
    ~WineProgram();
    WineProgram(const WineProgram&) = delete;
    WineProgram& operator=(const WineProgram&) = delete;

    std::filesystem::path WorkFolder() const { return Work; }
    bool Running() const { return Program.state() == QProcess::Running; }
    bool Ended(int limitMs);

private:
    const WinePrefix& Prefix;
    std::filesystem::path Work;
    QProcess Program;
};

// The user at the display, through xdotool and ImageMagick.
namespace DesktopOf {

bool Xdotool(const VirtualDisplay& display, const QStringList& arguments, QString* output = nullptr);

// Waits for condition, at most WineProgram::WaitLimitMs.
bool WaitFor(const std::function<bool()>& condition);

// The first window whose name matches, once it is mapped, or empty.
QString Window(const VirtualDisplay& display, const QString& name);

// The window's picture, or a null image.
QImage Picture(const VirtualDisplay& display, const QString& window);

// The text the system's clipboard holds (Wine hands it to the X clipboard).
std::string Clipboard(const VirtualDisplay& display);

} // namespace DesktopOf
