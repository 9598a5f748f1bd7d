// The terminal's options on the program itself, connected to a
// pseudo-terminal: the log from the start (and a file that cannot be
// created), the modem lines on a port without them, the answer remembered;
// and under Xvfb what Enter sends, the modem line keys, and LF and UTF-8 on
// the screen as the headless terminal in the same mode draws them.

#include "DesktopUser.h"
#include "ProgramProcess.h"
#include "render/HeadlessSession.h"
#include "support/QtTestApplication.h"
#include "support/SpecialFiles.h"
#include "support/TempDirectory.h"
#include "terminal/RememberedAnswers.h"
#include "ui/StatusLabels.h"

#include <QDateTime>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// The port argument for the terminals started here, such as /dev/pts/5:115200. The remembered
// answer is compared with it too, so both must have the same form.
QString Answer(const PseudoTerminal& device)
{
    return QString::fromStdString(device.SlavePath() + ":115200");
}

TEST(ProgramOptions, LogFromTheStartKeepsTheBytesAsReceived)
{
    QtTestApplication app;
    TempDirectory workDir;
    PseudoTerminal device;
    const std::filesystem::path log = workDir.File("start.log");
    ProgramProcess terminal({QStringLiteral("--utf8"), QStringLiteral("--lf-crlf"), QStringLiteral("--log"),
                             QString::fromStdString(log.string()), Answer(device)},
                            {}, workDir.Path().string());
    ASSERT_TRUE(terminal.AnswersEnquiriesFrom(device));
    // Holds what the two options change on the screen: UTF-8 characters, a bare LF, and a \xc3
    // whose second byte never comes. A log written after that conversion would differ from these
    // bytes.
    const std::string text = "caf\xc3\xa9 \xe2\x9c\x93\nnext \xc3\r\n";
    ASSERT_TRUE(terminal.TakesIn(device, text));
    // The program is ended before its log is read, so that everything it still held is in the
    // file.
    EXPECT_EQ(terminal.ExitCodeAfter(SIGTERM), 0);
    // The log equals the text alone, so the enquiries and the size query that the program also
    // received must not be in it.
    EXPECT_EQ(ReadWholeFile(log), text);
}

TEST(ProgramOptions, LogTimeBeginsEachLoggedLineWithTheLocalTimeItArrived)
{
    QtTestApplication app;
    TempDirectory workDir;
    PseudoTerminal device;
    const std::filesystem::path log = workDir.File("stamped.log");
    ProgramProcess terminal({QStringLiteral("--log"), QString::fromStdString(log.string()), QStringLiteral("--log-time"),
                             Answer(device)},
                            {}, workDir.Path().string());
    ASSERT_TRUE(terminal.AnswersEnquiriesFrom(device));
    // Milliseconds the stamps cannot have: the clock as they write it.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    ASSERT_TRUE(terminal.TakesIn(device, "one\r\ntwo\r\n"));
    const QDateTime after = QDateTime::currentDateTime().addMSecs(1);
    EXPECT_EQ(terminal.ExitCodeAfter(SIGTERM), 0);
    const std::string logged = ReadWholeFile(log);
    // Each line has a stamp of 23 characters and a space, 24 in all, and "one\r\n" and "two\r\n"
    // add 5 each: 58 bytes. The size is asserted because the positions below depend on it.
    ASSERT_EQ(logged.size(), 2 * 24 + 10) << logged;
    // The second line begins after the first one's 24 + 5 bytes, at 29, and its text at 29 + 24 =
    // 53.
    for (const std::size_t line : {std::size_t{0}, std::size_t{29}}) {
        // The stamp names no time zone, so it is read as local time and can be compared with the
        // clock readings around it.
        const QDateTime stamp = QDateTime::fromString(QString::fromStdString(logged.substr(line, 23)),
                                                      QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
        EXPECT_TRUE(stamp.isValid()) << logged;
        EXPECT_LE(before, stamp) << logged;
        EXPECT_LE(stamp, after) << logged;
        EXPECT_EQ(logged[line + 23], ' ');
    }
    EXPECT_EQ(logged.substr(24, 5), "one\r\n");
    EXPECT_EQ(logged.substr(53), "two\r\n");
}

TEST(ProgramOptions, ALogThatCannotBeCreatedEndsTheStartWithStatusOne)
{
    QtTestApplication app;
    TempDirectory workDir;
    // Opening a FIFO to write waits for a reader. A start that simply opened it would hang, and
    // RunOffscreen would return -1 instead of the expected 1.
    MakeFifo(workDir.File("fifo"));
    PseudoTerminal device;
    const std::pair<std::string, std::string> cases[] = {
        {workDir.File("no/such/folder/x.log").string(), "No such file or directory"},
        {workDir.Path().string(), "Is a directory"},
        {workDir.File("fifo").string(), "Not a regular file"},
    };
    for (const auto& [path, reason] : cases) {
        const ProgramOutput result = ProgramProcess::RunOffscreen(
            {QStringLiteral("--log"), QString::fromStdString(path), Answer(device)}, workDir.Path().string());
        EXPECT_EQ(result.ExitStatus, 1) << path;
        EXPECT_EQ(result.Output, "") << path;
        // Compared as a whole, so any further message on standard error fails the case too.
        EXPECT_EQ(result.Error, "quillmoor: the log file cannot be created: " + path + ": " + reason + "\n");
        // Nothing of a window's: no list written, no answer remembered.
        EXPECT_FALSE(std::filesystem::exists(workDir.File("ErrorList.TXT"))) << path;
        EXPECT_FALSE(std::filesystem::exists(ProgramProcess::StateFolderIn(workDir.Path().string()))) << path;
    }
}

TEST(ProgramOptions, ModemLinesAskedForOnAPortWithoutThemStillConnect)
{
    QtTestApplication app;
    TempDirectory workDir;
    PseudoTerminal device;
    // A pseudo-terminal has no DTR or RTS to set. That failure must not keep the program from
    // opening the line and answering.
    ProgramProcess terminal({QStringLiteral("--dtr"), QStringLiteral("off"), QStringLiteral("--rts"), QStringLiteral("on"),
                             Answer(device)},
                            {}, workDir.Path().string());
    EXPECT_TRUE(terminal.AnswersEnquiriesFrom(device));
}

TEST(ProgramOptions, TheAnswerItConnectedWithIsRememberedWithTheLinesOptions)
{
    QtTestApplication app;
    TempDirectory workDir;
    PseudoTerminal device;
    ProgramProcess terminal({QStringLiteral("--enter"), QStringLiteral("crlf"), QStringLiteral("--echo"), Answer(device)},
                            {}, workDir.Path().string());
    ASSERT_TRUE(terminal.AnswersEnquiriesFrom(device));
    const std::filesystem::path file =
        std::filesystem::path(ProgramProcess::StateFolderIn(workDir.Path().string())) / "quillmoor" /
        RememberedAnswers::FileName;
    // Read while the program still runs: the answer has to be written once it is connected, not
    // only when it ends.
    EXPECT_EQ(ReadWholeFile(file), Answer(device).toStdString() + " enter=crlf,echo\n");
}

// What the device received since, without the ACKs still on their way from
// the enquiries that found the program there.
std::string ReceivedWithoutAcks(PseudoTerminal& device, std::size_t atLeast)
{
    std::string received;
    // The outcome of the wait is not used. When too little arrives, the caller gets what there is
    // and its comparison shows the difference.
    WaitFor([&] {
        received += device.Receive(std::chrono::milliseconds(100));
        // ACKs are taken out before counting, so that they cannot make up the number waited for.
        received.erase(std::remove(received.begin(), received.end(), '\x06'), received.end());
        return received.size() >= atLeast;
    });
    return received;
}

using ProgramOnDesktop = OnDesktop<>;

TEST_F(ProgramOnDesktop, EnterSendsWhatTheOptionSaysAndTheModemLineKeysSendNothing)
{
    // No option, the value as an argument of its own, and the value after an equals sign: both
    // spellings must be understood.
    const struct {
        QStringList Options;
        std::string Sent;
    } cases[] = {
        {{}, "\r"},
        {{QStringLiteral("--enter"), QStringLiteral("lf")}, "\n"},
        {{QStringLiteral("--enter=crlf")}, "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Options.join(QLatin1Char(' ')).toStdString());
        // A new folder for each case, so that no answer remembered by the one before plays a part.
        TempDirectory workDir;
        PseudoTerminal device;
        ProgramProcess terminal(c.Options + QStringList{Answer(device)}, {}, workDir.Path().string(), Desktop->Display());
        ASSERT_TRUE(terminal.AnswersEnquiriesFrom(device));
        const QString window = ProgramWindow(*Desktop);
        ASSERT_FALSE(window.isEmpty());
        // Keys go to the window under the pointer: there is no window manager.
        ASSERT_TRUE(Xdotool(*Desktop, {"mousemove", "--window", window, "300", "200"}));
        // The modem line keys come before the x, so anything they sent would stand in front of it
        // and fail the comparison. For crlf, 3 bytes are awaited: the x, CR and LF.
        ASSERT_TRUE(Xdotool(*Desktop, {"key", "alt+d", "alt+r", "x", "Return"}));
        EXPECT_EQ(ReceivedWithoutAcks(device, 1 + c.Sent.size()), "x" + c.Sent);
        EXPECT_TRUE(terminal.AnswersEnquiriesFrom(device));   // the line stayed open
    }
}

// Whether an image begins with the pixels of top; their formats may differ.
bool BeginsWith(const QImage& image, const QImage& top)
{
    // Checked first because pixel() needs a position inside the image. A screenshot that failed is
    // a null image of width 0, so it gives false and the caller tries again. An empty top would
    // match any image.
    if (image.width() < top.width() || image.height() < top.height())
        return false;
    for (int y = 0; y < top.height(); ++y)
        for (int x = 0; x < top.width(); ++x)
            if (image.pixel(x, y) != top.pixel(x, y))
                return false;
    return true;
}

TEST_F(ProgramOnDesktop, LfAndUtf8AreShownAsTheHeadlessTerminalDrawsThemInTheSameMode)
{
    const QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
    if (import.isEmpty())
        GTEST_SKIP() << "ImageMagick's import is not installed (scripts/install-deps installs it)";
    // Three rows, then the cursor out of their way.
    const std::string bytes = "\x1b[2J\x1b[Hstairs\nno more\ncaf\xc3\xa9 \xe2\x94\x80\xe2\x96\x88 \xe2\x9c\x93\x1b[20;1H";
    // Draws the text in a given mode and keeps three rows of 12 pixels, 36 in all. The cursor
    // waits in row 20, which begins at pixel 228, so it is not in the picture. The options are set
    // before the bytes are fed, since they decide how those are read.
    const auto topRows = [&](const CharMode mode) {
        HeadlessSession headless;
        TerminalOptions options;
        options.Inbound = mode;
        headless.Terminal().UseOptions(options);
        headless.Feed(bytes);
        return headless.ScreenImage().copy(0, 0, 640, 3 * 12);
    };
    const QImage expected = topRows({true, true});
    // If the default mode drew the same rows, the comparison below would pass even with the
    // options ignored. A bare LF goes down without going back to the first column, so "no more"
    // would start at column 7, after the six letters of "stairs".
    ASSERT_FALSE(BeginsWith(topRows({}), expected));   // the options make a difference here

    TempDirectory workDir;
    PseudoTerminal device;
    ProgramProcess terminal({QStringLiteral("--lf-crlf"), QStringLiteral("--utf8"), Answer(device)}, {},
                            workDir.Path().string(), Desktop->Display());
    ASSERT_TRUE(terminal.AnswersEnquiriesFrom(device));
    const QString window = ProgramWindow(*Desktop);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(terminal.TakesIn(device, bytes));
    QImage shot;
    // TakesIn shows that the bytes were taken in, not that the window has been painted, so
    // screenshots are repeated until one matches or the time is up.
    const bool same = WaitFor([&] {
        const auto png = Desktop->Run(import, {QStringLiteral("-window"), window, QStringLiteral("png:-")});
        shot = png ? QImage::fromData(*png, "PNG") : QImage();
        // The status row at the top of the window is skipped, as the headless picture has none.
        return BeginsWith(shot.copy(0, StatusLabels::RowHeight, 640, 288), expected);
    });
    if (!same)
        shot.save(QDir::current().filePath(QStringLiteral("options-screen.actual.png")));
    EXPECT_TRUE(same) << "the last picture is saved as options-screen.actual.png";
}

} // namespace
