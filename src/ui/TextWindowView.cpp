/*
 * Shows lines of text as a grid of fixed-size cells that the user can scroll, search, select and
 * copy. SetLines replaces the text and resets what depends on it: the longest line, the selection,
 * the last match and the scroll bars. The vertical bar counts lines and the horizontal one pixels;
 * painting, hit testing and searching start from these values. Mouse, keys and find bar all set
 * the one Selection, which paintEvent colours and CopiedText turns into text.
 */
#include "ui/TextWindowView.h"

#include "screen/ScreenGeometry.h"
#include "screen/TextRenderer.h"
#include "ui/FindBar.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

QString ToQString(const std::u32string& text)
{
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

// The image's pixels are the screen's own, 0xffRRGGBB.
void DrawGlyph(QImage& image, int left, int top, std::uint8_t byte, QRgb ink, QRgb paper)
{
    // The image's rows are written through a Pixel pointer, so both types need the same size; the
    // stride below is in pixels, not bytes.
    static_assert(sizeof(QRgb) == sizeof(Pixel));
    auto* topLeft = reinterpret_cast<Pixel*>(image.scanLine(top)) + left;
    RenderGlyph(byte, ink, paper, topLeft, static_cast<int>(image.bytesPerLine() / sizeof(Pixel)));
}

} // namespace

TextWindowView::TextWindowView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    // paintEvent fills the whole viewport itself, so Qt need not erase it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    Finder = new FindBar(this,
                         QStringLiteral("Text to find, as the window shows it (Ctrl+F; Enter or F3 finds the next, "
                                        "Shift+Enter or Shift+F3 the one before; Esc closes the bar)"),
                         [this](SearchWay way) { Find(way); });
    Finder->setAutoFillBackground(true);
    // Only while the window shows: elsewhere Ctrl+F and F3 are the device's.
    Finder->AddKeysTo(this, Qt::WidgetWithChildrenShortcut, [this] { OpenFind(); });
    Finder->OnEscape([this] { CloseFind(); });
    Finder->hide();
}

void TextWindowView::SetLines(std::vector<std::u32string> lines)
{
    TextLines = std::move(lines);
    LongestLine = 0;
    for (const std::u32string& line : TextLines)
        LongestLine = std::max(LongestLine, static_cast<int>(line.size()));
    // The selection and the last match are places in the old text and could lie outside the new.
    Selection.Select({}, {});
    LastFound.reset();
    UpdateScrollBars();
    // Only after UpdateScrollBars does the maximum fit the new lines; the view then starts at
    // their end.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

void TextWindowView::Clear()
{
    CloseFind();
    Finder->Edit->clear();
    Finder->Note->clear();
    SetLines({});
}

void TextWindowView::OpenFind()
{
    if (!Finder->isVisible()) {
        // Below the lines, which make room for it.
        const int height = Finder->sizeHint().height();
        setViewportMargins(0, 0, 0, height);
        Finder->setGeometry(0, this->height() - height, width(), height);
        // The margin has taken height from the lines, so the ranges must be worked out again.
        UpdateScrollBars();
    }
    Finder->Focus();
}

void TextWindowView::CloseFind()
{
    // With the bar already hidden, the focus stays where it is, as when Clear runs while the user
    // is elsewhere.
    if (!Finder->isVisible())
        return;
    Finder->hide();
    setViewportMargins(0, 0, 0, 0);
    UpdateScrollBars();
    setFocus();
}

void TextWindowView::Find(SearchWay way)
{
    const QString query = Finder->Edit->text();
    if (query.isEmpty() || TextLines.empty())
        return;
    // Whole code points, as in the lines, so that the length of the query is also its width in
    // columns.
    const QList<uint> characters = query.toUcs4();
    const std::u32string text(characters.begin(), characters.end());
    const bool forward = way == SearchWay::Forward;
    const int lines = static_cast<int>(TextLines.size());
    // From the last match, else forward from the first line in view and
    // backward from the end of the last.
    const int lastInView = std::min(FirstVisibleLine() + VisibleRows(), lines);
    TextPosition from = forward ? TextPosition{FirstVisibleLine(), 0} : TextPosition{lastInView, 0};
    if (LastFound)
        from = forward ? TextPosition{LastFound->Line, LastFound->Column + 1} : *LastFound;
    bool wrapped = false;
    LastFound = FindRoundTheEnd([&](TextPosition place) { return FindText(TextLines, text, place, way); }, from,
                                TextPosition{}, TextPosition{lines, 0}, way, wrapped);
    Finder->ShowOutcome(LastFound.has_value(), wrapped, way);
    // A failed search has emptied LastFound, so the next one starts from the lines in view again;
    // the selection stays as it was.
    if (!LastFound)
        return;
    // Select goes before ShowLine, which reads the match's column from the selection's anchor.
    Select(*LastFound, {LastFound->Line, LastFound->Column + static_cast<int>(text.size())});
    ShowLine(LastFound->Line);
    OfferPrimarySelection(SelectedText());
}

void TextWindowView::ShowLine(int line)
{
    QScrollBar* bar = verticalScrollBar();
    if (line < bar->value() || line >= bar->value() + VisibleRows())
        bar->setValue(line - VisibleRows() / 2);
    // The match's columns in view too, where the lines are wider than the window.
    const int left = Selection.Anchor.Column * CellWidth;
    QScrollBar* across = horizontalScrollBar();
    if (left < across->value() || left + CellWidth > across->value() + viewport()->width())
        across->setValue(left - viewport()->width() / 2);
}

QString TextWindowView::Text() const
{
    if (TextLines.empty())
        return {};
    // The end column is the longest line's length, so it may lie past the end of the last line.
    return ToQString(CopiedText(TextLines, {}, {static_cast<int>(TextLines.size()) - 1, LongestLine}));
}

QString TextWindowView::SelectedText() const
{
    // Anchor and caret go in as they stand: after a backward drag the caret is the earlier one.
    return ToQString(CopiedText(TextLines, Selection.Anchor, Selection.Caret));
}

void TextWindowView::Select(TextPosition from, TextPosition to)
{
    Selection.Select(from, to);
    viewport()->update();
}

void TextWindowView::SelectAll()
{
    if (TextLines.empty())
        return;
    Select({}, {static_cast<int>(TextLines.size()) - 1, LongestLine});
    OfferPrimarySelection(SelectedText());
}

void TextWindowView::Copy() const
{
    // With nothing selected the clipboard keeps what it holds.
    if (Selection.Any())
        QApplication::clipboard()->setText(SelectedText());
}

int TextWindowView::VisibleRows() const
{
    // Whole rows only; paintEvent adds the one that may be cut off at the bottom.
    return viewport()->height() / CellHeight;
}

int TextWindowView::VisibleColumns() const
{
    return viewport()->width() / CellWidth;
}

int TextWindowView::FirstVisibleLine() const
{
    return verticalScrollBar()->value();
}

void TextWindowView::UpdateScrollBars()
{
    // Worked out from the room without scroll bars rather than from the
    // viewport, which a window never shown yet has not laid out.
    const QSize room = maximumViewportSize();
    const int lines = static_cast<int>(TextLines.size());
    const int textWidth = LongestLine * CellWidth;
    const int textHeight = lines * CellHeight;
    const int barWidth = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    // Each bar takes room from the other, so the vertical one is decided twice. In a room of 800
    // by 400 with bars 16 thick, text of 816 by 390 needs the horizontal bar, which leaves 384 in
    // height and so calls for the vertical one too. Without a horizontal bar the second answer
    // equals the first, so no third pass is needed.
    bool vertical = textHeight > room.height();
    const bool horizontal = textWidth > room.width() - (vertical ? barWidth : 0);
    vertical = textHeight > room.height() - (horizontal ? barHeight : 0);
    const int width = room.width() - (vertical ? barWidth : 0);
    const int rows = (room.height() - (horizontal ? barHeight : 0)) / CellHeight;
    // With 100 lines and 24 whole rows the top line runs from 0 to 76, where the last line fills
    // the last row.
    verticalScrollBar()->setRange(0, std::max(0, lines - rows));
    verticalScrollBar()->setPageStep(std::max(1, rows));
    horizontalScrollBar()->setRange(0, std::max(0, textWidth - width));
    horizontalScrollBar()->setPageStep(std::max(1, width));
    horizontalScrollBar()->setSingleStep(CellWidth);
}

void TextWindowView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (Finder->isVisible())
        Finder->setGeometry(0, height() - Finder->height(), width(), Finder->height());
    UpdateScrollBars();
}

bool TextWindowView::IsSelected(TextPosition character) const
{
    const auto [from, to] = std::minmax(Selection.Anchor, Selection.Caret);
    // The end is not included: from column 2 to 5 of a line, 2, 3 and 4 are selected, and equal
    // ends select nothing.
    return from <= character && character < to;
}

void TextWindowView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Paper);
    const int first = FirstVisibleLine();
    const int rows = std::min(VisibleRows() + 1, static_cast<int>(TextLines.size()) - first);
    const int scrolled = horizontalScrollBar()->value();
    const int firstColumn = scrolled / CellWidth;
    // Two more than fit, as a cell can be cut at either edge. If cells were 8 wide, a viewport of
    // 100 scrolled by 5 would hold 12 whole columns, yet 13 would end at pixel 99; 14 cover it.
    const int columns = std::min(VisibleColumns() + 2, LongestLine - firstColumn);
    if (rows <= 0 || columns <= 0)
        return;
    const QRgb ink = Ink.rgb();
    const QRgb paper = Paper.rgb();
    const QRgb selectedInk = palette().color(QPalette::HighlightedText).rgb();
    const QRgb selectedPaper = palette().color(QPalette::Highlight).rgb();
    // One image of the cells in view, drawn unscaled or, on a scaled screen,
    // pixel for pixel larger: the painter leaves smoothing off.
    QImage image(columns * CellWidth, rows * CellHeight, QImage::Format_RGB32);
    image.fill(paper);
    for (int row = 0; row < rows; ++row) {
        const std::u32string& line = TextLines[first + row];
        // A line shorter than the scrolled-off part gives an end before firstColumn, and its row
        // stays blank.
        const int end = std::min(firstColumn + columns, static_cast<int>(line.size()));
        for (int column = firstColumn; column < end; ++column) {
            const bool selected = IsSelected({first + row, column});
            DrawGlyph(image, (column - firstColumn) * CellWidth, row * CellHeight, GlyphOf(line[column]),
                      selected ? selectedInk : ink, selected ? selectedPaper : paper);
        }
    }
    // Shifted left by the hidden part of the first cell, so horizontal scrolling goes by pixels.
    painter.drawImage(firstColumn * CellWidth - scrolled, 0, image);
}

TextPosition TextWindowView::PlaceAt(QPoint point) const
{
    const TextPosition character = CharacterAt(point);
    const int x = point.x() + horizontalScrollBar()->value();
    // A place is a gap between characters, so x rounds to the nearer cell edge: with cells 8 wide,
    // 11 gives column 1 and 12 gives column 2. The return below holds it to the line's length.
    const int nearest = std::max(0, (x + CellWidth / 2) / CellWidth);
    if (TextLines.empty())
        return {};
    return {character.Line, std::min(nearest, static_cast<int>(TextLines[character.Line].size()))};
}

TextPosition TextWindowView::CharacterAt(QPoint point) const
{
    if (TextLines.empty())
        return {};
    const int y = std::max(0, point.y());
    // Points above the viewport count as its first line and points below the text as the last
    // line, so a drag may leave the view.
    const int line = std::min(FirstVisibleLine() + y / CellHeight, static_cast<int>(TextLines.size()) - 1);
    const int x = std::max(0, point.x() + horizontalScrollBar()->value());
    // The column is not held to the line's length, unlike in PlaceAt.
    return {line, x / CellWidth};
}

void TextWindowView::mousePressEvent(QMouseEvent* event)
{
    if (Selection.Press(*event, [this](QPoint point) { return PlaceAt(point); }))
        viewport()->update();
}

void TextWindowView::mouseMoveEvent(QMouseEvent* event)
{
    if (Selection.Drag(*event, *this, [this](QPoint point) { return PlaceAt(point); }))
        viewport()->update();
}

void TextWindowView::mouseReleaseEvent(QMouseEvent* event)
{
    // Offered once, when the drag ends, rather than at each move.
    if (Selection.Release(*event))
        OfferPrimarySelection(SelectedText());
}

void TextWindowView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || TextLines.empty())
        return;
    const TextPosition character = CharacterAt(event->position().toPoint());
    // This handler does not call Press, so no drag begins and moving the mouse before the release
    // leaves the word selected.
    const auto [begin, end] = WordAround(TextLines[character.Line], character.Column);
    Select({character.Line, begin}, {character.Line, end});
    OfferPrimarySelection(SelectedText());
}

void TextWindowView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else {
        // Scrolling keys move the view; the rest go on to the window.
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void TextWindowView::contextMenuEvent(QContextMenuEvent* event)
{
    // Whether Copy is enabled is settled as the menu opens; its entries run the same functions as
    // the keys.
    ShowCopyMenu(*this, event->globalPos(), Selection.Any(), [this] { Copy(); }, [this] { SelectAll(); });
}
