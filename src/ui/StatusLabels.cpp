#include "ui/StatusLabels.h"

#include "screen/ScreenGeometry.h"
#include "terminal/StatusText.h"
#include "ui/FormControls.h"

#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

#include <array>
#include <optional>
#include <utility>

using namespace FormControls;

namespace {

const char* const RunningCaption = "  running  ";
const char* const WaitingCaption = "  waiting  ";
const char* const ConnectingCaption = " connecting";
const char* const ReplayCaption = "   replay  ";
const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);
const QColor LimeGreen(0, 255, 0);
const QColor Orange(255, 128, 0);
const QColor Yellow(255, 255, 0);

// How each label is laid out: where it starts, the text it is sized for
// before the first status, its own background, whether it shows from the
// start and whether mouse moves over it reach the window.
struct LabelDesign {
    QLabel* StatusLabels::*Field;
    int Left;
    const char* Sample;
    std::optional<QColor> Background;
    bool Shown;
    bool PassesMovesOn;
};

const std::array<LabelDesign, 12> LabelDesigns{{
    {&StatusLabels::Label1, 0, "000", std::nullopt, true, true},
    {&StatusLabels::Label2, 32, "row=01", std::nullopt, true, true},
    {&StatusLabels::Label3, 88, "col=01", std::nullopt, true, true},
    {&StatusLabels::Label4, 144, "key=000", std::nullopt, true, true},
    {&StatusLabels::Label5, 216, "00000", std::nullopt, true, true},
    {&StatusLabels::Label6, 264, "00000", std::nullopt, true, true},
    {&StatusLabels::Label7, 320, RunningCaption, Green, false, true},
    {&StatusLabels::Label8, 408, " logging ", Orange, true, false},
    {&StatusLabels::Label9, 488, "[00000]", std::nullopt, true, false},
    {&StatusLabels::Label10, 560, "(1,1)", std::nullopt, true, true},
    {&StatusLabels::HistoryLabel, 32, "", Yellow, false, true},
    {&StatusLabels::FailureLabel, 200, "", std::nullopt, false, true},
}};

void SetCaption(QLabel* label, const std::string& text)
{
    const QString caption = QString::fromStdString(text);
    if (label->text() == caption)
        return;
    // The labels' fonts have fixed pitch: only a new length needs a new size.
    const bool resize = caption.size() != label->text().size();
    label->setText(caption);
    if (resize)
        label->adjustSize();
}

} // namespace

StatusLabels::StatusLabels(QWidget* parent, NotesSource lineNotes) : QWidget(parent), LineNotes(std::move(lineNotes))
{
    // Moves over the free parts are passed on by the default handlers.
    setMouseTracking(true);
    setFixedSize(TextBitmapWidth, RowHeight);
    for (const LabelDesign& design : LabelDesigns) {
        QLabel* label = StatusLabel(this, design.Left, QString::fromLatin1(design.Sample));
        if (design.Background)
            SetBackground(label, *design.Background);
        label->setVisible(design.Shown);
        label->setMouseTracking(true);
        this->*design.Field = label;
    }
    Label7->installEventFilter(this);
}

bool StatusLabels::PassesMovesOn(const QWidget* label) const
{
    for (const LabelDesign& design : LabelDesigns) {
        if (this->*design.Field == label)
            return design.PassesMovesOn;
    }
    return true;
}

void StatusLabels::ShowText(QLabel* label, std::string& shown, const std::string& text)
{
    if (shown == text)
        return;
    shown = text;
    SetCaption(label, text);
}

void StatusLabels::Show(const StatusLine& status)
{
    ShowText(Label1, Shown.LastCharText, status.LastCharText);
    ShowText(Label2, Shown.RowText, status.RowText);
    ShowText(Label3, Shown.ColText, status.ColText);
    ShowText(Label4, Shown.KeyText, status.KeyText);
    ShowText(Label5, Shown.RxTimeText, status.RxTimeText);
    Label5->setVisible(status.RxTimeVisible);
    ShowText(Label6, Shown.KeyTimeText, status.KeyTimeText);
    Label7->setVisible(status.RunningVisible);
    Label8->setVisible(status.LoggingVisible);
    ShowText(Label9, Shown.PasteText, status.PasteText);
    Label9->setVisible(status.PasteVisible);
    // Each shows in place of labels that say nothing meanwhile: the cursor's
    // place while the view is in the history, the time since the last key
    // while typing goes nowhere.
    ShowText(HistoryLabel, Shown.HistoryText, status.HistoryText);
    HistoryLabel->setVisible(status.HistoryVisible);
    Label2->setVisible(!status.HistoryVisible);
    Label3->setVisible(!status.HistoryVisible);
    if (Shown.Waiting != status.Waiting || Shown.Connecting != status.Connecting || Shown.Replay != status.Replay) {
        Shown.Waiting = status.Waiting;
        Shown.Connecting = status.Connecting;
        Shown.Replay = status.Replay;
        SetCaption(Label7, status.Waiting      ? WaitingCaption
                           : status.Connecting ? ConnectingCaption
                           : status.Replay     ? ReplayCaption
                                               : RunningCaption);
    }
    if (ShownFailure != status.FailureDetail) {
        ShownFailure = status.FailureDetail;
        SetCaption(FailureLabel, std::string(status.FailureText));
        FailureLabel->setToolTip(QString::fromLocal8Bit(ShownFailure).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }
    FailureLabel->setVisible(status.Waiting);
    Label6->setVisible(status.KeyTimeVisible);
    if (ShownLine != status.LineText || ShownModemLines != status.ModemLinesText) {
        ShownLine = status.LineText;
        ShownModemLines = status.ModemLinesText;
        const QString tip = QString::fromLocal8Bit(ShownLine) + QLatin1Char('\n') + QString::fromLocal8Bit(ShownModemLines);
        Label7->setToolTip(ShownLine.empty() ? QString() : tip);
    }
}

bool StatusLabels::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Label7 || event->type() != QEvent::ToolTip || Label7->toolTip().isEmpty())
        return false;
    const std::string notes = LineNotes();
    if (notes.empty())
        return false;
    const QString tip = Label7->toolTip() + QLatin1Char('\n') + QString::fromLocal8Bit(notes);
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, Label7);
    return true;
}

void StatusLabels::ShowMousePosition(int x, int y)
{
    SetCaption(Label10, StatusText::MousePosition(x, y));
}

void StatusLabels::Blink(int phase)
{
    SetBackground(Label7, phase == 1 ? Red : LimeGreen);
}
