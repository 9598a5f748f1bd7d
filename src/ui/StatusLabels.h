#pragma once

#include "terminal/StatusLine.h"
#include "ui/LabelGlyphs.h"
#include "ui/RowPainter.h"

#include <QColor>
#include <QGlyphRun>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The row of status labels along the top of the window, drawn as one opaque
// widget: a label that changes repaints only its cells that changed, from
// the font's cached glyphs, and labels that change together are painted in
// one pass (by the platform's RowPainter). Presses and moves over its free
// parts go on to the window, as if the row were not there; presses on a
// label stay on it.
class StatusLabels : public QWidget {
    Q_OBJECT
public:
    // The row's height: the labels' and a gap of 2 pixels above the screen.
    static constexpr int RowHeight = 16;

    // The labels, by the names the rest of the program uses.
    enum Label {
        Label1,         // the last character's code
        Label2,         // row
        Label3,         // column
        Label4,         // the last key's code
        Label5,         // since the last byte received
        Label6,         // since the last key
        Label7,         // running / waiting
        Label8,         // logging
        Label9,         // characters still to paste
        Label10,        // the mouse position
        HistoryLabel,   // how far back the view is, over the cursor position while in the history
        FailureLabel,   // what failed, while waiting for the port to come back
        NoticeLabel,    // what a line key did, for a moment, over the time labels
        LabelCount
    };

    // What the line's far end has said of it so far (a network server's
    // answers): asked for when the running indicator's tooltip shows, since
    // it changes as answers come and time passes.
    using NotesSource = std::function<std::string()>;

    StatusLabels(QWidget* parent, NotesSource lineNotes);
    ~StatusLabels() override;

    // A label's text is set only when it changes, so that a quiet line costs nothing.
    void Show(const StatusLine& status);
    void ShowMousePosition(int x, int y);
    // The running indicator's colour for the blink's phase.
    void Blink(int phase);

    // What a label shows, where, on what, and its tooltip.
    QString Text(Label label) const { return Labels[label].Text; }
    bool Shows(Label label) const { return Labels[label].Visible; }
    QRect Place(Label label) const;
    QColor Background(Label label) const { return Labels[label].Background.value_or(Own); }
    // The row's own colour, where no label shows, and its text's.
    const QColor& OwnColour() const { return Own; }
    const QColor& TextColour() const { return Ink; }
    QString ToolTip(Label label) const { return Labels[label].ToolTip; }
    // How its text is drawn.
    const LabelGlyphs& Glyphs() const { return Font; }
    const QGlyphRun& GlyphRun(Label label) const;

    // The label shown at a point of the row; none over its free parts.
    std::optional<Label> LabelAt(QPoint point) const;
    // Whether moves over that point reach the window's mouse-move handler;
    // the logging and paste labels keep them.
    bool PassesMovesOn(QPoint point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // None where the row is drawn on the screen without Qt's painting.
    QPaintEngine* paintEngine() const override;

private:
    struct LabelState {
        QString Text;
        mutable std::optional<QGlyphRun> Glyphs;   // made when first drawn
        int Width = 0;
        bool Visible = false;
        std::optional<QColor> Background;   // else the row's own
        QString ToolTip;
    };

    void ShowText(Label label, std::string& shown, const std::string& text);
    void SetText(Label label, const QString& text);
    void SetVisible(Label label, bool visible);
    void SetBackground(Label label, const QColor& colour);
    void SetToolTip(Label label, const QString& tip) { Labels[label].ToolTip = tip; }
    void Changed(const QRect& area) { Painter->Changed(area); }

    // The palette's colours, looked up once: asking the palette ten times a
    // second would cost more than drawing.
    void TakeColours();

    LabelGlyphs Font;
    QColor Own;
    QColor Ink;
    std::array<LabelState, LabelCount> Labels;
    StatusLine Shown;
    std::string ShownNotice;
    std::string ShownFailure;   // the failure FailureLabel tells of
    std::string ShownLine;      // the line and the modem lines Label7's tooltip tells of
    std::string ShownModemLines;
    NotesSource LineNotes;
    std::unique_ptr<RowPainter> Painter;
};
