#pragma once

#include "terminal/StatusLine.h"

#include <QWidget>

#include <functional>
#include <string>

class QLabel;

// The row of status labels along the top of the window. Presses and moves
// over its free parts go on to the window, as if the row were not there;
// presses on a label stay on it.
class StatusLabels : public QWidget {
    Q_OBJECT
public:
    // The row's height: the labels' and a gap of 2 pixels above the screen.
    static constexpr int RowHeight = 16;

    // What the line's far end has said of it so far (a network server's
    // answers): asked for when the running indicator's tooltip shows, since
    // it changes as answers come and time passes.
    using NotesSource = std::function<std::string()>;

    StatusLabels(QWidget* parent, NotesSource lineNotes);

    QLabel* Label1;   // the last character's code
    QLabel* Label2;   // row
    QLabel* Label3;   // column
    QLabel* Label4;   // the last key's code
    QLabel* Label5;   // since the last byte received
    QLabel* Label6;   // since the last key
    QLabel* Label7;   // running / waiting
    QLabel* Label8;   // logging
    QLabel* Label9;   // characters still to paste
    QLabel* Label10;  // the mouse position
    QLabel* HistoryLabel;   // how far back the view is, over the cursor position while in the history
    QLabel* FailureLabel;   // what failed, while waiting for the port to come back

    // A label's text is set only when it changes, so that a quiet line costs nothing.
    void Show(const StatusLine& status);
    void ShowMousePosition(int x, int y);
    // The running indicator's colour for the blink's phase.
    void Blink(int phase);

    // Whether moves over a label reach the window's mouse-move handler; the
    // logging and paste labels keep them.
    bool PassesMovesOn(const QWidget* label) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowText(QLabel* label, std::string& shown, const std::string& text);

    StatusLine Shown;
    std::string ShownFailure;   // the failure FailureLabel tells of
    std::string ShownLine;      // the line and the modem lines Label7's tooltip tells of
    std::string ShownModemLines;
    NotesSource LineNotes;
};
