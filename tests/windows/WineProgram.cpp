/*
 * Finds the packaged Windows build, runs it under Wine in a throwaway prefix and works its window
 * on a virtual X display. The build checks come first, then a prefix, and then programs started in
 * it, which share its Wine server, its work folder and one output log. A program refers to its
 * prefix and must be destroyed before it. The desktop helpers run X tools as separate processes
 * and report failure through empty results or false, so that callers can poll them.
 */
#include "WineProgram.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QTest>

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const QString Wine = QStringLiteral("/usr/lib/wine/wine64");
const QString WineServer = QStringLiteral("/usr/lib/wine/wineserver64");

QString Native(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

} // namespace

namespace WindowsBuild {

fs::path Folder()
{
    const char* build = std::getenv("QUILL_WINDOWS_BUILD");
    return build != nullptr ? fs::path(build) : fs::path();
}

// The ending tells the package from the installer: "quillmoor-1.0-win64-setup.exe" does not end in
// "-win64", nor the folder's name in "-win64-setup.exe". With two versions present, the
// directory's unspecified order decides which is returned.
fs::path Found(const std::string& suffix)
{
    std::error_code error;
    if (Folder().empty() || !fs::is_directory(Folder(), error))
        return {};
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("quillmoor-") && name.ends_with(suffix))
            return entry.path();
    }
    return {};
}

fs::path PackageFolder()
{
    return Found("-win64");
}

fs::path Installer()
{
    return Found("-win64-setup.exe");
}

// Checks stop at the first thing missing. The tools are looked up in PATH, Wine at its fixed path.
std::string Missing()
{
    if (Folder().empty())
        return "no Windows build named (make test-windows names build/windows in QUILL_WINDOWS_BUILD)";
    if (PackageFolder().empty() || !fs::exists(PackageFolder() / "quillmoor.exe"))
        return "no quillmoor-VERSION-win64 folder in " + Folder().string() + " (make windows makes it)";
    for (const char* tool : {"Xvfb", "xdotool", "import", "xclip", "strace"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return std::string(tool) + " is not installed (scripts/install-deps-windows installs it)";
    }
    if (!fs::exists(Wine.toStdString()))
        return "Wine (wine64) is not installed (scripts/install-deps-windows installs it)";
    return {};
}

// A variable set to an empty string counts as unset, while "0" counts as required.
bool Required()
{
    const char* required = std::getenv("QUILL_WINDOWS_REQUIRED");
    return required != nullptr && *required != '\0';
}

} // namespace WindowsBuild

// Dir is declared before Folder in the class, so it exists when the path is taken from it.
WinePrefix::WinePrefix() : Folder(Dir.File("prefix"))
{
    QProcess make;
    make.start(QStringLiteral(QUILL_SOURCE_DIR "/scripts/wine-prefix"), {Native(Folder)});
    Ready = make.waitForFinished(120000) && make.exitStatus() == QProcess::NormalExit && make.exitCode() == 0;
    // WineProgram starts in this folder, so it has to exist before the first one.
    if (Ready)
        fs::create_directory(DriveC() / "work");
}

// This body runs before Dir is destroyed, so the server and its programs let go of the files
// before the folder is removed.
WinePrefix::~WinePrefix()
{
    QProcess end;
    end.setProcessEnvironment(Environment({}));
    end.start(WineServer, {QStringLiteral("-k")});
    end.waitForFinished(10000);
}

QProcessEnvironment WinePrefix::Environment(const QString& display) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WINEPREFIX"), Native(Folder));
    environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // An empty override disables both libraries, which keeps Wine from offering to install Mono
    // and Gecko.
    environment.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    if (display.isEmpty())
        environment.remove(QStringLiteral("DISPLAY"));
    else
        environment.insert(QStringLiteral("DISPLAY"), display);
    return environment;
}

void WinePrefix::LinkPort(const std::string& name, const std::string& device) const
{
    const fs::path link = Folder / "dosdevices" / name;
    std::error_code ignored;
    // create_symlink fails on a name that exists, so an earlier link goes first.
    fs::remove(link, ignored);
    fs::create_symlink(device, link);
}

// An empty string means success without output; a failed start, a timeout, a crash or a non-zero
// exit code all give nullopt.
std::optional<std::string> WinePrefix::Run(const QStringList& arguments, const QString& display, int limitMs) const
{
    QProcess program;
    program.setProcessEnvironment(Environment(display));
    program.setWorkingDirectory(Native(DriveC()));
    program.start(Wine, arguments);
    if (!program.waitForFinished(limitMs)) {
        program.kill();
        program.waitForFinished(5000);
        return std::nullopt;
    }
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        return std::nullopt;
    return program.readAllStandardOutput().toStdString();
}

// Run returns when the process it started ends, though that may have left others running; -w waits
// for the prefix's server itself to end.
bool WinePrefix::WaitForEveryProgram(int limitMs) const
{
    QProcess wait;
    wait.setProcessEnvironment(Environment({}));
    wait.start(WineServer, {QStringLiteral("-w")});
    return wait.waitForFinished(limitMs);
}

WineProgram::WineProgram(const WinePrefix& prefix, const VirtualDisplay& display, const QStringList& arguments,
                         const fs::path& trace)
    : Prefix(prefix), Work(prefix.DriveC() / "work")
{
    Program.setProcessEnvironment(prefix.Environment(display.Display()));
    Program.setWorkingDirectory(Native(Work));
    // Into a file, never a pipe nobody reads: Wine and its server print, and
    // a full pipe would stop the program.
    Program.setStandardOutputFile(Native(prefix.Path() / "program-output.log"), QIODevice::Append);
    Program.setStandardErrorFile(Native(prefix.Path() / "program-output.log"), QIODevice::Append);
    const QString exe = Native(WindowsBuild::PackageFolder() / "quillmoor.exe");
    // With a trace, Program holds strace and Wine is its child, so Running, Ended and the
    // destructor act on strace.
    if (trace.empty()) {
        Program.start(Wine, QStringList{exe} + arguments);
    } else {
        // -y names each descriptor's file, so the trace shows the device itself.
        Program.start(QStringLiteral("strace"), QStringList{"-f", "-y", "-e", "trace=ioctl", "-o", Native(trace), Wine, exe}
                                                    + arguments);
    }
    Program.waitForStarted();
}

// Kill reaches just the process started here; whatever else runs in the prefix ends with its
// server.
WineProgram::~WineProgram()
{
    if (Program.state() != QProcess::NotRunning) {
        Program.kill();
        Program.waitForFinished(5000);
    }
}

bool WineProgram::Ended(int limitMs)
{
    // waitForFinished returns false for a process that has already ended, hence the state check
    // first.
    return Program.state() == QProcess::NotRunning || Program.waitForFinished(limitMs);
}

namespace DesktopOf {

bool Xdotool(const VirtualDisplay& display, const QStringList& arguments, QString* output)
{
    const auto printed = display.Run(QStringLiteral("xdotool"), arguments);
    if (printed && output != nullptr)
        *output = QString::fromUtf8(*printed).trimmed();
    return printed.has_value();
}

bool WaitFor(const std::function<bool()>& condition)
{
    // Events are processed between tries, which keeps sockets in the test's own event loop moving.
    // The condition may run many times, so it has to be repeatable.
    return QTest::qWaitFor(condition, WineProgram::WaitLimitMs);
}

QString Window(const VirtualDisplay& display, const QString& name)
{
    QString windows;
    WaitFor([&] { return Xdotool(display, {"search", "--onlyvisible", "--name", name}, &windows) && !windows.isEmpty(); });
    // xdotool prints one window id per line: "41\n57" gives "41", and a timeout gives an empty
    // string.
    return windows.section(QLatin1Char('\n'), 0, 0);
}

QImage Picture(const VirtualDisplay& display, const QString& window)
{
    const auto png = display.Run(QStringLiteral("import"), {QStringLiteral("-window"), window, QStringLiteral("png:-")});
    return png ? QImage::fromData(*png, "PNG") : QImage();
}

std::string Clipboard(const VirtualDisplay& display)
{
    const auto text = display.Run(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"});
    // A failed xclip and an empty clipboard look the same to the caller.
    return text ? text->toStdString() : std::string();
}

} // namespace DesktopOf
