/*
 * Joins a line monitor to its view, with buttons, keys, a find bar and a byte count around them.
 * Open starts the monitor and closing the window stops it. In between, each change the monitor
 * reports arms a timer, whose end brings the view and the count up to date in RefreshNow. The
 * checkable buttons hold the chosen format and time, and the toggle methods copy their state into
 * the view's look. Searches and saves both report in the find bar's note.
 */
#include "ui/LineMonitorWindow.h"

#include "monitor/MonitorSave.h"
#include "terminal/ByteNotation.h"
#include "ui/FindBar.h"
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
    HexButton = ToolButton(this, "hex", "Show the bytes in hex and ASCII, or as text with escapes (Ctrl+H)", true);
    WallClockButton = ToolButton(this, "wall clock",
                             "Time each chunk by the local wall clock, or in seconds since the line opened (Ctrl+T)", true);
    Finder = new FindBar(this,
                         QStringLiteral("Bytes to find, as the view shows them: text with escapes such as \\r and "
                                        "\\x1b, or hex such as 0d 0a (Ctrl+F; Enter or F3 finds the next, "
                                        "Shift+Enter or Shift+F3 the one before)"),
                         [this](SearchWay way) { Find(way); });
    CopyButton = ToolButton(this, "copy", "Copy the selection (Ctrl+C; Ctrl+A selects every row)");
    SaveButton = ToolButton(this, "save", "Save every row as shown to a text file (Ctrl+S)");
    Counts = new QLabel(this);

    // Made without a parent, as addLayout below hands it to the window's layout.
    auto* bar = new QHBoxLayout;
    for (QWidget* control : std::initializer_list<QWidget*>{HexButton, WallClockButton, Finder, CopyButton, SaveButton})
        bar->addWidget(control);
    bar->addStretch();
    bar->addWidget(Counts);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    // The stretch of 1 gives the view all the spare height.
    layout->addWidget(View, 1);
    resize(960, 540);

    connect(HexButton, &QToolButton::clicked, this, &LineMonitorWindow::ToggleFormat);
    connect(WallClockButton, &QToolButton::clicked, this, &LineMonitorWindow::ToggleTime);
    connect(CopyButton, &QToolButton::clicked, View, &MonitorView::Copy);
    connect(SaveButton, &QToolButton::clicked, this, &LineMonitorWindow::Save);
    Finder->AddKeysTo(this, Qt::WindowShortcut);
    // A toggle from code does not emit clicked, so the key has to apply the new state itself; a
    // mouse click does both by way of the connection above.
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
    // A timer already running is left alone: restarting it would put the refresh off for as long
    // as bytes keep coming. Changes at 0, 30 and 90 ms thus share one refresh at about 100 ms.
    Monitor.OnChange([this] {
        if (!RefreshTimer->isActive())
            RefreshTimer->start();
    });
}

LineMonitorWindow::~LineMonitorWindow() = default;

void LineMonitorWindow::Open()
{
    // A window already watching only comes to the front and keeps its record. A new start clears
    // the note, which spoke of the earlier one.
    if (!Monitor.Running()) {
        Monitor.Start();
        Finder->Note->clear();
        RefreshNow();
    }
    show();
    raise();
    activateWindow();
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
    // The monitor stops first, so that the refresh below finds it not running and empties the
    // count. Stopping the timer drops a refresh still waiting.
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
    // The bytes still held, not all that came: a record from byte 100 to 350 shows "250 bytes".
    // Dropped ones are named only when there are some.
    QString counts = QStringLiteral("%1 bytes").arg(record.EndByte() - record.FirstByte());
    if (record.Dropped() != 0)
        counts += QStringLiteral(", %1 dropped").arg(record.Dropped());
    Counts->setText(counts);
}

// Applies the button's state rather than flipping the look, so the button must change first. Only
// the format is replaced in the copied look; the time setting stays.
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
    Find(SearchWay::Forward);
}

void LineMonitorWindow::FindPrevious()
{
    Find(SearchWay::Backward);
}

void LineMonitorWindow::Find(SearchWay way)
{
    // The same query can mean different bytes: "0d 0a" is two bytes in the hex view but five
    // characters in the text view. An empty query leaves the note and the view as they are.
    const std::string query = Finder->Edit->text().toStdString();
    if (query.empty())
        return;
    // Read as the view writes bytes; characters beyond ASCII as UTF-8.
    const NotationBytes bytes =
        View->Look().Format == MonitorFormat::Hex ? ReadHexPairs(query) : ReadEscapedText(query, true);
    // A query that cannot be read is explained in the note and not searched for.
    if (bytes.Fault) {
        Finder->Note->setText(QString::fromStdString(FaultText(*bytes.Fault)));
        return;
    }
    // Brings in what came since the last timed refresh, so that the search covers it too.
    RefreshNow();
    const bool found = View->Find(bytes.Bytes, way);
    Finder->ShowOutcome(found, View->FoundRoundTheEnd(), way);
}

void LineMonitorWindow::Save()
{
    // A stopped monitor has no rows to save, so the dialog is not even asked for.
    if (!Monitor.Running())
        return;
    const std::optional<std::string> path = Asks.SaveFile();
    if (!path)
        return;
    // The record is taken after the dialog, so bytes recorded while it was open are saved too. An
    // empty result means success.
    const std::string failure = SaveMonitorText(Monitor.Record(), View->Look(), *path);
    if (!failure.empty()) {
        Asks.Tell("The monitor's rows cannot be saved: " + *path + "\r" + failure);
        return;
    }
    Finder->Note->setText(QStringLiteral("saved to %1").arg(QString::fromStdString(*path)));
}
