/*
 * Drives the real form through a harness and checks what its picture and capture buttons leave on
 * disk and on screen. The picture tests feed a drawing into the terminal, put a path where the
 * file dialog would return it, then compare the saved PNG pixel by pixel with a grab of the screen
 * area. The capture test records bytes sent by the device and reads them back through
 * CaptureReader. The last test checks the status label during a replay.
 */
#include "FormHarness.h"
#include "capture/CaptureReader.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TempDirectory.h"
#include "ui/MenuPanel.h"
#include "ui/ScreenView.h"
#include "ui/StatusLabels.h"

#include <QImage>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <array>

namespace {

// Text in colours, a rejected sequence shown raw, and a filled box on the layer.
const std::string Drawing = "\x1b[2J\x1b[H\x1b[1;33mTitle \x1b[0;44mblue\x1b[0m\r\n\x1b[99xraw\r\n"
                            "\x10INK 255 0 255 1\r\x10LINE 400 150 500 150\r\x10" "DRAWTO 500 250\r\x10" "DRAWTO 400 250\r"
                            "\x10" "DRAWTO 400 150\r\x10""FILL 450 200\r\n";

// What the screen area shows, as the toolkit paints it.
QImage Painted(TForm1& form)
{
    form.Image1->repaint();
    // QImage equality also compares the pixel format, so this and Saved both convert to RGB32
    // before their results meet.
    return form.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Saved(const std::string& path)
{
    // A file that is missing or not a PNG gives a null image, which fails the size and equality
    // checks.
    return QImage(QString::fromStdString(path), "PNG").convertToFormat(QImage::Format_RGB32);
}

TEST(SavePicture, TheSavedPictureIsWhatTheScreenAreaShowsLiveOrInTheHistory)
{
    TempDirectory dir;
    FormHarness h;
    h.Terminal().Feed(Drawing);
    for (int line = 0; line < 30; ++line)
        h.Terminal().Feed("\r\nscrolled " + std::to_string(line));
    h.Form.Timer2Timer();

    h.Dialogs.PictureFile = dir.File("live.png").string();
    h.Form.SpeedButton8Click();
    const QImage live = Saved(*h.Dialogs.PictureFile);
    ASSERT_EQ(live.size(), QSize(640, 288));
    EXPECT_EQ(live, Painted(h.Form));
    // The drawn box spans x 400 to 500 and y 150 to 250, so (450, 200) is its centre, filled with
    // INK 255 0 255. It is still there after thirty lines have scrolled the text.
    EXPECT_EQ(live.pixel(450, 200), qRgb(255, 0, 255));
    EXPECT_TRUE(h.Platform.Messages.empty());

    // Back in the history the text shows without the layer, and Alt+P saves that.
    QWheelEvent wheel(QPoint(300, 200), h.Form.mapToGlobal(QPoint(300, 200)), QPoint(), QPoint(0, 10 * 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Ten wheel notches of 120 units each. sendEvent delivers before it returns, so the view has
    // moved when Alt+P arrives.
    QApplication::sendEvent(&h.Form, &wheel);
    h.Dialogs.PictureFile = dir.File("history.png").string();
    QTest::keyClick(&h.Form, Qt::Key_P, Qt::AltModifier);
    const QImage history = Saved(*h.Dialogs.PictureFile);
    EXPECT_EQ(history, Painted(h.Form));
    EXPECT_EQ(history.pixel(450, 200), qRgb(0, 0, 0));
    EXPECT_NE(history, live);

    // A name that cannot be written is told; a cancelled dialog writes nothing.
    h.Dialogs.PictureFile = dir.Path().string();
    h.Form.SpeedButton8Click();
    // The message is shown from the event loop after the click has returned, so the posted events
    // must run before Messages is read.
    h.RunPosted();
    EXPECT_EQ(h.Platform.Messages, std::vector<std::string>{"The picture cannot be saved: " + dir.Path().string() + "\rIs a directory"});
    h.Dialogs.PictureFile.reset();
    h.Form.SpeedButton8Click();
    EXPECT_EQ(h.Platform.Messages.size(), 1u);
}

TEST(SavePicture, AtTheWindowsScaleEveryScreenPixelIsABlockAsTheWindowShowsIt)
{
    // As --scale 2 sets it.
    const ScopedEnvironmentVariable scale("QT_SCALE_FACTOR", "2");
    TempDirectory dir;
    // Qt reads QT_SCALE_FACTOR as the application starts, so the variable has to be set before the
    // harness is made.
    FormHarness h;
    h.Form.PictureScale = 2;
    h.Terminal().Feed(Drawing);
    h.Form.Timer2Timer();
    h.Dialogs.PictureFile = dir.File("scaled.png").string();
    h.Form.SpeedButton8Click();
    const QImage saved = Saved(*h.Dialogs.PictureFile);
    // Twice 640 by 288.
    ASSERT_EQ(saved.size(), QSize(1280, 576));
    QImage shown = Painted(h.Form);
    // The grab carries the window's pixel ratio. Resetting it changes no pixels.
    shown.setDevicePixelRatio(1);
    EXPECT_EQ(saved, shown);
}

TEST(Panel, CaptureStartsAndStopsFromTheMenuWithItsCaption)
{
    TempDirectory dir;
    const std::string path = dir.File("session.cap").string();
    FormHarness h;
    h.Connect();
    h.Dialogs.CaptureFile = path;
    h.Form.SpeedButton7Click();
    EXPECT_TRUE(h.Terminal().State().Capturing);
    h.Form.FormMouseDown(Qt::RightButton);
    EXPECT_EQ(h.Form.Panel1->SpeedButton7->text(), QStringLiteral("STOP\ncapture"));
    h.Form.FormMouseDown(Qt::LeftButton);
    h.Device.SendSome("captured");
    // The bytes must have reached the screen before the second click ends the capture, or the file
    // could miss them.
    ASSERT_TRUE(h.TickUntil([&] { return h.Row(1) == "captured"; }));
    h.Form.SpeedButton7Click();
    EXPECT_FALSE(h.Terminal().State().Capturing);
    EXPECT_EQ(h.Form.Panel1->SpeedButton7->text(), QStringLiteral("CAPTURE\nto file"));

    CaptureReader reader;
    ASSERT_EQ(reader.Open(path), "");
    std::array<char, 100> piece{};
    std::string played;
    std::string fault;
    // Appends only as many bytes as Read reports, since the rest of the piece is not recorded
    // data.
    while (reader.NextAt())
        played.append(piece.data(), reader.Read(piece, fault));
    EXPECT_EQ(played, "captured");
    h.Dialogs.CaptureFile.reset();   // a cancelled dialog changes nothing
    h.Form.SpeedButton7Click();
    EXPECT_FALSE(h.Terminal().State().Capturing);
}

TEST(Form, AReplayShowsReplayWhereRunningStands)
{
    FormHarness h;
    TerminalOptions options;
    options.Replay = true;
    h.Terminal().UseOptions(options);
    h.Connect();
    h.Form.Timer2Timer();
    EXPECT_TRUE(h.Form.Status->Shows(StatusLabels::Label7));
    // The padding spaces are part of the label's text and are compared too.
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::Label7), QStringLiteral("   replay  "));
}

} // namespace
