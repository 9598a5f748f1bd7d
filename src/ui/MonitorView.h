#pragma once

#include "monitor/LineMonitor.h"
#include "monitor/MonitorRows.h"
#include "monitor/MonitorSearch.h"
#include "ui/TextSelection.h"

#include <QAbstractScrollArea>

#include <optional>
#include <string>
#include <vector>

// The line monitor's rows, of which only those in view are formatted, in a
// fixed-pitch font; read-only, with mouse selection and copy as the text
// window has them. While it shows the last row it stays on the last row as
// more come; scrolled back, it stays on the rows it shows while older ones go,
// and at the top it stays at the top.
class MonitorView : public QAbstractScrollArea {
    Q_OBJECT
public:
    MonitorView(const LineMonitor& monitor, QWidget* parent);

    void SetLook(MonitorLook look);
    MonitorLook Look() const { return Shown; }

    // Takes in what the record gained or lost since the last time.
    void Refresh();

    // Finds bytes from the last match on, or from the rows in view, and
    // selects and shows them; round to the other end once. False when none are held.
    bool Find(std::string_view bytes, SearchWay way);
    bool FoundRoundTheEnd() const { return Wrapped; }

    // The selection to the clipboard; nothing happens when none is made.
    void Copy() const;
    QString SelectedText() const;
    void SelectAll();

    // The rows in view as shown, the dropped notice included: for tests.
    std::vector<std::string> RowsInView() const;
    bool ShowsTheEnd() const { return Following; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool Held() const { return Monitor.Running(); }
    // Display rows: the dropped notice first, where bytes were dropped, then the record's.
    bool ShowsNotice() const;
    std::uint64_t DisplayRows() const;
    // The record's row of a display row; none for the notice.
    std::optional<std::uint64_t> RecordRow(std::uint64_t display) const;
    std::string DisplayText(std::uint64_t display) const;
    int RowHeight() const;
    int ColumnWidth() const;
    int VisibleRows() const;
    void UpdateScrollBars();
    void FollowScrollBar(int value);
    MonitorPlace PlaceAt(QPoint point) const;
    void ShowRow(std::uint64_t row);

    const LineMonitor& Monitor;
    MonitorLook Shown;
    std::uint64_t TopRow = 0;   // the record's row at the top, while not following
    bool Following = true;
    bool AtTop = false;         // scrolled to the first row, the dropped notice's
    bool Adjusting = false;     // the scroll bar moved by Refresh, not by the user
    TextSelection<MonitorPlace> Selection;
    std::optional<ByteRange> LastFound;
    bool Wrapped = false;
};
