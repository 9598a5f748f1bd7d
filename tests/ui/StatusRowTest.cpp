// The status row is drawn from cached glyphs, a label's changed cells at a
// time, through Qt or, on an X server, from its cells' pictures kept there;
// what reaches the window must be what a row of labels in the same font
// draws, pixel for pixel, after any sequence of changes, and at twice the size.

#include "support/QtWidgetsTestApplication.h"
#include "support/OnAnXServer.h"
#include "support/ScopedEnvironmentVariable.h"
#include "ui/FormControls.h"
#include "ui/StatusLabels.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// The row as labels draw it: each at its left, sized to its text, on its background.
class LabelRow {
public:
    LabelRow()
    {
        Row.setFixedSize(640, StatusLabels::RowHeight);
        Row.setAutoFillBackground(true);
        for (int label = 0; label < StatusLabels::LabelCount; ++label) {
            auto* shown = new QLabel(&Row);
            shown->setFont(FormControls::StatusFont());
            shown->setAutoFillBackground(true);
            Labels[label] = shown;
        }
    }

    QImage Picture(const StatusLabels& drawn)
    {
        for (int label = 0; label < StatusLabels::LabelCount; ++label) {
            const auto name = static_cast<StatusLabels::Label>(label);
            QLabel* shown = Labels[label];
            shown->setText(Expected[label]);
            shown->move(drawn.Place(name).left(), 0);
            shown->adjustSize();
            shown->setFixedHeight(FormControls::StatusLabelHeight);
            FormControls::SetBackground(shown, Backgrounds[label].value_or(Row.palette().color(QPalette::Window)));
            shown->setVisible(Visible[label]);
        }
        return Row.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::array<QString, StatusLabels::LabelCount> Expected;
    std::array<bool, StatusLabels::LabelCount> Visible{};
    std::array<std::optional<QColor>, StatusLabels::LabelCount> Backgrounds{};

private:
    QWidget Row;
    std::array<QLabel*, StatusLabels::LabelCount> Labels{};
};

// Records the region of every paint the row gets.
class PaintRegions : public QObject {
public:
    std::vector<QRegion> Regions;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

struct RowHarness {
    QtWidgetsTestApplication Application;
    StatusLabels Row{nullptr, [] { return std::string(); }};
    LabelRow Reference;
    PaintRegions Paints;

    RowHarness()
    {
        Row.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Row));
        Row.installEventFilter(&Paints);
        Flush();
        Paints.Regions.clear();
    }

    // What the row has put on the window so far: only its repainted parts are new.
    QImage OnTheWindow()
    {
        return Row.screen()->grabWindow(Row.winId(), 0, 0, Row.width(), Row.height()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    void Flush() { QCoreApplication::sendPostedEvents(&Row, QEvent::UpdateRequest); }

    void Show(const StatusLine& status, int blinkPhase)
    {
        Row.Show(status);
        Row.Blink(blinkPhase);
        Flush();
        Reference.Expected = {QString::fromStdString(status.LastCharText), QString::fromStdString(status.RowText),
                              QString::fromStdString(status.ColText),      QString::fromStdString(status.KeyText),
                              QString::fromStdString(status.RxTimeText),   QString::fromStdString(status.KeyTimeText),
                              QString::fromLatin1(status.Waiting      ? "  waiting  "
                                                  : status.Connecting ? " connecting"
                                                                      : "  running  "),
                              QStringLiteral(" logging "),                 QString::fromStdString(status.PasteText),
                              Row.Text(StatusLabels::Label10),             QString::fromStdString(status.HistoryText),
                              QString::fromStdString(std::string(status.FailureText)),
                              QString::fromStdString(std::string(status.NoticeText))};
        Reference.Visible = {true,
                             !status.HistoryVisible,
                             !status.HistoryVisible,
                             true,
                             status.RxTimeVisible && !status.NoticeVisible,
                             status.KeyTimeVisible && !status.NoticeVisible,
                             status.RunningVisible,
                             status.LoggingVisible,
                             status.PasteVisible,
                             true,
                             status.HistoryVisible,
                             status.Waiting,
                             status.NoticeVisible};
        Reference.Backgrounds[StatusLabels::Label7] = blinkPhase == 1 ? QColor(255, 0, 0) : QColor(0, 255, 0);
        Reference.Backgrounds[StatusLabels::Label8] = QColor(255, 128, 0);
        Reference.Backgrounds[StatusLabels::HistoryLabel] = QColor(255, 255, 0);
        Reference.Backgrounds[StatusLabels::NoticeLabel] = QColor(255, 255, 0);
    }
};

// The codes and the cursor's place.
void ShowCodes(StatusLine& status, const char* lastChar, const char* row, const char* col, const char* key)
{
    status.LastCharText = lastChar;
    status.RowText = row;
    status.ColText = col;
    status.KeyText = key;
}

StatusLine Connected(const char* rxTime, const char* keyTime)
{
    StatusLine status;
    ShowCodes(status, "065", "row=01", "col=02", "key=000");
    status.RxTimeText = rxTime;
    status.KeyTimeText = keyTime;
    status.PasteText = "[000000]";
    status.RxTimeVisible = true;
    status.RunningVisible = true;
    return status;
}

// Each state after the one before it, so that most are drawn by repainting a
// few cells over the last picture.
std::vector<std::pair<StatusLine, int>> Sequence()
{
    std::vector<std::pair<StatusLine, int>> states;
    states.emplace_back(Connected("000ms", "00.0s"), 1);
    for (const char* time : {"017ms", "117ms", "999ms", "01.0s", "09.9s", "10.0s", "60.9s", ">1min"})
        states.emplace_back(Connected(time, time), 0);
    StatusLine logging = Connected("01.1s", "12.3s");
    logging.LoggingVisible = true;
    logging.PasteVisible = true;
    logging.PasteText = "[000123]";
    ShowCodes(logging, "255", "row=01", "col=81", "key=127");
    states.emplace_back(logging, 1);
    StatusLine history = logging;
    history.HistoryVisible = true;
    history.HistoryText = "-9999";
    states.emplace_back(history, 0);
    // A line key's notice over the times, and a shorter one after it.
    for (const char* notice : {"no modem lines", "break"}) {
        StatusLine told = Connected("01.2s", "00.1s");
        told.NoticeText = notice;
        told.NoticeVisible = true;
        states.emplace_back(told, 1);
    }
    StatusLine waiting = Connected("04.2s", "04.2s");
    ShowCodes(waiting, "010", "row=24", "col=01", "key=013");
    waiting.RxTimeVisible = false;
    waiting.Waiting = true;
    waiting.KeyTimeVisible = false;
    waiting.FailureText = "ReadFile failed";
    waiting.FailureDetail = "Serial I/O error: ReadFile failed\r(5)  Input/output error";
    states.emplace_back(waiting, 1);
    StatusLine connecting = waiting;
    connecting.Waiting = false;
    connecting.Connecting = true;
    connecting.KeyTimeVisible = true;
    connecting.FailureText = {};
    connecting.FailureDetail = {};
    states.emplace_back(connecting, 0);
    StatusLine disconnected = connecting;
    disconnected.Connecting = false;
    disconnected.RunningVisible = false;
    disconnected.RxTimeVisible = false;
    states.emplace_back(disconnected, 1);
    states.emplace_back(Connected("000ms", "000ms"), 0);
    return states;
}

// From the window, the result of the repaints; or the whole row painted
// anew (the offscreen platform takes the window's picture unscaled only).
enum class Taken { FromTheWindow, PaintedAnew };

void ExpectTheLabelsPicture(Taken taken)
{
    RowHarness h;
    int step = 0;
    for (const auto& [status, phase] : Sequence()) {
        h.Show(status, phase);
        const QImage drawn = taken == Taken::FromTheWindow
                                 ? h.OnTheWindow()
                                 : h.Row.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = h.Reference.Picture(h.Row);
        ASSERT_EQ(drawn.size(), expected.size()) << "step " << step;
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                differing += drawn.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << "step " << step << ", Label5 " << status.RxTimeText;
        ++step;
    }
}

TEST(StatusRow, DrawsWhatLabelsWouldDrawAfterEveryChange)
{
    ExpectTheLabelsPicture(Taken::FromTheWindow);
}

TEST(StatusRow, DrawsWhatLabelsWouldDrawAtTwiceTheSize)
{
    const ScopedEnvironmentVariable scale("QT_SCALE_FACTOR", "2");
    ExpectTheLabelsPicture(Taken::PaintedAnew);
}

TEST(StatusRow, OnAnXServerDrawsWhatLabelsWouldDrawAfterEveryChange)
{
    const OnAnXServer server;
    if (const auto missing = server.Missing())
        GTEST_SKIP() << *missing;
    ExpectTheLabelsPicture(Taken::FromTheWindow);
}

// Twice the size, cells kept at the ratio; one and a half, where cells fall
// between pixels and Qt's painting takes the row.
class StatusRowScaled : public ::testing::TestWithParam<const char*> {};

TEST_P(StatusRowScaled, OnAnXServerDrawsWhatLabelsWouldDraw)
{
    const OnAnXServer server;
    if (const auto missing = server.Missing())
        GTEST_SKIP() << *missing;
    const ScopedEnvironmentVariable scale("QT_SCALE_FACTOR", GetParam());
    ExpectTheLabelsPicture(Taken::FromTheWindow);
}

INSTANTIATE_TEST_SUITE_P(Factors, StatusRowScaled, ::testing::Values("2", "1.5"));

// There a tick is copies on the server: Qt paints nothing.
TEST(StatusRow, OnAnXServerATickPaintsNothingThroughQt)
{
    const OnAnXServer server;
    if (const auto missing = server.Missing())
        GTEST_SKIP() << *missing;
    RowHarness h;
    h.Show(Connected("01.2s", "07.2s"), 1);
    const QImage before = h.OnTheWindow();
    h.Paints.Regions.clear();
    h.Show(Connected("01.3s", "07.3s"), 1);
    EXPECT_TRUE(h.Paints.Regions.empty());
    EXPECT_NE(h.OnTheWindow(), before);
}

TEST(StatusRow, ATickRepaintsOnlyTheChangedCellsOfBothTimesInOnePass)
{
    RowHarness h;
    h.Show(Connected("01.2s", "07.2s"), 1);
    h.Paints.Regions.clear();
    h.Show(Connected("01.3s", "07.3s"), 1);
    ASSERT_EQ(h.Paints.Regions.size(), 1u);
    const QRegion painted = h.Paints.Regions.front();
    const QRect rx = h.Row.Place(StatusLabels::Label5);
    const QRect key = h.Row.Place(StatusLabels::Label6);
    EXPECT_TRUE(painted.intersects(rx));
    EXPECT_TRUE(painted.intersects(key));
    EXPECT_TRUE(QRegion(rx).united(key).contains(painted.boundingRect().topLeft()));
    // The tenths and their neighbours, not the whole labels: the seconds stay.
    EXPECT_LT(painted.intersected(rx).boundingRect().width(), rx.width());
    EXPECT_GT(painted.intersected(rx).boundingRect().left(), rx.left());
    // Nothing changed, nothing painted.
    h.Paints.Regions.clear();
    h.Show(Connected("01.3s", "07.3s"), 1);
    EXPECT_TRUE(h.Paints.Regions.empty());
}

TEST(StatusRow, TheLabelsAtAPointAreTheShownOnes)
{
    RowHarness h;
    StatusLine status = Connected("000ms", "000ms");
    h.Show(status, 1);
    const QPoint onRunning = h.Row.Place(StatusLabels::Label7).center();
    const QPoint onPaste = h.Row.Place(StatusLabels::Label9).center();
    EXPECT_EQ(h.Row.LabelAt(onRunning), StatusLabels::Label7);
    EXPECT_EQ(h.Row.LabelAt(onPaste), std::nullopt);   // hidden: the row's free part
    EXPECT_TRUE(h.Row.PassesMovesOn(onPaste));
    status.PasteVisible = true;
    h.Show(status, 1);
    EXPECT_EQ(h.Row.LabelAt(onPaste), StatusLabels::Label9);
    EXPECT_FALSE(h.Row.PassesMovesOn(onPaste));
    EXPECT_EQ(h.Row.LabelAt(QPoint(639, 15)), std::nullopt);   // below the labels
    // In the history the offset lies over the cursor's place.
    status.HistoryVisible = true;
    status.HistoryText = "-3";
    h.Show(status, 1);
    EXPECT_EQ(h.Row.LabelAt(h.Row.Place(StatusLabels::HistoryLabel).center()), StatusLabels::HistoryLabel);
}

} // namespace
