/*
 * Builds the reference program with a cross compiler when needed and runs it under Wine to get the
 * pictures that cases should be compared with. Prepare must succeed first, as it finds the tools
 * and fills in the paths that drawing relies on. Draw then splits the cases into batches, and each
 * batch goes out as one command file and comes back as one raw picture file per case. Failures
 * travel up as an empty result with the reason in whyNot.
 */
#include "gdi-compare/ReferenceGdi.h"

#include "screen/ScreenGeometry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The reference draws on a layer the size of the overlay's, the text bitmap.
constexpr qint64 PictureBytes = 3LL * TextBitmapWidth * TextBitmapHeight;

// One Wine process draws this many cases; their pictures wait on disc
// (550 KB each) until it ends.
constexpr std::size_t BatchSize = 200;
// Ten minutes for one run of a program, which covers a whole batch of cases, not a single one.
constexpr int WineTimeoutMs = 10 * 60 * 1000;

// A path given by the user is final: if it cannot be executed the result is empty, with no search
// for another. Otherwise the names are looked up on the PATH before the fixed fallback paths are
// tried.
QString FindProgram(const QString& given, const QStringList& names, const QStringList& fallbacks)
{
    if (!given.isEmpty())
        return QFileInfo(given).isExecutable() ? given : QString();
    for (const QString& name : names) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    for (const QString& path : fallbacks) {
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return {};
}

// Runs a program to its end; its output is kept for the message when it fails.
bool Run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
         const QString& workDir, QString& whyNot)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workDir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(WineTimeoutMs)) {
        // Waiting after the kill lets the process end before the QProcess object is destroyed.
        process.kill();
        process.waitForFinished();
        whyNot = program + " did not run to its end";
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // The channels are merged, so this holds what the program wrote to standard error as well,
        // such as compiler messages.
        whyNot = program + " failed: " + QString::fromLocal8Bit(process.readAll()).trimmed();
        return false;
    }
    return true;
}

// Named after the source's path as well as its name, so that switching
// between two sources of the same name builds each anew.
QString ProgramName(const QFileInfo& source)
{
    const QByteArray path = source.absoluteFilePath().toUtf8();
    // Eight hex digits of the hash keep the file name short.
    const QByteArray tag = QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(8);
    return source.completeBaseName() + "-" + QString::fromLatin1(tag) + ".exe";
}

} // namespace

std::optional<ReferenceGdi> ReferenceGdi::Prepare(const ReferenceSetup& setup, QString& whyNot)
{
    ReferenceGdi reference;
    reference.Wine = FindProgram(setup.Wine, {"wine64"}, {"/usr/lib/wine/wine64"});
    if (reference.Wine.isEmpty()) {
        whyNot = "Wine is missing (apt-get install wine64, or --wine PATH)";
        return std::nullopt;
    }
    const QString compiler = FindProgram(setup.Compiler, {"x86_64-w64-mingw32-gcc"}, {});
    if (compiler.isEmpty()) {
        whyNot = "the cross compiler is missing (apt-get install gcc-mingw-w64-x86-64, or --cc PATH)";
        return std::nullopt;
    }
    const QFileInfo source(setup.Source);
    if (!source.isFile()) {
        whyNot = "the reference program's source is missing: " + setup.Source + " (--reference FILE)";
        return std::nullopt;
    }
    if (!QDir().mkpath(setup.WorkDir)) {
        whyNot = "cannot make the work folder " + setup.WorkDir;
        return std::nullopt;
    }
    // Made absolute because the programs run with this folder as their working directory, where a
    // relative path would point elsewhere. The source is passed to the compiler as an absolute
    // path for the same reason.
    reference.WorkDir = QDir(setup.WorkDir).absolutePath();
    reference.Program = reference.WorkDir + "/" + ProgramName(source);
    const QFileInfo program(reference.Program);
    // Just the two file times are compared, so a change of compiler alone does not cause a
    // rebuild; deleting the .exe does.
    if (!program.exists() || program.lastModified() < source.lastModified()) {
        if (!Run(compiler, {"-O2", "-o", reference.Program, source.absoluteFilePath(), "-lgdi32"},
                 QProcessEnvironment::systemEnvironment(), reference.WorkDir, whyNot))
            return std::nullopt;
    }
    return reference;
}

std::optional<std::vector<RgbPicture>> ReferenceGdi::Draw(const std::vector<CaseLines>& cases, QString& whyNot) const
{
    std::vector<RgbPicture> pictures;
    pictures.reserve(cases.size());
    // With 450 cases the batches are 200, 200 and 50. One failed batch discards the pictures of
    // those before it, so the caller gets a picture for every case, in order, or nothing.
    for (std::size_t first = 0; first < cases.size(); first += BatchSize) {
        const std::size_t count = std::min(BatchSize, cases.size() - first);
        auto batch = DrawBatch(cases.data() + first, count, whyNot);
        if (!batch)
            return std::nullopt;
        for (RgbPicture& picture : *batch)
            pictures.push_back(std::move(picture));
    }
    return pictures;
}

std::optional<std::vector<RgbPicture>> ReferenceGdi::DrawBatch(const CaseLines* cases, std::size_t count,
                                                               QString& whyNot) const
{
    // Numbered within the batch, so each batch uses the same file names again. That works because
    // the pictures are read and removed before the next batch starts.
    const auto picturePath = [&](std::size_t i) { return WorkDir + QString("/case-%1.rgb").arg(i); };
    const QString commandsPath = WorkDir + "/commands.txt";
    QFile commands(commandsPath);
    if (!commands.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        whyNot = "cannot write " + commandsPath;
        return std::nullopt;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // All cases of a batch share one process, so each starts with a reset to keep the previous
        // case's drawing and state out of it.
        commands.write("RESET\n");
        for (const std::string& line : cases[i])
            commands.write((line + "\n").c_str());
        commands.write(("SAVE " + picturePath(i) + "\n").toLocal8Bit());
        // Removes a picture left by an earlier run, which could otherwise be taken for this one's
        // if the program failed to write it.
        QFile::remove(picturePath(i));
    }
    // Closing flushes the commands to disc, which must happen before the other process reads them.
    commands.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A prefix inside the work folder keeps these runs apart from the user's own Wine settings;
    // the next variable silences Wine's debug messages.
    environment.insert("WINEPREFIX", WorkDir + "/wine-prefix");
    environment.insert("WINEDEBUG", "-all");
    if (!Run(Wine, {Program, commandsPath, WorkDir + "/last.rgb"}, environment, WorkDir, whyNot))
        return std::nullopt;

    std::vector<RgbPicture> pictures;
    for (std::size_t i = 0; i < count; ++i) {
        QFile file(picturePath(i));
        RgbPicture picture{TextBitmapWidth, TextBitmapHeight, {}};
        // A file of the wrong size is not read. Its picture stays empty and fails the size test
        // below, as a file that cannot be opened does.
        if (file.open(QIODevice::ReadOnly) && file.size() == PictureBytes) {
            const QByteArray bytes = file.readAll();
            picture.Bytes.assign(bytes.begin(), bytes.end());
        }
        file.close();
        QFile::remove(picturePath(i));
        if (picture.Bytes.size() != static_cast<std::size_t>(PictureBytes)) {
            whyNot = "the reference did not write " + picturePath(i);
            return std::nullopt;
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}
