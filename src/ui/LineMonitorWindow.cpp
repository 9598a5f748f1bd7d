#include "ui/LineMonitorWindow.h"

#include "monitor/MonitorSave.h"
#include "terminal/ByteNotation.h"
#include "ui/MonitorView.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace {

QToolButton* Button(QWidget* parent, const char* text, const char* tip, bool checkable = false)
{
    auto* button = new QToolButton(parent);
    button->setText(QString::fromLatin1(text));
    button->setToolTip(QString::fromLatin1(tip));
    button->setCheckable(checkable);
    return button;
}

// A key of the window's own, wherever its focus is.
void AddKey(QWidget* window, const QKeySequence& key, const std::function<void()>& run)
{
    auto* action = new QAction(window);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, window, run);
    window->addAction(action);
}

} // namespace

LineMonitorWindow::LineMonitorWindow(LineTap& line, PlatformServices& platform, MonitorAsks asks)
    : Monitor(line, platform), Asks(std::move(asks))
{
    setWindowTitle(QStringLiteral("Quillmoor line monitor"));
    View = new MonitorView(Monitor, this);
    HexButton = Button(this, "hex", "Show the bytes in hex and ASCII, or as text with escapes (Ctrl+H)", true);
    WallClockButton = Button(this, "wall clock",
                             "Time each chunk by the local wall clock, or in seconds since the line opened (Ctrl+T)", true);
    FindEdit = new QLineEdit(this);
    FindEdit->setPlaceholderText(QStringLiteral("find"));
    FindEdit->setToolTip(QStringLiteral("Bytes to find, as the view shows them: text with escapes such as \\r and "
                                        "\\x1b, or hex such as 0d 0a (Ctrl+F; Enter or F3 finds the next, "
                                        "Shift+Enter or Shift+F3 the one before)"));
    PreviousButton = Button(this, "<", "Find the match before (Shift+F3)");
    NextButton = Button(this, ">", "Find the next match (F3)");
    CopyButton = Button(this, "copy", "Copy the selection (Ctrl+C; Ctrl+A selects every row)");
    SaveButton = Button(this, "save", "Save every row as shown to a text file (Ctrl+S)");
    Note = new QLabel(this);
    Counts = new QLabel(this);

    auto* bar = new QHBoxLayout;
    for (QWidget* control : std::initializer_list<QWidget*>{HexButton, WallClockButton, FindEdit, PreviousButton, NextButton,
                                                           CopyButton, SaveButton, Note})
        bar->addWidget(control);
    bar->addStretch();
    bar->addWidget(Counts);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(View, 1);
    resize(960, 540);

    connect(HexButton, &QToolButton::clicked, this, &LineMonitorWindow::ToggleFormat);
    connect(WallClockButton, &QToolButton::clicked, this, &LineMonitorWindow::ToggleTime);
    connect(PreviousButton, &QToolButton::clicked, this, &LineMonitorWindow::FindPrevious);
    connect(NextButton, &QToolButton::clicked, this, &LineMonitorWindow::FindNext);
    connect(CopyButton, &QToolButton::clicked, View, &MonitorView::Copy);
    connect(SaveButton, &QToolButton::clicked, this, &LineMonitorWindow::Save);
    FindEdit->installEventFilter(this);
    AddKey(this, QKeySequence(Qt::Key_F3), [this] { FindNext(); });
    AddKey(this, QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { FindPrevious(); });
    AddKey(this, QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        FindEdit->setFocus();
        FindEdit->selectAll();
    });
    AddKey(this, QKeySequence(Qt::CTRL | Qt::Key_H), [this] {
        HexButton->toggle();
        ToggleFormat();
    });
    AddKey(this, QKeySequence(Qt::CTRL | Qt::Key_T), [this] {
        WallClockButton->toggle();
        ToggleTime();
    });
    AddKey(this, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save(); });

    RefreshTimer = new QTimer(this);
    RefreshTimer->setSingleShot(true);
    RefreshTimer->setInterval(RefreshMs);
    connect(RefreshTimer, &QTimer::timeout, this, &LineMonitorWindow::RefreshNow);
    Monitor.OnChange([this] {
        if (!RefreshTimer->isActive())
            RefreshTimer->start();
    });
}

LineMonitorWindow::~LineMonitorWindow() = default;

void LineMonitorWindow::Open()
{
    if (!Monitor.Running()) {
        Monitor.Start();
        Note->clear();
        RefreshNow();
    }
    show();
    raise();
    activateWindow();
}

bool LineMonitorWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the find box finds the next match, Shift+Enter the one before.
    if (watched == FindEdit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Find(!(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LineMonitorWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc closes it, as it closes the text window, from wherever it comes.
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void LineMonitorWindow::closeEvent(QCloseEvent* event)
{
    Monitor.Stop();
    RefreshTimer->stop();
    RefreshNow();
    event->accept();
}

void LineMonitorWindow::RefreshNow()
{
    View->Refresh();
    ShowCounts();
}

void LineMonitorWindow::ShowCounts()
{
    if (!Monitor.Running()) {
        Counts->clear();
        return;
    }
    const MonitorRecord& record = Monitor.Record();
    QString counts = QStringLiteral("%1 bytes").arg(record.EndByte() - record.FirstByte());
    if (record.Dropped() != 0)
        counts += QStringLiteral(", %1 dropped").arg(record.Dropped());
    Counts->setText(counts);
}

void LineMonitorWindow::ToggleFormat()
{
    MonitorLook look = View->Look();
    look.Format = HexButton->isChecked() ? MonitorFormat::Hex : MonitorFormat::Text;
    View->SetLook(look);
}

void LineMonitorWindow::ToggleTime()
{
    MonitorLook look = View->Look();
    look.Time = WallClockButton->isChecked() ? MonitorTime::WallClock : MonitorTime::SinceOpen;
    View->SetLook(look);
}

void LineMonitorWindow::FindNext()
{
    Find(true);
}

void LineMonitorWindow::FindPrevious()
{
    Find(false);
}

void LineMonitorWindow::Find(bool forward)
{
    const std::string query = FindEdit->text().toStdString();
    if (query.empty())
        return;
    // Read as the view writes bytes; characters beyond ASCII as UTF-8.
    const NotationBytes bytes =
        View->Look().Format == MonitorFormat::Hex ? ReadHexPairs(query) : ReadEscapedText(query, true);
    if (bytes.Fault) {
        Note->setText(QString::fromStdString(FaultText(*bytes.Fault)));
        return;
    }
    RefreshNow();
    if (!View->Find(bytes.Bytes, forward ? SearchWay::Forward : SearchWay::Backward))
        Note->setText(QStringLiteral("not found"));
    else if (View->FoundRoundTheEnd())
        Note->setText(forward ? QStringLiteral("found from the start") : QStringLiteral("found from the end"));
    else
        Note->clear();
}

void LineMonitorWindow::Save()
{
    if (!Monitor.Running())
        return;
    const std::optional<std::string> path = Asks.SaveFile();
    if (!path)
        return;
    const std::string failure = SaveMonitorText(Monitor.Record(), View->Look(), *path);
    if (!failure.empty()) {
        Asks.Tell("The monitor's rows cannot be saved: " + *path + "\r" + failure);
        return;
    }
    Note->setText(QStringLiteral("saved to %1").arg(QString::fromStdString(*path)));
}
