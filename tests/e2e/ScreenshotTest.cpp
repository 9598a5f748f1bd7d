// The program in a real X server: started under Xvfb, fed text and graphics
// from a pseudo-terminal, photographed with ImageMagick's import, as it is
// and with --scale 2, its caption naming the line. Skipped, with a message,
// where Xvfb, xdotool or import is missing.

#include "DesktopUser.h"
#include "ProgramProcess.h"
#include "support/QtTestApplication.h"
#include "support/TempDirectory.h"
#include "support/VirtualDisplay.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

constexpr int WaitLimitMs = ProgramProcess::WaitLimitMs;
constexpr int ScreenTop = 16;
// The client area of a window as the X server shows it; null when it cannot be had.
QImage WindowShot(const QString& import, const VirtualDisplay& display, const QString& window)
{
    const auto png = display.Run(import, {QStringLiteral("-window"), window, QStringLiteral("png:-")});
    return png ? QImage::fromData(*png, "PNG") : QImage();
}

// The picture that the device's bytes below must give, each pixel a block
// of scale x scale.
bool ShowsTheDrawing(const QImage& shot, int scale)
{
    if (shot.width() < 640 * scale || shot.height() < (ScreenTop + 288) * scale)
        return false;
    const auto at = [&](int x, int y) { return shot.pixelColor(x * scale, (ScreenTop + y) * scale); };
    bool yellowInk = false;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 8; ++x)
            yellowInk = yellowInk || at(x, y) == QColor(255, 255, 0);
    return yellowInk && at(200, 100) == QColor(0, 255, 255) && at(450, 200) == QColor(255, 0, 255) &&
           at(600, 250) == QColor(0, 0, 0) && at(99, 100) == QColor(0, 0, 0);
}

// Pixels of the screen area that differ from the top left pixel of their block.
int PixelsOutsideTheirBlock(const QImage& shot, int scale)
{
    int differ = 0;
    for (int y = ScreenTop * scale; y < (ScreenTop + 288) * scale; ++y)
        for (int x = 0; x < 640 * scale; ++x)
            differ += shot.pixel(x, y) != shot.pixel(x / scale * scale, y / scale * scale);
    return differ;
}

void PhotographTheWindow(int scale)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
    if (xvfb.isEmpty() || import.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is not installed (scripts/install-deps installs them)";

    QtTestApplication app;
    VirtualDisplay display(xvfb);
    ASSERT_FALSE(display.Display().isEmpty()) << "Xvfb did not start";
    TempDirectory workDir;
    PseudoTerminal device;

    ProgramProcess terminal({QString::fromStdString(device.SlavePath() + ":115200"), QStringLiteral("--scale"),
                             QString::number(scale)},
                            {}, workDir.Path().string(), display.Display());
    ASSERT_TRUE(terminal.Started());
    ASSERT_TRUE(terminal.AnswersEnquiriesFrom(device));
    const QString window = ProgramWindow(display);
    ASSERT_FALSE(window.isEmpty());
    // While connected, the line follows the program's name and build.
    const QString caption = QStringLiteral("Quillmoor  (build: 17-August-2017) \u2014 ") +
                            QString::fromStdString(device.SlavePath()) + QStringLiteral(" 115200 8N1");
    EXPECT_TRUE(WaitFor([&] { return WindowName(display, window) == caption; })) << WindowName(display, window).toStdString();

    // Yellow text in the first cell; a cyan line from x 100; a magenta box,
    // filled; black everywhere else on the overlay, so the text shows.
    std::string bytes = "\x1b[2J\x1b[H\x1b[33mScreenshot\x1b[0m\r\n";
    for (const char* command : {"INK 0 255 255 1", "LINE 100 100 300 100", "INK 255 0 255 1", "LINE 400 150 500 150",
                                "DRAWTO 500 250", "DRAWTO 400 250", "DRAWTO 400 150", "FILL 450 200"})
        bytes += std::string("\x10") + command + "\r\n";
    device.SendSome(bytes);

    QImage shot;
    const QDeadlineTimer drawDeadline(WaitLimitMs);
    while (!drawDeadline.hasExpired() && !ShowsTheDrawing(shot, scale))
        shot = WindowShot(import, display, window);
    const QString saved = QStringLiteral("screenshot-%1.actual.png").arg(scale);
    const bool drawn = ShowsTheDrawing(shot, scale);
    if (!drawn && !shot.isNull())
        shot.save(QDir::current().filePath(saved));
    EXPECT_TRUE(drawn) << "the last screenshot is saved as " << saved.toStdString();
    EXPECT_EQ(shot.width(), 640 * scale);
    EXPECT_EQ(shot.height(), (ScreenTop + 288) * scale);
    if (drawn) {
        EXPECT_EQ(PixelsOutsideTheirBlock(shot, scale), 0);
    }
}

TEST(Screenshot, TheRealWindowShowsTextWithTheOverlayOnTop)
{
    PhotographTheWindow(1);
}

TEST(Screenshot, ScaleTwoDrawsEveryScreenPixelAsATwoByTwoBlock)
{
    PhotographTheWindow(2);
}

} // namespace
