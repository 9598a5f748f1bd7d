// The program in a real X server: started under Xvfb, fed text and graphics
// from a pseudo-terminal, photographed with ImageMagick's import. Skipped,
// with a message, where Xvfb or import is missing.

#include "ProgramProcess.h"
#include "VirtualDisplay.h"
#include "support/QtTestApplication.h"
#include "support/TempDirectory.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

constexpr int WaitLimitMs = ProgramProcess::WaitLimitMs;
constexpr int ScreenTop = 16;
const QString WindowTitle = QStringLiteral("Quillmoor  (build: 17-August-2017)");

// The window's client area as the X server shows it; null until it is mapped.
QImage WindowShot(const QString& import, const QString& display)
{
    QProcess grab;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    grab.setProcessEnvironment(environment);
    grab.start(import, {QStringLiteral("-window"), WindowTitle, QStringLiteral("png:-")});
    if (!grab.waitForFinished(WaitLimitMs) || grab.exitCode() != 0)
        return {};
    return QImage::fromData(grab.readAllStandardOutput(), "PNG");
}

// The picture that the device's bytes below must give.
bool ShowsTheDrawing(const QImage& shot)
{
    if (shot.width() < 640 || shot.height() < ScreenTop + 288)
        return false;
    const auto at = [&](int x, int y) { return shot.pixelColor(x, ScreenTop + y); };
    bool yellowInk = false;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 8; ++x)
            yellowInk = yellowInk || at(x, y) == QColor(255, 255, 0);
    return yellowInk && at(200, 100) == QColor(0, 255, 255) && at(450, 200) == QColor(255, 0, 255) &&
           at(600, 250) == QColor(0, 0, 0) && at(99, 100) == QColor(0, 0, 0);
}

TEST(Screenshot, TheRealWindowShowsTextWithTheOverlayOnTop)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
    if (xvfb.isEmpty() || import.isEmpty())
        GTEST_SKIP() << "Xvfb or ImageMagick's import is not installed (scripts/install-deps installs both)";

    QtTestApplication app;
    VirtualDisplay display(xvfb);
    ASSERT_FALSE(display.Display().isEmpty()) << "Xvfb did not start";
    TempDirectory workDir;
    PseudoTerminal device;

    ProgramProcess terminal(device.SlavePath() + ":115200", workDir.Path().string(), display.Display());
    ASSERT_TRUE(terminal.Started());
    ASSERT_TRUE(terminal.AnswersEnquiriesFrom(device));

    // Yellow text in the first cell; a cyan line from x 100; a magenta box,
    // filled; black everywhere else on the overlay, so the text shows.
    std::string bytes = "\x1b[2J\x1b[H\x1b[33mScreenshot\x1b[0m\r\n";
    for (const char* command : {"INK 0 255 255 1", "LINE 100 100 300 100", "INK 255 0 255 1", "LINE 400 150 500 150",
                                "DRAWTO 500 250", "DRAWTO 400 250", "DRAWTO 400 150", "FILL 450 200"})
        bytes += std::string("\x10") + command + "\r\n";
    device.SendSome(bytes);

    QImage shot;
    const QDeadlineTimer drawDeadline(WaitLimitMs);
    while (!drawDeadline.hasExpired() && !ShowsTheDrawing(shot))
        shot = WindowShot(import, display.Display());
    if (!ShowsTheDrawing(shot) && !shot.isNull())
        shot.save(QDir::current().filePath(QStringLiteral("screenshot.actual.png")));
    EXPECT_TRUE(ShowsTheDrawing(shot)) << "the last screenshot is saved as screenshot.actual.png";
    EXPECT_EQ(shot.width(), 640);
    EXPECT_EQ(shot.height(), ScreenTop + 288);
}

} // namespace
