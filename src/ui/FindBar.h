#pragma once

#include "terminal/SearchWay.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

// The text views' find: a box, the previous and next buttons and a note of
// what the last search said. Enter in the box finds the next match,
// Shift+Enter the one before; on its host, F3 and Shift+F3 do the same and
// Ctrl+F goes to the box. The box keeps its key releases, so that the Enter
// that finds does not also close what it is in.
class FindBar : public QWidget {
    Q_OBJECT
public:
    using Search = std::function<void(SearchWay)>;

    FindBar(QWidget* parent, const QString& tip, Search search);

    // The keys on host, where its focus is (context: the shortcuts' own);
    // Ctrl+F runs open, where the host has its own way to show the bar.
    void AddKeysTo(QWidget* host, Qt::ShortcutContext context, const std::function<void()>& open = {});
    // Esc released in the box runs this, where there is one.
    void OnEscape(std::function<void()> escape) { Escape = std::move(escape); }

    // Shown, with its text selected and the focus.
    void Focus();
    // What the last search found: "not found", "found from the start" or
    // "found from the end" round the end, nothing for a plain match.
    void ShowOutcome(bool found, bool wrapped, SearchWay way);

    QLineEdit* Edit;
    QToolButton* PreviousButton;
    QToolButton* NextButton;
    QLabel* Note;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Search Run;
    std::function<void()> Escape;
};

// A tool button with its text and tooltip.
QToolButton* ToolButton(QWidget* parent, const char* text, const char* tip, bool checkable = false);
