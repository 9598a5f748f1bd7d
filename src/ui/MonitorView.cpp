/*
 * Shows a line monitor's record as rows of text, formatting them anew from the record whenever it
 * paints, hit-tests or copies. Positions come in two counts: display rows, which the scroll bar
 * uses and which begin with the dropped notice when there is one, and the record's own row
 * numbers, which the selection and TopRow hold. RecordRow turns the first into the second. Refresh
 * moves the bar to suit the record, while FollowScrollBar takes other moves of the bar back into
 * Following, AtTop and TopRow.
 */
#include "ui/MonitorView.h"

#include "terminal/TextWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// The widest a row of each format can be, in columns past its prefix: every
// byte of a text row written \xHH, or a hex row's digits and its ASCII.
std::size_t WidestData(MonitorFormat format)
{
    return format == MonitorFormat::Text ? MonitorRecord::TextRowBytes * 4 : MonitorRecord::HexRowBytes * 4 + 1;
}

QString Latin1(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

MonitorView::MonitorView(const LineMonitor& monitor, QWidget* parent) : QAbstractScrollArea(parent), Monitor(monitor)
{
    // Columns are turned into pixels by multiplying with one character's width, so the font must
    // be of fixed pitch.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    // Qt no longer clears the viewport before a paint, so paintEvent has to fill all of it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &MonitorView::FollowScrollBar);
}

void MonitorView::SetLook(MonitorLook look)
{
    // This must run while Shown still holds the old format, since TopRow is a row number in that
    // format. The top row's first byte leads from one numbering to the other.
    if (Held() && !Following && look.Format != Shown.Format) {
        // The same bytes stay at the top in the other format's rows.
        const MonitorRows before(Monitor.Record(), Shown.Format);
        if (TopRow >= before.First() && TopRow < before.End())
            TopRow = MonitorRows(Monitor.Record(), look.Format).Holding(before.At(TopRow).Begin).Number;
    }
    // Selected places are rows and columns of one format and mean nothing in the other. LastFound
    // can stay, as it is a range of bytes.
    if (look.Format != Shown.Format)
        Selection.Select({}, {});
    Shown = look;
    Refresh();
}

bool MonitorView::ShowsNotice() const
{
    return Held() && Monitor.Record().Dropped() != 0;
}

std::uint64_t MonitorView::DisplayRows() const
{
    if (!Held())
        return 0;
    // Rows 100 up to but not including 150 with a notice above them make 51 display rows.
    const MonitorRows rows(Monitor.Record(), Shown.Format);
    return rows.End() - rows.First() + (ShowsNotice() ? 1 : 0);
}

// With a notice and a first row of 100, display row 0 gives none and display row 5 gives 104. The
// result is not checked against the record's end; callers do that.
std::optional<std::uint64_t> MonitorView::RecordRow(std::uint64_t display) const
{
    const bool notice = ShowsNotice();
    if (notice && display == 0)
        return std::nullopt;
    return Monitor.Record().FirstRow(Shown.Format) + display - (notice ? 1 : 0);
}

int MonitorView::RowHeight() const
{
    // At least one pixel, because heights and widths are divided by this and by ColumnWidth.
    return std::max(1, fontMetrics().height());
}

int MonitorView::ColumnWidth() const
{
    return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M')));
}

int MonitorView::VisibleRows() const
{
    return std::max(1, viewport()->height() / RowHeight());
}

void MonitorView::UpdateScrollBars()
{
    // Scroll bars count in int, so a larger number of rows is cut to what one can hold.
    const auto rows = static_cast<int>(std::min<std::uint64_t>(DisplayRows(), INT32_MAX));
    // The bar's value is the display row at the top: 1000 rows with 40 visible give a range of 0
    // to 960.
    verticalScrollBar()->setRange(0, std::max(0, rows - VisibleRows()));
    verticalScrollBar()->setPageStep(VisibleRows());
    const auto columns = static_cast<int>(PrefixWidth(Shown.Time) + WidestData(Shown.Format));
    horizontalScrollBar()->setRange(0, std::max(0, columns * ColumnWidth() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(ColumnWidth());
}

void MonitorView::Refresh()
{
    // Setting the range or the value can make the bar report a move. Without this flag
    // FollowScrollBar would take that for the user's scrolling and overwrite the place being
    // restored.
    Adjusting = true;
    UpdateScrollBars();
    QScrollBar* bar = verticalScrollBar();
    if (Following || !Held()) {
        bar->setValue(bar->maximum());
    } else if (AtTop) {
        bar->setValue(0);
    } else {
        const std::uint64_t first = Monitor.Record().FirstRow(Shown.Format);
        // A top row that has been dropped gives way to the oldest one still there. With TopRow
        // 120, first row 100 and a notice, the bar goes to 21.
        const std::uint64_t top = std::max(TopRow, first) - first + (ShowsNotice() ? 1 : 0);
        bar->setValue(static_cast<int>(std::min<std::uint64_t>(top, static_cast<std::uint64_t>(bar->maximum()))));
    }
    Adjusting = false;
    viewport()->update();
}

void MonitorView::FollowScrollBar(int value)
{
    if (Adjusting || !Held())
        return;
    // Reaching the bottom turns following on again, as does a range too short to scroll. Being at
    // the bottom wins over being at the top.
    Following = value >= verticalScrollBar()->maximum();
    AtTop = value == 0 && !Following;
    const std::optional<std::uint64_t> row = RecordRow(static_cast<std::uint64_t>(value));
    TopRow = row ? *row : Monitor.Record().FirstRow(Shown.Format);
}

void MonitorView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new height changes how many rows fit and so the bar's range; Refresh then restores the
    // place from the kept state.
    Refresh();
}

std::vector<std::string> MonitorView::RowsInView() const
{
    std::vector<std::string> texts;
    const std::uint64_t total = DisplayRows();
    std::uint64_t display = static_cast<std::uint64_t>(verticalScrollBar()->value());
    // One row more than fits whole, for the part of a row at the bottom edge.
    const std::uint64_t end = std::min<std::uint64_t>(total, display + static_cast<std::uint64_t>(VisibleRows()) + 1);
    if (display >= end)
        return texts;
    // Only display row 0 can have no record row, so past this point RecordRow has a value.
    if (!RecordRow(display)) {
        texts.emplace_back(DroppedNotice);
        ++display;
    }
    if (display >= end)
        return texts;
    // The first row found by its number, the rest walked to.
    const MonitorRecord& record = Monitor.Record();
    const MonitorRows rows(record, Shown.Format);
    MonitorRow row = rows.At(*RecordRow(display));
    for (;;) {
        texts.push_back(FormatRow(record, row, Shown));
        // Leaving before the step keeps After from being asked for a row beyond the last one
        // wanted.
        if (++display == end)
            return texts;
        row = rows.After(row);
    }
}

void MonitorView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QPalette& colours = palette();
    painter.fillRect(viewport()->rect(), colours.color(QPalette::Base));
    const std::vector<std::string> texts = RowsInView();
    const int height = RowHeight();
    const int width = ColumnWidth();
    const int left = -horizontalScrollBar()->value();
    const int ascent = fontMetrics().ascent();
    // The caret lies before the anchor when the user drags backward, so the two are put in order
    // for painting.
    const auto [from, to] = std::minmax(Selection.Anchor, Selection.Caret);
    const auto top = static_cast<std::uint64_t>(verticalScrollBar()->value());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int y = static_cast<int>(i) * height;
        const QString text = Latin1(texts[i]);
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(left, y + ascent, text);
        const std::optional<std::uint64_t> row = RecordRow(top + i);
        if (!row || !Selection.Any() || *row < from.Row || *row > to.Row)
            continue;
        // The selected columns over again, in the selection's colours; a
        // row selected to its end shows one column more for its line end.
        const std::size_t begin = *row == from.Row ? std::min(from.Column, texts[i].size()) : 0;
        // A selection from row 3, column 10 to row 5, column 4 marks row 3 from column 10 through
        // its line end, all of row 4 with its line end, and columns 0 to 3 of row 5.
        const std::size_t end = *row == to.Row ? std::min(to.Column, texts[i].size()) : texts[i].size() + 1;
        if (end <= begin)
            continue;
        const QRect selected(left + static_cast<int>(begin) * width, y, static_cast<int>(end - begin) * width, height);
        painter.fillRect(selected, colours.color(QPalette::Highlight));
        painter.save();
        // The whole row is drawn again at the same origin and clipped, so the selected characters
        // land exactly on those beneath.
        painter.setClipRect(selected);
        painter.setPen(colours.color(QPalette::HighlightedText));
        painter.drawText(left, y + ascent, text);
        painter.restore();
    }
}

MonitorPlace MonitorView::PlaceAt(QPoint point) const
{
    if (!Held() || Monitor.Record().Empty())
        return {};
    const MonitorRows rows(Monitor.Record(), Shown.Format);
    const auto display = static_cast<std::uint64_t>(std::max(0, verticalScrollBar()->value() + std::max(0, point.y()) / RowHeight()));
    const std::optional<std::uint64_t> row = RecordRow(display);
    // A point on the notice counts as the start of the first record row.
    if (!row)
        return {rows.First(), 0};
    // Below the last row the place is the end of that row's text.
    if (*row >= rows.End())
        return {rows.End() - 1, FormatRow(Monitor.Record(), rows.At(rows.End() - 1), Shown).size()};
    const int x = std::max(0, point.x() + horizontalScrollBar()->value());
    const std::size_t length = FormatRow(Monitor.Record(), rows.At(*row), Shown).size();
    // Rounds to the nearest gap between characters: with columns 10 pixels wide, x 14 gives column
    // 1 and x 15 gives column 2.
    return {*row, std::min(length, static_cast<std::size_t>((x + ColumnWidth() / 2) / ColumnWidth()))};
}

void MonitorView::mousePressEvent(QMouseEvent* event)
{
    if (Selection.Press(*event, [this](QPoint point) { return PlaceAt(point); }))
        viewport()->update();
}

void MonitorView::mouseMoveEvent(QMouseEvent* event)
{
    if (Selection.Drag(*event, *this, [this](QPoint point) { return PlaceAt(point); }))
        viewport()->update();
}

void MonitorView::mouseReleaseEvent(QMouseEvent* event)
{
    if (Selection.Release(*event))
        OfferPrimarySelection(SelectedText());
}

void MonitorView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !Held() || Monitor.Record().Empty())
        return;
    const MonitorPlace place = PlaceAt(event->position().toPoint());
    const std::string text = FormatRow(Monitor.Record(), MonitorRows(Monitor.Record(), Shown.Format).At(place.Row), Shown);
    // One byte of the text is one column, so the widened string keeps the same indices and the
    // word's bounds serve as columns.
    const auto [begin, end] = WordAround(std::u32string(text.begin(), text.end()), static_cast<int>(place.Column));
    Selection.Select({place.Row, static_cast<std::size_t>(begin)}, {place.Row, static_cast<std::size_t>(end)});
    viewport()->update();
    OfferPrimarySelection(SelectedText());
}

void MonitorView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->key() == Qt::Key_Home && !event->modifiers()) {
        // Moving the bar runs FollowScrollBar, which updates the following state for Home and End
        // as for any other scrolling.
        verticalScrollBar()->setValue(0);
    } else if (event->key() == Qt::Key_End && !event->modifiers()) {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    } else {
        // Scrolling keys move the view; the rest go on to the window.
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void MonitorView::contextMenuEvent(QContextMenuEvent* event)
{
    ShowCopyMenu(*this, event->globalPos(), Selection.Any(), [this] { Copy(); }, [this] { SelectAll(); });
}

QString MonitorView::SelectedText() const
{
    if (!Held() || !Selection.Any())
        return {};
    return Latin1(MonitorTextBetween(Monitor.Record(), Shown, Selection.Anchor, Selection.Caret));
}

void MonitorView::Copy() const
{
    if (Selection.Any())
        QApplication::clipboard()->setText(SelectedText());
}

void MonitorView::SelectAll()
{
    if (!Held() || Monitor.Record().Empty())
        return;
    const MonitorRows rows(Monitor.Record(), Shown.Format);
    // End is one past the last row, so the check for an empty record must come first.
    Selection.Select({rows.First(), 0}, {rows.End() - 1, FormatRow(Monitor.Record(), rows.At(rows.End() - 1), Shown).size()});
    viewport()->update();
    OfferPrimarySelection(SelectedText());
}

bool MonitorView::Find(std::string_view bytes, SearchWay way)
{
    Wrapped = false;
    if (!Held() || Monitor.Record().Empty())
        return false;
    const MonitorRecord& record = Monitor.Record();
    const bool forward = way == SearchWay::Forward;
    std::uint64_t from = forward ? record.FirstByte() : record.EndByte();
    if (LastFound) {
        // A match at byte 500 is followed by a forward search from 501, so one overlapping it can
        // still be found.
        from = forward ? LastFound->Begin + 1 : LastFound->Begin;
    } else if (const std::vector<std::string> shown = RowsInView(); !shown.empty()) {
        // From the rows in view: forward from the first, backward from the last.
        const MonitorRows rows(record, Shown.Format);
        const auto top = static_cast<std::uint64_t>(verticalScrollBar()->value());
        const std::uint64_t last = top + shown.size() - 1;
        // If that row is the notice, the search keeps its default start at the record's own end or
        // beginning.
        if (const std::optional<std::uint64_t> row = RecordRow(forward ? top : last); row && *row < rows.End())
            from = forward ? rows.At(*row).Begin : rows.At(*row).End;
    }
    const std::optional<ByteRange> found = FindRoundTheEnd(
        [&](std::uint64_t place) { return FindBytes(record, bytes, place, way); }, from, record.FirstByte(),
        record.EndByte(), way, Wrapped);
    // A failed search clears the last match, so the next one starts from the rows in view.
    LastFound = found;
    if (!found)
        return false;
    const MonitorRows rows(record, Shown.Format);
    const MonitorRow first = rows.Holding(found->Begin);
    // The range's end is exclusive: a match of bytes 100 to 104 has its last byte at 103, which
    // may lie in a later row than its first.
    const MonitorRow last = rows.Holding(found->End - 1);
    Selection.Select({first.Number, ColumnsOfByte(record, first, Shown, found->Begin).Begin},
                     {last.Number, ColumnsOfByte(record, last, Shown, found->End - 1).End});
    ShowRow(first.Number);
    OfferPrimarySelection(SelectedText());
    return true;
}

// The row must still be in the record, as the first row's number is subtracted from it unsigned.
void MonitorView::ShowRow(std::uint64_t row)
{
    const std::uint64_t first = Monitor.Record().FirstRow(Shown.Format);
    const auto display = static_cast<int>(row - first + (ShowsNotice() ? 1 : 0));
    QScrollBar* bar = verticalScrollBar();
    // The bar moves only for a row out of view, and then puts it about midway: display row 200
    // with 40 visible sets 180.
    if (display < bar->value() || display >= bar->value() + VisibleRows())
        bar->setValue(std::max(0, display - VisibleRows() / 2));
    // A match stays in view while more comes.
    Following = false;
    AtTop = false;
    // Read after the bar has moved and kept to its range, so that the next Refresh returns to this
    // place.
    const std::optional<std::uint64_t> top = RecordRow(static_cast<std::uint64_t>(bar->value()));
    TopRow = top ? *top : first;
    viewport()->update();
}
