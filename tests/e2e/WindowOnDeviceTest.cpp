// The real window on the real simulated device: QtSerialPort on the device's
// pseudo-terminal, the window's own timers, keys typed into the window. The
// device keeps real time, so every check waits for its condition, bounded.

#include "WindowHarness.h"

#include "SimDeviceProcess.h"
#include "render/HeadlessSession.h"
#include "picture/ScreenPicture.h"
#include "render/ScreenText.h"
#include "serial/QtSerialPort.h"
#include "simdevice/Checksum.h"
#include "simdevice/DemoDrawing.h"
#include "support/TempDirectory.h"
#include "ui/ScreenView.h"
#include "ui/TForm1.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Lines of the pasted file, and how long sending them may take: the window
// sends one line per pump tick, 10 ms apart, once the device is silent.
constexpr int PastedLines = 1000;
constexpr int PasteLimitMs = 90000;

class WindowOnDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string slave = Device.ReadLine(WaitLimitMs);
        ASSERT_EQ(slave.rfind("/dev/", 0), 0u) << "simdevice printed \"" << slave << "\"";
        Dialogs.ConnectAnswer = slave + ":115200";
        Form = std::make_unique<TForm1>(Platform, Port, Dialogs);
        Form->show();
        Form->SpeedButton1Click();
        QCoreApplication::sendPostedEvents(Form.get());   // the prompt, once the click has returned
        ASSERT_TRUE(Form->Terminal().Parts().Link.Connected()) << ::testing::PrintToString(Platform.Messages);
        ASSERT_TRUE(WaitForScreen("Type help for the commands.\n>\n")) << ScreenText();
    }

    void TearDown() override { EXPECT_EQ(Platform.Messages, std::vector<std::string>{}); }

    std::string ScreenText() const { return PlainScreenText(Form->Terminal().Parts().Screen); }

    bool WaitForScreen(const std::string& text, int limitMs = WaitLimitMs)
    {
        return QTest::qWaitFor([&] { return ScreenText().find(text) != std::string::npos; }, limitMs);
    }

    void TypeCommand(const QString& command)
    {
        QTest::keyClicks(Form.get(), command);
        QTest::keyClick(Form.get(), Qt::Key_Return);
    }

    WidgetsTestApplication App;
    TempDirectory WorkDir;
    ScopedWorkingDirectory InWorkDir{WorkDir.Path()};   // the window saves "ErrorList.TXT" there
    SimDeviceProcess Device{{}};
    SteadyPlatform Platform;
    QtSerialPort Port;
    AnsweringDialogs Dialogs;
    std::unique_ptr<TForm1> Form;
};

TEST_F(WindowOnDevice, TypedKeysReachTheDeviceWhichEchoesThemAndRunsTheCommand)
{
    TypeCommand(QStringLiteral("help"));
    EXPECT_TRUE(WaitForScreen("> help\ncommands:\n  help          this list\n")) << ScreenText();
    EXPECT_TRUE(WaitForScreen("Ctrl+C stops a running command.\n>\n")) << ScreenText();
}

TEST_F(WindowOnDevice, RunDrawsTheDemoOnTheOverlayAndTheWindowPaintsIt)
{
    TypeCommand(QStringLiteral("run"));
    // The label under the picture comes last, after every drawing command,
    // and the prompt after it.
    ASSERT_TRUE(WaitForScreen(" layer 640 x 288\n>\n")) << ScreenText();

    const Session& terminal = Form->Terminal();
    const PixelBitmap& overlay = terminal.Parts().Overlay.Pixels();
    EXPECT_EQ(overlay.At(530, 136), OverlayPixel({255, 0, 255})) << "the filled star";
    EXPECT_EQ(overlay.At(110, 136), OverlayPixel({255, 64, 64})) << "the clock's centre point";
    EXPECT_EQ(overlay.At(5, 5), Pixel{0}) << "transparent where nothing is drawn";

    // The device drew for the size the window reported, so the layer is the
    // picture of those bytes.
    HeadlessSession reference;
    reference.Feed(DemoDrawing(DefaultGraphicsSize));
    const PixelBitmap& expected = reference.Terminal().Parts().Overlay.Pixels();
    EXPECT_TRUE(std::equal(overlay.Data(), overlay.Data() + overlay.Width() * overlay.Height(), expected.Data()));

    const QImage painted = Form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(painted, RenderScreenImage(terminal.Parts().Screen, terminal.Parts().Overlay));
}

TEST_F(WindowOnDevice, ALoadedFileOfAThousandLinesArrivesCompleteAndInOrder)
{
    std::string file;
    for (int line = 1; line <= PastedLines; ++line)
        file += "line " + std::to_string(line) + " " + std::string(static_cast<std::size_t>(line % 70), '#') + "\n";
    WriteWholeFile(WorkDir.File("lines.txt"), file);
    Dialogs.TextFile = WorkDir.File("lines.txt").string();

    TypeCommand(QStringLiteral("recv"));
    ASSERT_TRUE(WaitForScreen("receiving; paste the text now\n")) << ScreenText();
    Form->SpeedButton5Click();
    ASSERT_TRUE(Form->Terminal().Parts().Paste.Active());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->Terminal().Parts().Paste.Active(); }, PasteLimitMs));

    // Each line goes out ended by CR alone; the device reports once it has
    // heard nothing for 2 s, with a checksum that depends on the order.
    std::string sent = file;
    std::replace(sent.begin(), sent.end(), '\n', '\r');
    const std::string report = "received " + std::to_string(PastedLines) + " lines, " + std::to_string(file.size()) +
                               " bytes, checksum " + ChecksumText(Checksum(sent)) + "\n>\n";
    EXPECT_TRUE(WaitForScreen(report)) << ScreenText();
}

} // namespace
