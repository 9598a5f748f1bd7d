/*
 * Holds the state of the row's labels and tells the painter which rectangles to draw anew. Show,
 * ShowMousePosition and Blink go through the setters for text, visibility and background, which
 * drop calls that change nothing, and each ends with Done, so that the changes of one call go out
 * together. LabelDesigns and Labels are both indexed by Label: the enum and the table must keep
 * the same order.
 */
#include "ui/StatusLabels.h"

#include "screen/ScreenGeometry.h"
#include "terminal/StatusText.h"
#include "ui/FormControls.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QToolTip>

#include <utility>

using namespace FormControls;

namespace {

// All four captions are 11 characters long, so Label7 keeps its width in the fixed-pitch font when
// one replaces another.
const char* const RunningCaption = "  running  ";
const char* const WaitingCaption = "  waiting  ";
const char* const ConnectingCaption = " connecting";
const char* const ReplayCaption = "   replay  ";
const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);
const QColor LimeGreen(0, 255, 0);
const QColor Orange(255, 128, 0);
const QColor Yellow(255, 255, 0);

// How each label is laid out: where it starts, its text before the first
// status, its own background, whether it shows from the start and whether
// mouse moves over it reach the window.
struct LabelDesign {
    int Left;
    const char* Sample;
    std::optional<QColor> Background;
    bool Shown;
    bool PassesMovesOn;
};

// In the order of StatusLabels::Label; a later label lies over an earlier one.
const std::array<LabelDesign, StatusLabels::LabelCount> LabelDesigns{{
    {0, "000", std::nullopt, true, true},
    {32, "row=01", std::nullopt, true, true},
    {88, "col=01", std::nullopt, true, true},
    {144, "key=000", std::nullopt, true, true},
    {216, "00000", std::nullopt, true, true},
    {264, "00000", std::nullopt, true, true},
    {320, RunningCaption, Green, false, true},
    {408, " logging ", Orange, true, false},
    {488, "[00000]", std::nullopt, true, false},
    {560, "(1,1)", std::nullopt, true, true},
    {32, "", Yellow, false, true},
    {200, "", std::nullopt, false, true},
    {216, "", Yellow, false, true},
}};

} // namespace

StatusLabels::StatusLabels(QWidget* parent, NotesSource lineNotes)
    : QWidget(parent), Font(StatusFont(), StatusLabelHeight), LineNotes(std::move(lineNotes))
{
    // Every pixel of the row is painted here: the window need not paint beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves over the free parts are passed on by the default handlers.
    setMouseTracking(true);
    setFixedSize(TextBitmapWidth, RowHeight);
    TakeColours();
    for (int label = 0; label < LabelCount; ++label) {
        LabelState& state = Labels[label];
        const LabelDesign& design = LabelDesigns[label];
        state.Text = QString::fromLatin1(design.Sample);
        state.Width = Font.Width(state.Text);
        state.Background = design.Background;
        state.Visible = design.Shown;
    }
    // Made last, when the row has its size, colours and labels. The setters call Changed, which
    // needs the painter, so the loop above writes the fields directly.
    Painter = MakeRowPainter(*this);
}

StatusLabels::~StatusLabels() = default;

QRect StatusLabels::Place(Label label) const
{
    return {LabelDesigns[label].Left, 0, Labels[label].Width, StatusLabelHeight};
}

const QGlyphRun& StatusLabels::GlyphRun(Label label) const
{
    const LabelState& state = Labels[label];
    // Laid out on first use and kept until SetText drops it. The reference returned points into
    // the label's state, so it must not be held across a change of text.
    if (!state.Glyphs)
        state.Glyphs = Font.Glyphs(state.Text);
    return *state.Glyphs;
}

void StatusLabels::TakeColours()
{
    Own = palette().color(QPalette::Window);
    Ink = palette().color(QPalette::WindowText);
}

void StatusLabels::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange) {
        // Own and Ink are copies and would keep the old palette's colours, so they are read again
        // before the whole row is repainted.
        TakeColours();
        update();
    }
    QWidget::changeEvent(event);
}

std::optional<StatusLabels::Label> StatusLabels::LabelAt(QPoint point) const
{
    // From the top down: where NoticeLabel (12) covers FailureLabel (11) and both are visible, the
    // notice is the one found.
    for (int label = LabelCount - 1; label >= 0; --label) {
        if (Labels[label].Visible && Place(static_cast<Label>(label)).contains(point))
            return static_cast<Label>(label);
    }
    return std::nullopt;
}

bool StatusLabels::PassesMovesOn(QPoint point) const
{
    const std::optional<Label> label = LabelAt(point);
    return !label || LabelDesigns[*label].PassesMovesOn;
}

void StatusLabels::SetText(Label label, const QString& text)
{
    LabelState& state = Labels[label];
    if (state.Text == text)
        return;
    const QRect before = Place(label);
    const LabelGlyphs::Columns changed = Font.Changed(state.Text, text);
    // The font has fixed pitch: only a new length needs a new width.
    if (text.size() != state.Text.size())
        state.Width = Font.Width(text);
    state.Text = text;
    // Dropped before the visibility test, since a hidden label takes new text too and must not
    // come back with old glyphs.
    state.Glyphs.reset();
    if (!state.Visible)
        return;
    // The changed cells are clipped to the old and new places together. If a label shrinks from 56
    // to 42 pixels, the union still spans 56, so the 14 given up can be repainted; the new place
    // alone would leave old characters there.
    const QRect cells(before.left() + changed.First, 0, changed.Last - changed.First, StatusLabelHeight);
    Changed(cells & before.united(Place(label)));
}

void StatusLabels::SetVisible(Label label, bool visible)
{
    if (Labels[label].Visible == visible)
        return;
    Labels[label].Visible = visible;
    // Told on hiding as well as showing, as what lay beneath the label must then be drawn.
    Changed(Place(label));
}

void StatusLabels::SetBackground(Label label, const QColor& colour)
{
    // A label without a background of its own compares unequal to every colour, so the first one
    // set counts as a change.
    if (Labels[label].Background == colour)
        return;
    Labels[label].Background = colour;
    if (Labels[label].Visible)
        Changed(Place(label));
}

void StatusLabels::paintEvent(QPaintEvent* event)
{
    Painter->Paint(event->region());
}

QPaintEngine* StatusLabels::paintEngine() const
{
    // A null engine is Qt's convention for a widget drawn on the screen by other means than
    // QPainter.
    return testAttribute(Qt::WA_PaintOnScreen) ? nullptr : QWidget::paintEngine();
}

bool StatusLabels::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<Label> label = LabelAt(help->pos());
    if (!label || Labels[*label].ToolTip.isEmpty()) {
        // Over the rest of the row the window says what it says there.
        event->ignore();
        return false;
    }
    // The notes go onto a copy, so they do not pile up in the stored tip. They are asked for only
    // when Label7 has a tip already.
    QString tip = Labels[*label].ToolTip;
    if (*label == Label7) {
        const std::string notes = LineNotes();
        if (!notes.empty())
            tip += QLatin1Char('\n') + QString::fromLocal8Bit(notes);
    }
    // Given the label's place, Qt hides the tip once the mouse leaves it.
    QToolTip::showText(help->globalPos(), tip, this, Place(*label));
    return true;
}

void StatusLabels::ShowText(Label label, std::string& shown, const std::string& text)
{
    if (shown == text)
        return;
    shown = text;
    SetText(label, QString::fromStdString(text));
}

void StatusLabels::Show(const StatusLine& status)
{
    ShowText(Label1, Shown.LastCharText, status.LastCharText);
    ShowText(Label2, Shown.RowText, status.RowText);
    ShowText(Label3, Shown.ColText, status.ColText);
    ShowText(Label4, Shown.KeyText, status.KeyText);
    ShowText(Label5, Shown.RxTimeText, status.RxTimeText);
    SetVisible(Label5, status.RxTimeVisible && !status.NoticeVisible);
    ShowText(Label6, Shown.KeyTimeText, status.KeyTimeText);
    SetVisible(Label7, status.RunningVisible);
    SetVisible(Label8, status.LoggingVisible);
    ShowText(Label9, Shown.PasteText, status.PasteText);
    SetVisible(Label9, status.PasteVisible);
    // Each shows in place of labels that say nothing meanwhile: the cursor's
    // place while the view is in the history, the time since the last key
    // while typing goes nowhere; a line key's notice is worth more for its
    // moment than the times.
    ShowText(HistoryLabel, Shown.HistoryText, status.HistoryText);
    SetVisible(HistoryLabel, status.HistoryVisible);
    SetVisible(Label2, !status.HistoryVisible);
    SetVisible(Label3, !status.HistoryVisible);
    if (Shown.Waiting != status.Waiting || Shown.Connecting != status.Connecting || Shown.Replay != status.Replay) {
        Shown.Waiting = status.Waiting;
        Shown.Connecting = status.Connecting;
        Shown.Replay = status.Replay;
        // The first flag set wins: with Waiting and Replay both true the label reads waiting.
        SetText(Label7, QString::fromLatin1(status.Waiting      ? WaitingCaption
                                            : status.Connecting ? ConnectingCaption
                                            : status.Replay     ? ReplayCaption
                                                                : RunningCaption));
    }
    // The detail decides for both: the short text is taken over only along with a new detail.
    if (ShownFailure != status.FailureDetail) {
        ShownFailure = status.FailureDetail;
        SetText(FailureLabel, QString::fromStdString(std::string(status.FailureText)));
        SetToolTip(FailureLabel, QString::fromLocal8Bit(ShownFailure).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }
    SetVisible(FailureLabel, status.Waiting);
    SetVisible(Label6, status.KeyTimeVisible && !status.NoticeVisible);
    if (ShownNotice != status.NoticeText) {
        ShownNotice = status.NoticeText;
        SetText(NoticeLabel, QString::fromStdString(ShownNotice));
    }
    SetVisible(NoticeLabel, status.NoticeVisible);
    if (ShownLine != status.LineText || ShownModemLines != status.ModemLinesText) {
        ShownLine = status.LineText;
        ShownModemLines = status.ModemLinesText;
        const QString tip = QString::fromLocal8Bit(ShownLine) + QLatin1Char('\n') + QString::fromLocal8Bit(ShownModemLines);
        // Without a line text the tip is empty whatever the modem lines say, and event() then
        // leaves the tooltip to the window.
        SetToolTip(Label7, ShownLine.empty() ? QString() : tip);
    }
    Painter->Done();
}

void StatusLabels::ShowMousePosition(int x, int y)
{
    SetText(Label10, QString::fromStdString(StatusText::MousePosition(x, y)));
    // Done follows even when the text stayed the same, so a painter must accept it with no change
    // told before.
    Painter->Done();
}

void StatusLabels::Blink(int phase)
{
    // Any phase but 1 gives lime green. The design's darker green lasts only until the first
    // blink.
    SetBackground(Label7, phase == 1 ? Red : LimeGreen);
    Painter->Done();
}
