#pragma once

#include "terminal/TextWindow.h"
#include "ui/TextSelection.h"

#include <QAbstractScrollArea>
#include <QColor>

#include <optional>
#include <string>
#include <vector>

// The text window: lines of the screen's characters drawn with its own 8 x 12
// glyphs, black on white, read-only, with mouse selection and copy, and find
// (Ctrl+F) in a bar below the lines. The window shows 24 lines of 80
// characters at once; more lines scroll.
class FindBar;

class TextWindowView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TextWindowView(QWidget* parent);

    // Shows the lines from the end, so that the last ones are in view, with
    // nothing selected.
    void SetLines(std::vector<std::u32string> lines);
    void Clear();
    const std::vector<std::u32string>& Lines() const { return TextLines; }

    // What a copy of everything, or of the selection, gives.
    QString Text() const;
    QString SelectedText() const;
    void Select(TextPosition from, TextPosition to);
    void SelectAll();
    // The selection to the clipboard; nothing happens when none is made.
    void Copy() const;

    // Ctrl+F: the find bar shows, under the lines, with the focus; Esc
    // released in it hides it again. Each search goes from the last match,
    // else from the lines in view, round the end (FindRoundTheEnd).
    void OpenFind();
    void CloseFind();
    void Find(SearchWay way);
    FindBar* Finder;

    int VisibleRows() const;
    int VisibleColumns() const;
    int FirstVisibleLine() const;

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
    // The place nearest to a point of the viewport, and the character under it.
    TextPosition PlaceAt(QPoint point) const;
    TextPosition CharacterAt(QPoint point) const;
    bool IsSelected(TextPosition character) const;
    void UpdateScrollBars();
    void ShowLine(int line);

    std::vector<std::u32string> TextLines;
    int LongestLine = 0;
    TextSelection<TextPosition> Selection;
    std::optional<TextPosition> LastFound;
    QColor Ink = Qt::black;
    QColor Paper = Qt::white;
};
