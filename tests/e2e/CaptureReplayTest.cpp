// The program captures a session and plays it back: under Xvfb the live
// window is photographed and saves its own picture with Alt+P, then the
// capture replayed without a display gives the same picture and the same
// ErrorList.TXT; a capture whose timing is faulty is one line and status 1,
// in the window's start and the headless one alike; the window plays a
// capture as if the device sent it.

#include "DesktopUser.h"
#include "ProgramProcess.h"
#include "support/QtTestApplication.h"
#include "support/TempDirectory.h"
#include "ui/StatusLabels.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

namespace {

constexpr int ScreenTop = StatusLabels::RowHeight;

// Text in colours and renditions, sequences and a graphics line that are
// rejected, a line and a filled box on the layer, a bar over part of the
// text; the cursor parked in the last cell, out of the picture's way.
const std::string Session = "\x1b[2J\x1b[H\x1b[1;33mCapture \x1b[0;4mand\x1b[0m \x1b[42;30m replay \x1b[0m\r\n"
                            "\x1b[31mred \x1b[32mgreen \x1b[34mblue \x1b[7minverse\x1b[0m \x82\xb0\xdb\r\n"
                            "\x1b[99xraw\x1b[?1049h\x10SPIN 3\r\n"
                            "\x10INK 0 255 255 2\r\x10LINE 100 100 300 120\r\x10INK 255 0 255 1\r"
                            "\x10LINE 400 150 500 150\r\x10" "DRAWTO 500 250\r\x10" "DRAWTO 400 250\r\x10" "DRAWTO 400 150\r"
                            "\x10""FILL 450 200\r\x10INK 255 128 0 1\r\x10RECT 0 0 40 10\r\n"
                            "\x1b[24;80H";

QImage Png(const std::filesystem::path& path)
{
    return QImage(QString::fromStdString(path.string()), "PNG").convertToFormat(QImage::Format_RGB32);
}

// The pixels that differ between the two, leaving out the cursor's cell,
// which the window shows over the screen and a picture does not.
int PixelsApart(const QImage& a, const QImage& b, int scale)
{
    if (a.size() != b.size())
        return -1;
    const QRect cursor(79 * 8 * scale, 23 * 12 * scale, 8 * scale, 12 * scale);
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            apart += !cursor.contains(x, y) && a.pixel(x, y) != b.pixel(x, y);
    return apart;
}

class CaptureOnDesktop : public OnDesktop<testing::TestWithParam<int>> {};

TEST_P(CaptureOnDesktop, TheReplayedCaptureGivesTheLiveWindowsPictureAndList)
{
    const int scale = GetParam();
    const QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
    if (import.isEmpty())
        GTEST_SKIP() << "ImageMagick's import is not installed (scripts/install-deps installs it)";
    TempDirectory liveDir;
    TempDirectory replayDir;
    const std::filesystem::path capture = liveDir.File("live.cap");
    PseudoTerminal device;
    // The save dialog starts in the home folder: the work folder here.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", liveDir.Path().c_str());
    ProgramProcess live({QStringLiteral("--capture"), QString::fromStdString(capture.string()), QStringLiteral("--scale"),
                         QString::number(scale), QString::fromStdString(device.SlavePath() + ":115200")},
                        {}, liveDir.Path().string(), Desktop->Display());
    qputenv("HOME", home);
    ASSERT_TRUE(live.AnswersEnquiriesFrom(device));
    const QString window = ProgramWindow(*Desktop);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(live.TakesIn(device, Session));
    // The pointer over the status row: keys reach the window, and no tooltip covers the screen.
    ASSERT_TRUE(Xdotool(*Desktop, {"mousemove", "--window", window, QString::number(600 * scale), QString::number(8 * scale)}));

    // What the window shows, once it has painted it all and stays so.
    QImage shown;
    QImage before;
    ASSERT_TRUE(WaitFor([&] {
        before = shown;
        const auto png = Desktop->Run(import, {QStringLiteral("-window"), window, QStringLiteral("png:-")});
        const QImage shot = png ? QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGB32) : QImage();
        shown = shot.copy(0, ScreenTop * scale, 640 * scale, 288 * scale);
        return !shot.isNull() && shown.pixel(450 * scale, 200 * scale) == qRgb(255, 0, 255)
            && PixelsApart(shown, before, scale) == 0;
    }));

    // Alt+P: the save dialog offers a name; ours is typed over it.
    ASSERT_TRUE(Xdotool(*Desktop, {"key", "alt+p"}));
    QString dialog;
    ASSERT_TRUE(Xdotool(*Desktop, {"search", "--sync", "--name", "^Save As$"}, &dialog));
    ASSERT_TRUE(WaitFor([&] {
        QString focus;
        return Xdotool(*Desktop, {"getwindowfocus"}, &focus) && dialog.split(QLatin1Char('\n')).contains(focus);
    }));
    ASSERT_TRUE(Xdotool(*Desktop, {"key", "ctrl+a"}));
    ASSERT_TRUE(Xdotool(*Desktop, {"type", "--delay", "5", "saved.png"}));
    ASSERT_TRUE(Xdotool(*Desktop, {"key", "Return"}));
    const std::filesystem::path saved = liveDir.File("saved.png");
    ASSERT_TRUE(WaitFor([&] { return !Png(saved).isNull(); }));
    EXPECT_EQ(live.ExitCodeAfter(SIGTERM), 0);

    const std::filesystem::path replayed = replayDir.File("replayed.png");
    const ProgramOutput replay = ProgramProcess::RunWithoutDisplayIn(
        {QStringLiteral("--replay"), QString::fromStdString(capture.string()), QStringLiteral("--instant"),
         QStringLiteral("--picture"), QString::fromStdString(replayed.string()), QStringLiteral("--scale"),
         QString::number(scale)},
        replayDir.Path().string());
    EXPECT_EQ(replay.ExitStatus, 0) << replay.Error;
    EXPECT_EQ(replay.Error, "");

    const QImage picture = Png(replayed);
    ASSERT_EQ(picture.size(), QSize(640 * scale, 288 * scale));
    EXPECT_EQ(picture, Png(saved)) << "Alt+P saved what the replay draws";
    EXPECT_EQ(PixelsApart(picture, shown, scale), 0) << "the replay draws what the window showed";
    if (picture != Png(saved) || PixelsApart(picture, shown, scale) != 0) {
        shown.save(QDir::current().filePath(QStringLiteral("capture-shown-%1.actual.png").arg(scale)));
        picture.save(QDir::current().filePath(QStringLiteral("capture-replayed-%1.actual.png").arg(scale)));
    }
    const std::string list = ReadWholeFile(liveDir.File("ErrorList.TXT"));
    EXPECT_NE(list.find("<ESC>[99x"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(replayDir.File("ErrorList.TXT")), list);
}

INSTANTIATE_TEST_SUITE_P(Scales, CaptureOnDesktop, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "Scale" + std::to_string(info.param); });

struct TimingCase {
    const char* Kind;
    std::string Timing;
    std::string Fault;   // after the timing file's name
};

TEST(ProgramReplay, AFaultyTimingFileIsOneLineAndStatusOneInTheWindowsStartAndWithoutADisplay)
{
    QtTestApplication app;
    const TimingCase cases[] = {
        {"malformed", "H 0.000000 START_TIME x\nO 0.1 3\nO soon 2\n", ":3: the delay is not a number of seconds: 'O soon 2'"},
        {"truncated", "O 0.1 3\nI 0.2 1\nO 0.", ":3: the line has no end: the file is cut short"},
        {"past the data", "O 0.1 3\nO 0.1 400\n", ":2: 'O 0.1 400' goes past the end of %C: the file is cut short"},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        TempDirectory workDir;
        const std::string capture = workDir.File("bad.cap").string();
        WriteWholeFile(capture, "Script started\nabcd");
        WriteWholeFile(capture + ".timing", c.Timing);
        std::string fault = c.Fault;
        if (const std::size_t at = fault.find("%C"); at != std::string::npos)
            fault.replace(at, 2, capture);
        const std::string line = "quillmoor: the capture cannot be replayed: " + capture + ".timing" + fault + "\n";
        const QString picture = QString::fromStdString(workDir.File("out.png").string());
        const ProgramOutput headless = ProgramProcess::RunWithoutDisplayIn(
            {QStringLiteral("--replay"), QString::fromStdString(capture), QStringLiteral("--picture"), picture},
            workDir.Path().string());
        EXPECT_EQ(headless.ExitStatus, 1);
        EXPECT_EQ(headless.Error, line);
        const ProgramOutput window =
            ProgramProcess::RunOffscreen({QStringLiteral("--replay"), QString::fromStdString(capture)}, workDir.Path().string());
        EXPECT_EQ(window.ExitStatus, 1);
        EXPECT_EQ(window.Error, line);
        EXPECT_FALSE(QFileInfo::exists(picture));
        EXPECT_FALSE(std::filesystem::exists(workDir.File("ErrorList.TXT")));
    }
}

TEST(ProgramReplay, TheWindowPlaysACaptureAsIfTheDeviceSentIt)
{
    QtTestApplication app;
    TempDirectory workDir;
    const std::string capture = workDir.File("played.cap").string();
    const std::string log = workDir.File("played.log").string();
    WriteWholeFile(capture, "Script started\nfirst\r\nKEYSsecond\x1b[99x\r\n");
    WriteWholeFile(capture + ".timing", "O 0.050000 7\nI 0.010000 4\nO 0.200000 13\n");
    ProgramProcess window({QStringLiteral("--replay"), QString::fromStdString(capture), QStringLiteral("--speed"),
                           QStringLiteral("2"), QStringLiteral("--log"), QString::fromStdString(log)},
                          {}, workDir.Path().string());
    ASSERT_TRUE(window.Started());
    EXPECT_TRUE(WaitFor([&] { return ReadWholeFile(log) == "first\r\nsecond[99x\r\n"; })) << ReadWholeFile(log);
    EXPECT_EQ(window.ExitCodeAfter(SIGTERM), 0);
    EXPECT_EQ(ReadWholeFile(workDir.File("ErrorList.TXT")), "<ESC>[99x\r\n");
}

TEST(ProgramReplay, ACaptureThatCannotBeCreatedEndsTheStartWithStatusOne)
{
    QtTestApplication app;
    TempDirectory workDir;
    std::filesystem::create_directory(workDir.File("cap.timing"));
    const std::string capture = workDir.File("cap").string();
    const ProgramOutput result = ProgramProcess::RunOffscreen({QStringLiteral("--capture"), QString::fromStdString(capture)},
                                                               workDir.Path().string());
    EXPECT_EQ(result.ExitStatus, 1);
    EXPECT_EQ(result.Error, "quillmoor: the capture cannot be created: " + capture + ".timing: Is a directory\n");
    EXPECT_FALSE(std::filesystem::exists(workDir.File("ErrorList.TXT")));
}

} // namespace
