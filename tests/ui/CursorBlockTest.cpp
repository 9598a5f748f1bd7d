// The cursor block blinks by what it paints: shown, what a label with "_" on
// red draws, pixel for pixel; not shown, whatever lies beneath. On an X
// server it is drawn over the window apart from Qt's painting, and must come
// back over everything Qt paints beneath it, but stay under the menu.

#include "FormHarness.h"
#include "support/OnAnXServer.h"
#include "support/QtWidgetsTestApplication.h"
#include "support/ScopedEnvironmentVariable.h"
#include "ui/CursorBlock.h"
#include "ui/FormControls.h"
#include "ui/ScreenView.h"

#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QColor Blue(0, 0, 255);

QImage LabelPicture(QSize size)
{
    QLabel label(QStringLiteral("_"));
    label.setAlignment(Qt::AlignCenter);
    label.setFixedSize(size);
    FormControls::SetBackground(&label, QColor(255, 0, 0));
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void ExpectTheLabelsPictureOrTheGroundBeneath(const char* scale)
{
    const ScopedEnvironmentVariable scaled("QT_SCALE_FACTOR", scale);
    QtWidgetsTestApplication application;
    QWidget ground;
    ground.setFixedSize(40, 30);
    FormControls::SetBackground(&ground, Blue);
    auto* block = new CursorBlock(&ground, [](const QRect& area, int ratio) {
        QImage beneath(area.size() * ratio, QImage::Format_RGB32);
        beneath.fill(Blue);
        return beneath;
    });
    block->move(16, 12);
    const QImage expected = LabelPicture(block->size());
    const auto blockPicture = [&] {
        return ground.grab(block->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    ASSERT_TRUE(block->Shows());
    EXPECT_EQ(blockPicture(), expected);
    block->SetShown(false);
    QImage beneath(expected.size(), QImage::Format_RGB32);
    beneath.fill(Blue);
    EXPECT_EQ(blockPicture(), beneath);
    block->SetShown(true);
    EXPECT_EQ(blockPicture(), expected);
}

TEST(CursorBlock, ShowsWhatTheLabelDrawsOrTheGroundBeneath)
{
    ExpectTheLabelsPictureOrTheGroundBeneath("1");
}

TEST(CursorBlock, ShowsWhatTheLabelDrawsAtTwiceTheSize)
{
    ExpectTheLabelsPictureOrTheGroundBeneath("2");
}

// The window on an X server, its cursor on row 3, whose cells the menu's
// top edge crosses.
struct WindowOnAnXServer {
    FormHarness h;

    WindowOnAnXServer()
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&h.Form));
        h.Connect();
    }

    // The device's bytes on row 3, shown as a status tick shows them.
    void Shows(const std::string& bytes, const std::string& row3)
    {
        h.Device.SendSome(bytes);
        EXPECT_TRUE(h.TickUntil([&] { return h.Row(3) == row3; }));
        h.Form.Timer2Timer();
        QCoreApplication::sendPostedEvents();
    }

    QRect Cell() const { return h.Form.Cursor->geometry(); }

    // What the X server shows there.
    QImage OnTheScreen(const QRect& area)
    {
        return h.Form.screen()
            ->grabWindow(h.Form.winId(), area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    QImage ScreenBeneath() { return ScreenBeneath(Cell()); }
    QImage ScreenBeneath(const QRect& area)
    {
        const QRect cell = area.translated(-h.Form.Image1->pos());
        return h.Form.Image1->grab(cell).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

void ExpectTheBlockOnTheServer(const char* scale)
{
    const OnAnXServer server;
    if (const auto missing = server.Missing())
        GTEST_SKIP() << *missing;
    const ScopedEnvironmentVariable scaled("QT_SCALE_FACTOR", scale);
    WindowOnAnXServer w;
    w.Shows("\x1b[3;41HX\x1b[3;41H", std::string(40, ' ') + "X");
    ASSERT_EQ(w.Cell().topLeft(), QPoint(8 * 40, 16 + 12 * 2));
    const QImage label = LabelPicture(w.Cell().size());
    ASSERT_TRUE(w.h.Form.Cursor->Shows());
    EXPECT_EQ(w.OnTheScreen(w.Cell()), label);
    // A blink off shows the screen, the X beneath; on again, the block.
    w.h.Form.Timer1Timer();
    w.h.Form.Timer1Timer();
    ASSERT_FALSE(w.h.Form.Cursor->Shows());
    EXPECT_EQ(w.OnTheScreen(w.Cell()), w.ScreenBeneath());
    EXPECT_NE(w.ScreenBeneath(), w.OnTheScreen(w.Cell().translated(8, 0)));   // the X is there
    w.h.Form.Timer1Timer();
    EXPECT_EQ(w.OnTheScreen(w.Cell()), label);
    // Qt repaints the screen beneath it: the block comes back over it.
    w.Shows("Y\x1b[3;41H", std::string(40, ' ') + "Y");
    ASSERT_TRUE(w.h.Form.Cursor->Shows());
    EXPECT_EQ(w.OnTheScreen(w.Cell()), label);
    // The cursor moves on: its old cell shows the screen again.
    const QRect left = w.Cell();
    w.Shows("Z", std::string(40, ' ') + "Z");
    ASSERT_EQ(w.Cell(), left.translated(8, 0));
    EXPECT_EQ(w.OnTheScreen(left), w.ScreenBeneath(left));
    EXPECT_EQ(w.OnTheScreen(w.Cell()), label);
    // Covered by another window and uncovered: the block comes back with the exposure.
    {
        QWidget cover;
        cover.setGeometry(w.h.Form.geometry());
        FormControls::SetBackground(&cover, Blue);
        cover.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.OnTheScreen(w.Cell()) == label; }));
    EXPECT_EQ(w.OnTheScreen(left), w.ScreenBeneath(left));
    // The menu's edge crosses the cell: the block shows above it, the menu below.
    w.h.Form.FormMouseDown(Qt::RightButton);
    QCoreApplication::sendPostedEvents();
    const QRect menu = w.h.Form.Panel1->geometry();
    ASSERT_TRUE(menu.contains(w.Cell().bottomLeft()));
    ASSERT_FALSE(menu.contains(w.Cell().topLeft()));
    const QRect above(w.Cell().topLeft(), QPoint(w.Cell().right(), menu.top() - 1));
    const QRect below(QPoint(w.Cell().left(), menu.top()), w.Cell().bottomRight());
    EXPECT_EQ(w.OnTheScreen(above), label.copy(QRect(QPoint(), above.size() * label.devicePixelRatio())));
    const QImage menuPart =
        w.h.Form.Panel1->grab(below.translated(-menu.topLeft())).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(w.OnTheScreen(below), menuPart);
    w.h.Form.Timer1Timer();   // the blink keeps off the menu
    w.h.Form.Timer1Timer();
    EXPECT_EQ(w.OnTheScreen(below), menuPart);
}

TEST(CursorBlock, OnAnXServerBlinksOverTheScreenAndUnderTheMenu)
{
    ExpectTheBlockOnTheServer("1");
}

TEST(CursorBlock, OnAnXServerBlinksAtTwiceTheSize)
{
    ExpectTheBlockOnTheServer("2");
}

} // namespace
