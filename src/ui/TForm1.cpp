#include "ui/TForm1.h"

#include "terminal/StatusText.h"
#include "terminal/TextWindow.h"
#include "ui/FormControls.h"
#include "ui/KeyTranslation.h"
#include "ui/ScreenView.h"
#include "ui/TextWindowView.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

using namespace FormControls;

namespace {

const char* const WindowCaption = "Quillmoor  (build: 17-August-2017)";
const char* const ConnectCaption = "CONNECT";
const char* const DisconnectCaption = "DISCONNECT";
const char* const LogCaption = "LOG\rto file";
const char* const StopLogCaption = "STOP\rlogging";
const char* const RunningCaption = "  running  ";
const char* const WaitingCaption = "  waiting  ";
const char* const MenuHint = "Right-click for the menu";

constexpr int ScreenTop = 16;   // the status labels' height plus 2
constexpr int PanelWidth = 425;
constexpr int PanelHeight = 145;
const QColor PanelColour(64, 64, 64);
const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);
const QColor LimeGreen(0, 255, 0);
const QColor Orange(255, 128, 0);
const QColor Yellow(255, 255, 0);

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

TForm1::TForm1(PlatformServices& platform, SerialPort& port, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent), Term(std::make_unique<Session>(platform, port)), Dialogs(dialogs), Port(port)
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

    Label1 = StatusLabel(this, 0, QStringLiteral("000"));
    Label2 = StatusLabel(this, 32, QStringLiteral("row=01"));
    Label3 = StatusLabel(this, 88, QStringLiteral("col=01"));
    Label4 = StatusLabel(this, 144, QStringLiteral("key=000"));
    Label5 = StatusLabel(this, 216, QStringLiteral("00000"));
    Label6 = StatusLabel(this, 264, QStringLiteral("00000"));
    Label7 = StatusLabel(this, 320, QString::fromLatin1(RunningCaption));
    Label8 = StatusLabel(this, 408, QStringLiteral(" logging "));
    Label9 = StatusLabel(this, 488, QStringLiteral("[00000]"));
    Label10 = StatusLabel(this, 560, QStringLiteral("(1,1)"));
    Label7->hide();
    SetBackground(Label7, Green);
    SetBackground(Label8, Orange);
    HistoryLabel = StatusLabel(this, 32, QString());
    SetBackground(HistoryLabel, Yellow);
    HistoryLabel->hide();
    FailureLabel = StatusLabel(this, 200, QString());
    FailureLabel->hide();

    Image1 = new ScreenView(*Term, this);
    Image1->move(0, ScreenTop);

    Memo1 = new TextWindowView(this);
    Memo1->setGeometry(0, ScreenTop, TextBitmapWidth, TextBitmapHeight);
    // The screen's 80 columns fill the text window; a scroll bar would cut
    // them. The history above its 24 rows scrolls with the wheel and the keys.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setEnabled(false);
    Memo1->hide();

    Cursor = new QLabel(QStringLiteral("_"), this);
    Cursor->setAlignment(Qt::AlignCenter);
    Cursor->setGeometry(0, ScreenTop, CellWidth, CellHeight);
    SetBackground(Cursor, Red);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetBackground(Panel1, PanelColour);
    Panel1->setGeometry(TextBitmapWidth / 2 - PanelWidth / 2, ScreenTop + 30, PanelWidth, PanelHeight);
    // Flat buttons show the dark panel through them; light text keeps them readable.
    Panel1->setStyleSheet(QStringLiteral("QToolButton { color: white; background: transparent; border: 1px solid transparent; }"
                                         "QToolButton:hover { border-color: #a0a0a0; }"
                                         "QToolButton:pressed { background: #505050; }"
                                         "QLabel { color: white; }"));
    SpeedButton1 = SpeedButton(Panel1, 24, 16, Caption(ConnectCaption));
    SpeedButton2 = SpeedButton(Panel1, 152, 16, Caption(LogCaption));
    SpeedButton3 = SpeedButton(Panel1, 280, 16, Caption("show as text\rwindow"));
    SpeedButton4 = SpeedButton(Panel1, 24, 64, Caption("paste from\rclipboard"));
    SpeedButton5 = SpeedButton(Panel1, 152, 64, Caption("load from\rtext file"));
    SpeedButton6 = SpeedButton(Panel1, 280, 64, Caption("cancel\rpaste"));
    SpeedButton1->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 16, QFont::SansSerif));
    PanelCaption = new QLabel(QStringLiteral("Quillmoor %1").arg(QStringLiteral(QUILLMOOR_VERSION)), Panel1);
    PanelCaption->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11, QFont::SansSerif));
    PanelCaption->move(24, 120);
    Panel1->hide();
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TForm1::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm1::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TForm1::SpeedButton6Click);

    // Who shares the mouse-move handler, and who swallows presses and moves.
    for (QWidget* widget : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, Label5, Label6, Label7,
                                                          Label8, Label9, Label10, HistoryLabel, FailureLabel,
                                                          Cursor, Panel1, Memo1,
                                                          SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4,
                                                          SpeedButton5, SpeedButton6}) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }
    // The text window's mouse events arrive on its viewport.
    Memo1->viewport()->setMouseTracking(true);
    Memo1->viewport()->installEventFilter(this);

    setFixedSize(TextBitmapWidth, ScreenTop + TextBitmapHeight);

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setInterval(10);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    Timer3 = new QTimer(this);
    Timer3->setInterval(Session::PumpIntervalMs);
    connect(Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);
    Timer1->start();
    Timer2->start();
    Timer3->start();
}

bool TForm1::TerminalHasKeyboard() const
{
    return !Memo1->isVisible() && !Panel1->isVisible();
}

void TForm1::RefreshScreen()
{
    Image1->RefreshIfChanged();
}

void TForm1::Timer3Timer()
{
    Term->Timer3Timer();
}

void TForm1::ReceiveSoon()
{
    // Posted, not run here: the port calls from inside its own read, and a
    // failure message must not open there. One request covers any number.
    if (ReceiveRequested)
        return;
    ReceiveRequested = true;
    QMetaObject::invokeMethod(this, &TForm1::ReceiveNow, Qt::QueuedConnection);
}

void TForm1::ReceiveNow()
{
    ReceiveRequested = false;
    // Behind a device faster than the decoding, the ticks read alone, a
    // budget each: passes in between would leave the window less time.
    if (Closed || Term->ReceiveBehind)
        return;
    Term->Receive();
    Term->SendNow();   // the answers to what came, as at the end of a tick
    WakeTicks();
}

void TForm1::WakeTicks()
{
    if (TicksHeld || Closed)
        return;
    if (!Timer3->isActive())
        Timer3->start();
    if (!Timer2->isActive())
        Timer2->start();
}

void TForm1::HoldTicks()
{
    TicksHeld = true;
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
}

void TForm1::RestIfIdle()
{
    // A 10 ms timer alone costs a desktop close to 1 % of a core. At rest
    // neither tick has anything to do or show until bytes come, a key is
    // pressed or a command runs, and each of those wakes them.
    if (Term->PumpIdle() && StatusLineSettled(*Term)) {
        Timer2->stop();
        Timer3->stop();
    }
}

void TForm1::Timer2Timer()
{
    // The texts are short enough to need no allocation; a label is set only
    // when its text changes, so that a quiet line costs nothing.
    const StatusLine status = ReadStatusLine(*Term);
    ShowCaption(Label1, Shown.LastCharText, status.LastCharText);
    ShowCaption(Label2, Shown.RowText, status.RowText);
    ShowCaption(Label3, Shown.ColText, status.ColText);
    ShowCaption(Label4, Shown.KeyText, status.KeyText);
    ShowCaption(Label5, Shown.RxTimeText, status.RxTimeText);
    Label5->setVisible(status.RxTimeVisible);
    ShowCaption(Label6, Shown.KeyTimeText, status.KeyTimeText);
    Label7->setVisible(status.RunningVisible);
    Label8->setVisible(status.LoggingVisible);
    ShowCaption(Label9, Shown.PasteText, status.PasteText);
    Label9->setVisible(status.PasteVisible);
    if (status.CursorOnGrid) {
        const QPoint cell(CellWidth * (status.CursorCol - 1) + Image1->x(), CellHeight * (status.CursorRow - 1) + Image1->y());
        if (Cursor->pos() != cell)
            Cursor->move(cell);
    }
    ShowHistoryAndFailure(status);
    // The screen repaints with the status line, at most once a tick however
    // much arrives in between.
    RefreshScreen();
    RestIfIdle();
}

void TForm1::ShowCaption(QLabel* label, std::string& shown, const std::string& text)
{
    if (shown == text)
        return;
    shown = text;
    SetCaption(label, text);
}

void TForm1::ShowHistoryAndFailure(const StatusLine& status)
{
    // Each shows in place of labels that say nothing meanwhile: the cursor's
    // place while the cursor is hidden, the time since the last key while
    // typing goes nowhere.
    ShowCaption(HistoryLabel, Shown.HistoryText, status.HistoryText);
    HistoryLabel->setVisible(status.HistoryVisible);
    Label2->setVisible(!status.HistoryVisible);
    Label3->setVisible(!status.HistoryVisible);
    if (status.HistoryVisible)
        Cursor->hide();
    if (Shown.Waiting != status.Waiting) {
        Shown.Waiting = status.Waiting;
        SetCaption(Label7, status.Waiting ? WaitingCaption : RunningCaption);
    }
    if (ShownFailure != status.FailureDetail) {
        ShownFailure = status.FailureDetail;
        SetCaption(FailureLabel, std::string(status.FailureText));
        FailureLabel->setToolTip(QString::fromLocal8Bit(ShownFailure).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }
    FailureLabel->setVisible(status.Waiting);
    Label6->setVisible(!status.Waiting);
}

void TForm1::Timer1Timer()
{
    Cursor->setVisible(Blink.Timer1Timer(Term->Screen) && !Term->View.InHistory());
    SetBackground(Label7, Blink.BlinkPhase == 1 ? Red : LimeGreen);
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
        Term->KeyDown(VirtualKeyOf(*event));
    if (const auto ch = TypedCharOf(*event))
        Term->KeyPress(*ch);
    Term->SendNow();
    WakeTicks();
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
    Term->SendNow();
    WakeTicks();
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
    SpeedButton1->setText(Caption(Term->CanDisconnect() ? DisconnectCaption : ConnectCaption));
    SpeedButton2->setText(Caption(Term->Log.Logging() ? StopLogCaption : LogCaption));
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
    SetCaption(Label10, StatusText::MousePosition(inWindow.x(), inWindow.y()));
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
    Term->View.Wheel(units, page);
    RefreshScreen();
    WakeTicks();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool silent = widget == Label8 || widget == Label9 || widget == Cursor;
    switch (event->type()) {
    case QEvent::MouseMove:
        if (!silent)
            FormMouseMove(widget, static_cast<QMouseEvent*>(event)->position().toPoint());
        return silent;
    case QEvent::MouseButtonPress:
        // Beside the menu: on the status labels or the cursor block.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && widget != Panel1
            && !Panel1->isAncestorOf(widget))
            HidePanelIfShown();
        // Presses on the labels and the panel stay there; the buttons take their own.
        return qobject_cast<QLabel*>(widget) != nullptr || widget == Panel1;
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
    Term->ToggleConnection([this](const std::string& current) { return Dialogs.AskPortSpec(current); });
    UpdateCaptions();
    Panel1->hide();
    WakeTicks();
}

void TForm1::SpeedButton2Click()
{
    if (Term->Log.Logging()) {
        Term->StopLogging();
    } else if (const auto path = Dialogs.AskLogFile()) {
        Term->StartLogging(*path);
    }
    UpdateCaptions();
    Panel1->hide();
    WakeTicks();
}

void TForm1::SpeedButton3Click()
{
    // The history lies above the screen's rows, which are in view.
    Memo1->SetLines(TextWindowLinesWithHistory(Term->Screen));
    Panel1->hide();
    Memo1->setEnabled(true);
    Memo1->show();
    Memo1->raise();
    Memo1->setFocus();
}

void TForm1::SpeedButton4Click()
{
    if (Term->Paste.Active())
        return;
    if (const auto text = Dialogs.ClipboardText())
        Term->PasteClipboardText(*text);
    Panel1->hide();
    WakeTicks();
}

void TForm1::SpeedButton5Click()
{
    if (Term->Paste.Active())
        return;
    if (const auto path = Dialogs.AskTextFile())
        Term->LoadTextFile(*path);
    Panel1->hide();
    WakeTicks();
}

void TForm1::SpeedButton6Click()
{
    Term->CancelPaste();
    Panel1->hide();
    WakeTicks();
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
    Term->Platform.Sleep(200);
}

void TForm1::CloseWithoutWaiting()
{
    if (Closed)
        return;
    Closed = true;
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    Term->Close();
}
