#include "ui/TForm1.h"

#include "picture/ScreenPicture.h"
#include "terminal/KeyMapping.h"
#include "terminal/TextWindow.h"
#include "terminal/TimerArming.h"
#include "ui/CursorBlock.h"
#include "ui/FormControls.h"
#include "ui/KeyTranslation.h"
#include "ui/LineMonitorWindow.h"
#include "ui/MenuPanel.h"
#include "ui/ScreenView.h"
#include "ui/StatusLabels.h"
#include "ui/TextWindowView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <utility>

namespace {

const char* const WindowCaption = "Quillmoor  (build: 17-August-2017)";
const char* const MenuHint = "Right-click for the menu";

constexpr int ScreenTop = StatusLabels::RowHeight;
constexpr int PanelBelowScreenTop = 30;
const auto ReceiveRequest = static_cast<QEvent::Type>(QEvent::registerEventType());
const auto CarryOutRequest = static_cast<QEvent::Type>(QEvent::registerEventType());

// What each menu button runs.
const std::array<std::pair<QToolButton* MenuPanel::*, void (TForm1::*)()>, 12> MenuCommands{{
    {&MenuPanel::SpeedButton1, &TForm1::SpeedButton1Click},
    {&MenuPanel::SpeedButton2, &TForm1::SpeedButton2Click},
    {&MenuPanel::SpeedButton3, &TForm1::SpeedButton3Click},
    {&MenuPanel::SpeedButton4, &TForm1::SpeedButton4Click},
    {&MenuPanel::SpeedButton5, &TForm1::SpeedButton5Click},
    {&MenuPanel::SpeedButton6, &TForm1::SpeedButton6Click},
    {&MenuPanel::SpeedButton7, &TForm1::SpeedButton7Click},
    {&MenuPanel::SpeedButton8, &TForm1::SpeedButton8Click},
    {&MenuPanel::SpeedButton9, &TForm1::SpeedButton9Click},
    {&MenuPanel::SpeedButton10, &TForm1::SpeedButton10Click},
    {&MenuPanel::SpeedButton11, &TForm1::SpeedButton11Click},
    {&MenuPanel::SpeedButton12, &TForm1::SpeedButton12Click},
}};

} // namespace

TForm1::TForm1(PlatformServices& platform, SerialPort& port, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent), Term(std::make_unique<Session>(platform, port)), Platform(platform), Dialogs(dialogs), Port(port)
{
    FormCreate();
    Port.SetReceiveWake([this] { ReceiveSoon(); });
}

TForm1::~TForm1()
{
    Port.SetReceiveWake({});
    FormClose();
}

void TForm1::FormCreate()
{
    setWindowTitle(QString::fromLatin1(WindowCaption));
    setWindowIcon(QIcon(QStringLiteral(":/quillmoor.svg")));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    Status = new StatusLabels(this, [this] { return Term->Parts().Link.LineNotes(); });

    Image1 = new ScreenView(*Term, this);
    Image1->move(0, ScreenTop);

    Memo1 = new TextWindowView(this);
    Memo1->setGeometry(0, ScreenTop, TextBitmapWidth, TextBitmapHeight);
    // The screen's 80 columns fill the text window; a scroll bar would cut
    // them. The history above its 24 rows scrolls with the wheel and the keys.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setEnabled(false);
    Memo1->hide();

    Cursor = new CursorBlock(this, [this](const QRect& area, int ratio) {
        return Image1->Picture(area.translated(-Image1->pos()), ratio);
    });
    Cursor->move(0, ScreenTop);

    Panel1 = new MenuPanel(this);
    Panel1->move(TextBitmapWidth / 2 - Panel1->width() / 2, ScreenTop + PanelBelowScreenTop);
    for (const auto& [button, command] : MenuCommands)
        connect(Panel1->*button, &QToolButton::clicked, this, command);

    WatchMouse(Status);
    WatchMouse(Cursor);
    WatchMouse(Panel1);
    for (QWidget* child : Panel1->findChildren<QWidget*>())
        WatchMouse(child);
    WatchMouse(Memo1);
    // The text window's mouse events arrive on its viewport.
    WatchMouse(Memo1->viewport());

    setFixedSize(TextBitmapWidth, ScreenTop + TextBitmapHeight);

    Timer1 = new QTimer(this);
    Timer1->setInterval(static_cast<int>(CursorBlink::IntervalMs));
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    // The status and pump ticks go off when the session says they are due,
    // and not before: a coarse timer may fire early, for nothing.
    Timer2 = new QTimer(this);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    Timer3 = new QTimer(this);
    connect(Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);
    for (QTimer* timer : {Timer1, Timer2, Timer3})
        timer->setTimerType(Qt::PreciseTimer);
    Timer1->start();
    ApplyTicks();
}

void TForm1::WatchMouse(QWidget* widget)
{
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

bool TForm1::TerminalHasKeyboard() const
{
    return !Memo1->isVisible() && !Panel1->isVisible();
}

void TForm1::Timer3Timer()
{
    Follow(Term->Tick());
    ReadOnIfMoreWaits();
    ApplyTicks(Timer3);
}

void TForm1::ReadOnIfMoreWaits()
{
    // A stream faster than a pass: the next one after the keys, timers and
    // paints that wait.
    if (Term->State().ReadOn)
        ReceiveSoon();
}

void TForm1::ReceiveSoon()
{
    // Posted, not run here: the port calls from inside its own read, and a
    // failure message must not open there. One request covers any number.
    // Behind what else waits, as paints are: keys and timers go first.
    if (ReceiveRequested)
        return;
    ReceiveRequested = true;
    QCoreApplication::postEvent(this, new QEvent(ReceiveRequest), Qt::LowEventPriority);
}

void TForm1::ReceiveNow()
{
    ReceiveRequested = false;
    if (Closed)
        return;
    Follow(Term->Received());
    ReadOnIfMoreWaits();
    ApplyTicks();
}

template <typename Dialog>
auto TForm1::RunModal(Dialog dialog)
{
    struct Depth {
        TForm1& Form;
        explicit Depth(TForm1& form) : Form(form) { ++Form.ModalDepth; }
        ~Depth()
        {
            if (--Form.ModalDepth == 0 && !Form.ToCarryOut.empty())
                Form.CarryOutSoon();
        }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } depth(*this);
    return dialog();
}

void TForm1::Follow(Outcome outcome)
{
    if (Closed)
        return;
    if (outcome.What == Outcome::Kind::Open)
        ShowLineInCaption(outcome.Text);
    if (outcome.What == Outcome::Kind::Failure || outcome.Ask) {
        ToCarryOut.push_back(std::move(outcome));
        CarryOutSoon();
    }
}

void TForm1::CarryOutSoon()
{
    // Posted: the event that asked returns first.
    if (CarryOutRequested || ModalDepth > 0)
        return;
    CarryOutRequested = true;
    QCoreApplication::postEvent(this, new QEvent(CarryOutRequest));
}

void TForm1::CarryOutWaiting()
{
    CarryOutRequested = false;
    // A dialog's own event loop runs this too: what waits comes after it.
    while (!Closed && ModalDepth == 0 && !ToCarryOut.empty()) {
        Outcome next = std::move(ToCarryOut.front());
        ToCarryOut.pop_front();
        CarryOut(next);
    }
    UpdateCaptions();
    ApplyTicks();
}

void TForm1::CarryOut(const Outcome& outcome)
{
    if (outcome.What == Outcome::Kind::Failure)
        RunModal([&] { Platform.ShowMessage(outcome.Text); });
    if (outcome.Ask) {
        const std::optional<AnswerWithOptions> answer =
            RunModal([&] { return Dialogs.AskConnectAnswer(*outcome.Ask); });
        Follow(answer ? Term->Answered(answer->Answer, answer->Options) : Term->Answered(std::nullopt));
    }
}

void TForm1::ApplyTicks(const QTimer* ticked)
{
    if (TicksHeld || Closed)
        return;
    const TickPlan due = Term->TicksWanted();
    for (const auto& [timer, in] : {std::pair{Timer2, due.Status}, std::pair{Timer3, due.Pump}}) {
        const TimerNow now{timer->isActive(), timer->interval(), timer->remainingTime()};
        switch (ArmTimer(now, in, ticked == timer)) {
        case TimerChange::Stop:
            timer->stop();
            break;
        case TimerChange::Start:
            timer->start(static_cast<int>(*in));
            break;
        case TimerChange::Leave:
            break;
        }
    }
}

void TForm1::HoldTicks()
{
    TicksHeld = true;
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
}

void TForm1::Timer2Timer()
{
    const SessionState state = Term->StatusTick();
    const StatusLine status = ReadStatusLine(state);
    ShowLineInCaption(state.Line);
    Status->Show(status);
    ShowCursor(status);
    // The screen repaints with the status line, at most once a frame however
    // much arrives in between, and at once: behind the next pass of a stream
    // the frame would come late.
    Image1->RefreshIfChanged();
    ApplyTicks(Timer2);
    BlinkWithTheTick();
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

void TForm1::BlinkWithTheTick()
{
    if (TicksHeld || Closed)
        return;
    const int blinkIn = std::max(Timer1->remainingTime(), 0);
    const CursorBlink::AtTick blink = CursorBlink::AtStatusTick(static_cast<std::uint32_t>(blinkIn), Term->TicksWanted().Status);
    if (blink.BlinkNow)
        Timer1Timer();
    else if (static_cast<int>(blink.TimerIn) != blinkIn)
        Timer1->start(static_cast<int>(blink.TimerIn));
}

void TForm1::ShowLineInCaption(std::string_view line)
{
    if (CaptionLine == line)
        return;
    CaptionLine = line;
    QString caption = QString::fromLatin1(WindowCaption);
    if (!CaptionLine.empty())
        caption += QStringLiteral(" \u2014 ") + QString::fromLocal8Bit(CaptionLine);
    setWindowTitle(caption);
}

void TForm1::ShowCursor(const StatusLine& status)
{
    if (status.CursorOnGrid) {
        const QPoint cell(CellWidth * (status.CursorCol - 1) + Image1->x(), CellHeight * (status.CursorRow - 1) + Image1->y());
        if (Cursor->pos() != cell)
            Cursor->move(cell);
    }
    // The cursor belongs to the live screen.
    if (status.HistoryVisible)
        Cursor->SetShown(false);
}

void TForm1::Timer1Timer()
{
    Cursor->SetShown(Blink.Tick(Term->TakeCursorMoved()) && !Term->Drawing().View.InHistory());
    Status->Blink(Blink.BlinkPhase);
    // Half a second from this blink, whether its own timer or a status tick brought it.
    if (!TicksHeld && !Closed)
        Timer1->start(static_cast<int>(CursorBlink::IntervalMs));
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        PressedWith.Pressed(VirtualKeyOf(*event), ModifiersOf(*event));
    // The keyboard's menu key opens the menu, as it opens a desktop's context menus.
    if (event->key() == Qt::Key_Menu && !Memo1->isVisible()) {
        UpdateCaptions();
        ShowPanel();
        return;
    }
    if (!TerminalHasKeyboard())
        return;
    // Alt combinations are the system's keys; the terminal's own (Alt+B, Alt+C) act on release.
    if (!(event->modifiers() & Qt::AltModifier))
        Term->KeyDown(VirtualKeyOf(*event), ModifiersOf(*event));
    if (const auto ch = TypedCharOf(*event))
        Term->KeyPress(*ch);
    ApplyTicks();
}

void TForm1::keyReleaseEvent(QKeyEvent* event)
{
    KeyReleased(*event);
}

void TForm1::KeyReleased(const QKeyEvent& event)
{
    if (event.isAutoRepeat())
        return;
    const int virtualKey = VirtualKeyOf(event);
    FormKeyUp(virtualKey, PressedWith.Released(virtualKey, ModifiersOf(event)));
}

void TForm1::FormKeyUp(int virtualKey, int modifiers)
{
    const bool closingKey = virtualKey == VirtualKey::Enter || virtualKey == VirtualKey::Escape;
    if (Memo1->isVisible()) {
        if (closingKey)
            CloseTextWindow();
        return;
    }
    if (Panel1->isVisible()) {
        if (closingKey)
            HidePanel();
        return;
    }
    Term->KeyUp(virtualKey, modifiers);
    const KeyUpAction action = KeyUpMapping(virtualKey, modifiers);
    if (action.SavePicture)
        SaveScreenPicture();
    if (action.OpenMonitor)
        OpenLineMonitor();
    if (action.SendHex)
        SendHexBytes();
    if (action.ChangeSettings)
        ChangeLineSettings();
    ApplyTicks();
}

bool TForm1::focusNextPrevChild(bool)
{
    // Tab belongs to the device, never to focus changes.
    return false;
}

void TForm1::CloseTextWindow()
{
    Memo1->Clear();
    Memo1->setEnabled(false);
    Memo1->hide();
    Memo1->lower();
    setFocus();
}

void TForm1::ShowPanel()
{
    MenuOpened = true;
    QToolTip::hideText();
    Panel1->show();
    Panel1->raise();
}

void TForm1::HidePanel()
{
    Panel1->hide();
    setFocus();
}

void TForm1::HidePanelIfShown()
{
    if (Panel1->isVisible())
        HidePanel();
}

void TForm1::UpdateCaptions()
{
    const SessionState state = Term->State();
    Panel1->ShowState(state.CanDisconnect, state.Logging, state.Capturing);
    Panel1->ShowLogTime(state.LogTime);
}

void TForm1::mousePressEvent(QMouseEvent* event)
{
    FormMouseDown(event->button());
}

void TForm1::FormMouseDown(Qt::MouseButton button)
{
    UpdateCaptions();
    if (button == Qt::RightButton)
        ShowPanel();
    else if (button == Qt::LeftButton)
        HidePanelIfShown();   // a click beside the menu closes it, as a desktop's menus close
}

void TForm1::mouseMoveEvent(QMouseEvent* event)
{
    FormMouseMove(this, event->position().toPoint());
}

void TForm1::FormMouseMove(QWidget* sender, QPoint position)
{
    const QPoint offset = sender == this ? QPoint() : sender->mapTo(this, QPoint());
    const QPoint inWindow = position + offset;
    Status->ShowMousePosition(inWindow.x(), inWindow.y());
}

void TForm1::wheelEvent(QWheelEvent* event)
{
    // Some systems turn Shift+wheel into a sideways turn.
    const QPoint turn = event->angleDelta();
    FormMouseWheel(event->position().toPoint(), turn.y() != 0 ? turn.y() : turn.x(),
                   (event->modifiers() & Qt::ShiftModifier) != 0);
}

void TForm1::FormMouseWheel(QPoint position, int units, bool page)
{
    // The text window scrolls itself; a turn it does not take must not move the screen beneath.
    if (Memo1->isVisible() || !Image1->geometry().contains(position))
        return;
    Term->Wheel(units, page);
    ApplyTicks();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
        const bool silent = (widget == Cursor && Cursor->Shows()) || (widget == Status && !Status->PassesMovesOn(position));
        if (!silent)
            FormMouseMove(widget, position);
        return silent;
    }
    case QEvent::MouseButtonPress: {
        // Beside the menu: on the status labels or the cursor block.
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton && widget != Panel1 && !Panel1->isAncestorOf(widget))
            HidePanelIfShown();
        // Presses on the labels, the cursor block and the panel stay there;
        // the buttons take their own.
        const bool onLabel = widget == Status   ? Status->LabelAt(press->position().toPoint()).has_value()
                             : widget == Cursor ? Cursor->Shows()
                                                : qobject_cast<QLabel*>(widget) != nullptr;
        return onLabel || widget == Panel1;
    }
    case QEvent::KeyRelease:
        if (widget == Memo1) {
            KeyReleased(*static_cast<QKeyEvent*>(event));
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool TForm1::event(QEvent* event)
{
    if (event->type() == ReceiveRequest) {
        ReceiveNow();
        return true;
    }
    if (event->type() == CarryOutRequest) {
        CarryOutWaiting();
        return true;
    }
    if (event->type() == QEvent::UpdateRequest) {
        // The window's paint and flush, then the block where it is drawn apart from them.
        const bool handled = QWidget::event(event);
        Cursor->WindowPainted();
        return handled;
    }
    if (event->type() == QEvent::ToolTip) {
        ShowMenuHint(static_cast<QHelpEvent*>(event));
        return true;
    }
    return QWidget::event(event);
}

void TForm1::ShowMenuHint(QHelpEvent* event)
{
    // Everything is behind the right-click: say so over the screen until the
    // menu has been opened once.
    const QRect screenArea = Image1->geometry();
    if (!MenuOpened && !Memo1->isVisible() && screenArea.contains(event->pos())) {
        QToolTip::showText(event->globalPos(), QString::fromLatin1(MenuHint), this, screenArea);
    } else {
        QToolTip::hideText();
        event->ignore();
    }
}

void TForm1::SpeedButton1Click()
{
    Follow(Term->ToggleConnection());
    CommandDone();
}

void TForm1::SpeedButton2Click()
{
    if (Term->State().Logging) {
        Term->StopLogging();
    } else if (const auto path = RunModal([this] { return Dialogs.AskLogFile(); })) {
        Follow(Term->StartLogging(*path));
    }
    CommandDone();
}

void TForm1::SpeedButton3Click()
{
    CommandDone();
    // The history lies above the screen's rows, which are in view.
    Memo1->SetLines(TextWindowLinesWithHistory(Term->Parts().Screen));
    Memo1->setEnabled(true);
    Memo1->show();
    Memo1->raise();
    Memo1->setFocus();
}

void TForm1::SpeedButton4Click()
{
    // Refused while a paste is active: the panel stays open.
    if (Term->State().PasteActive)
        return;
    if (const auto text = Dialogs.ClipboardText())
        Term->PasteClipboardText(*text);
    CommandDone();
}

void TForm1::SpeedButton5Click()
{
    if (Term->State().PasteActive)
        return;
    if (const auto path = RunModal([this] { return Dialogs.AskTextFile(); }))
        Follow(Term->LoadTextFile(*path));
    CommandDone();
}

void TForm1::SpeedButton6Click()
{
    Term->CancelPaste();
    CommandDone();
}

void TForm1::SpeedButton7Click()
{
    if (Term->State().Capturing) {
        Term->StopCapture();
    } else if (const auto path = RunModal([this] { return Dialogs.AskCaptureFile(); })) {
        Follow(Term->StartCapture(*path));
    }
    CommandDone();
}

void TForm1::SpeedButton8Click()
{
    CommandDone();
    SaveScreenPicture();
}

void TForm1::SpeedButton9Click()
{
    CommandDone();
    OpenLineMonitor();
}

void TForm1::SpeedButton10Click()
{
    CommandDone();
    SendHexBytes();
}

void TForm1::SpeedButton11Click()
{
    Term->StampLogLines(!Term->State().LogTime);
    CommandDone();
}

void TForm1::SpeedButton12Click()
{
    CommandDone();
    ChangeLineSettings();
}

void TForm1::OpenLineMonitor()
{
    if (!MonitorWindow)
        MonitorWindow = std::make_unique<LineMonitorWindow>(
            Term->LineWatchers(), Platform,
            MonitorAsks{[this] { return RunModal([this] { return Dialogs.AskMonitorFile(); }); },
                        [this](const std::string& failure) { Follow(Outcome::Failure(failure)); }});
    MonitorWindow->Open();
}

void TForm1::SendHexBytes()
{
    const std::optional<std::string> text = RunModal([this] { return Dialogs.AskHexSend(); });
    if (text)
        Follow(Term->SendHex(*text));
}

void TForm1::ChangeLineSettings()
{
    const SessionState state = Term->State();
    if (!state.Connected) {
        if (!state.CanDisconnect)
            Follow(Term->ToggleConnection());
        return;
    }
    const LineChoice current = Term->CurrentSettings();
    if (const std::optional<LineChoice> chosen = RunModal([&] { return Dialogs.AskLineSettings(current); }))
        Follow(Term->ChangeSettings(*chosen));
}

void TForm1::SaveScreenPicture()
{
    // The screen as it was when asked: it goes on changing behind the dialog.
    const QImage picture = ScaledPicture(Image1->ShownPicture(), PictureScale);
    const std::optional<std::string> path = RunModal([this] { return Dialogs.AskPictureFile(); });
    if (!path)
        return;
    const std::string failure = SavePicture(*path, picture);
    if (!failure.empty())
        Follow(Outcome::Failure("The picture cannot be saved: " + *path + "\r" + failure));
}

void TForm1::CommandDone()
{
    UpdateCaptions();
    HidePanel();
    ApplyTicks();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TForm1::FormClose()
{
    if (Closed)
        return;
    CloseWithoutWaiting();
    // A moment for the driver to let the closed device go (a USB serial
    // driver finishes after close returns), so that a program started right
    // after this one ends finds the port free.
    Platform.Sleep(200);
}

void TForm1::CloseWithoutWaiting()
{
    if (Closed)
        return;
    Closed = true;
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    if (MonitorWindow)
        MonitorWindow->close();
    Term->Close();
}
