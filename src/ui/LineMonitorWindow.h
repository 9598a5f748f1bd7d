#pragma once

#include "monitor/LineMonitor.h"
#include "terminal/SearchWay.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class FindBar;
class MonitorView;
class QLabel;
class QTimer;
class QToolButton;

// The line monitor's window (Alt+M): every byte both ways since it opened,
// each chunk with its time and direction, in text or hex, with search, copy
// and save. It watches the line only while it is open; closed, it holds
// nothing and costs the line nothing. It shows what came at most every
// RefreshMs, however fast it comes.
// Its save dialog and its failure go through the window that owns it, which
// runs one dialog at a time.
struct MonitorAsks {
    std::function<std::optional<std::string>()> SaveFile;   // none: cancelled
    std::function<void(const std::string&)> Tell;
};

class LineMonitorWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int RefreshMs = 100;

    LineMonitorWindow(LineTap& line, PlatformServices& platform, MonitorAsks asks);
    ~LineMonitorWindow() override;

    // Shown and in front, watching from now on when it was closed.
    void Open();

    // What RefreshMs after a change does, at once: for tests.
    void RefreshNow();

    void ToggleFormat();
    void ToggleTime();
    void FindNext();
    void FindPrevious();
    void Save();

    MonitorView* View;
    QToolButton* HexButton;
    QToolButton* WallClockButton;
    FindBar* Finder;   // its note also says what the last save did
    QToolButton* CopyButton;
    QToolButton* SaveButton;
    QLabel* Counts;   // what the record holds

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Find(SearchWay way);
    void ShowCounts();

    LineMonitor Monitor;
    MonitorAsks Asks;
    QTimer* RefreshTimer;
};
