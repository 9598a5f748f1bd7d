/*
 * Builds the dark panel of buttons from one table of positions, captions and tips, then changes a
 * few captions as the program's state changes. The panel connects no clicks itself; the buttons
 * are reached through its fields. It stores none of the states it is told, so ShowState and
 * ShowLogTime must be called whenever they change.
 */
#include "ui/MenuPanel.h"

#include "ui/FormControls.h"

#include <QLabel>
#include <QToolButton>

#include <array>

using namespace FormControls;

namespace {

// Captions in pairs for buttons that switch something. Each names what a click will do, not what
// is going on: while a log is written, the button reads "STOP logging".
const char* const ConnectCaption = "CONNECT";
const char* const DisconnectCaption = "DISCONNECT";
const char* const LogCaption = "LOG\rto file";
const char* const StopLogCaption = "STOP\rlogging";
const char* const CaptureCaption = "CAPTURE\rto file";
const char* const StopCaptureCaption = "STOP\rcapture";
const char* const LogTimeCaption = "TIME\rin the log";
const char* const NoLogTimeCaption = "NO TIME\rin the log";

// Fits the button grid: the last column starts at 280 and is 121 wide, which leaves 24 on the
// right, the same as on the left. The lowest row ends at 160 + 41 = 201, with the panel's caption
// beneath it.
constexpr int PanelWidth = 425;
constexpr int PanelHeight = 241;
const QColor PanelColour(64, 64, 64);

struct ButtonDesign {
    // A pointer to a member, so that one constant table can fill the fields of whichever panel is
    // being built.
    QToolButton* MenuPanel::*Field;
    int Left;
    int Top;
    const char* Caption;
    const char* Tip = nullptr;
};

// Columns are 128 apart and rows 48, which leaves gaps of 7 between buttons. A new row needs the
// count raised with it; a count too high would leave an entry with a null Field, which the
// constructor would then write through.
const std::array<ButtonDesign, 12> ButtonDesigns{{
    {&MenuPanel::SpeedButton1, 24, 16, ConnectCaption,
     "While connected: Alt+B breaks the line, Alt+D and Alt+R toggle DTR and RTS, Alt+T pulses DTR (what resets "
     "most boards), each told for a moment in the status line; Alt+E draws what is typed too (--echo); "
     "Shift+PgUp, PgDn, Home and End scroll back"},
    {&MenuPanel::SpeedButton2, 152, 16, LogCaption},
    {&MenuPanel::SpeedButton3, 280, 16, "show as text\rwindow"},
    {&MenuPanel::SpeedButton4, 24, 64, "paste from\rclipboard"},
    {&MenuPanel::SpeedButton5, 152, 64, "load from\rtext file"},
    {&MenuPanel::SpeedButton6, 280, 64, "cancel\rpaste"},
    {&MenuPanel::SpeedButton7, 24, 112, CaptureCaption},
    {&MenuPanel::SpeedButton8, 152, 112, "save picture\r(Alt+P)"},
    {&MenuPanel::SpeedButton9, 280, 112, "line monitor\r(Alt+M)",
     "Every byte both ways in a window of its own, timed, as text or hex, with search, copy and save "
     "(Alt+M; --monitor opens it at start)"},
    {&MenuPanel::SpeedButton10, 24, 160, "send hex\r(Alt+X)",
     "Send bytes written as hex, C escapes or quoted text: 01 02 ff, \\x1b[2J, \"AT\\r\" (Alt+X)"},
    {&MenuPanel::SpeedButton11, 152, 160, LogTimeCaption,
     "Begin each line of the log with the local time its first byte arrived, to the millisecond (--log-time)"},
    {&MenuPanel::SpeedButton12, 280, 160, "line settings\r(Alt+S)",
     "The open line's baud, frame and flow control, set without closing it where the port can, "
     "and what Enter sends (Alt+S; --enter)"},
}};

} // namespace

MenuPanel::MenuPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetBackground(this, PanelColour);
    setFixedSize(PanelWidth, PanelHeight);
    // Flat buttons show the dark panel through them; light text keeps them readable.
    setStyleSheet(QStringLiteral("QToolButton { color: white; background: transparent; border: 1px solid transparent; }"
                                 "QToolButton:hover { border-color: #a0a0a0; }"
                                 "QToolButton:pressed { background: #505050; }"
                                 "QLabel { color: white; }"));
    for (const ButtonDesign& design : ButtonDesigns) {
        // Caption turns the CR in the table's texts into the line feed that breaks the line on a
        // button.
        this->*design.Field = SpeedButton(this, design.Left, design.Top, Caption(design.Caption));
        if (design.Tip != nullptr)
            (this->*design.Field)->setToolTip(QString::fromLatin1(design.Tip));
    }
    // Has to follow the loop, which creates the button. Its one-word caption gets a font of its
    // own size.
    SpeedButton1->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 16, QFont::SansSerif));
    // The version must be defined as a string literal at build time, since QStringLiteral accepts
    // nothing else.
    PanelCaption = new QLabel(QStringLiteral("Quillmoor %1").arg(QStringLiteral(QUILLMOOR_VERSION)), this);
    PanelCaption->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11, QFont::SansSerif));
    PanelCaption->move(24, 216);
    // Without this the panel would appear together with its parent.
    hide();
}

// Sets all three captions from the flags at each call, so repeating a call with the same values
// changes nothing.
void MenuPanel::ShowState(bool canDisconnect, bool logging, bool capturing)
{
    SpeedButton1->setText(Caption(canDisconnect ? DisconnectCaption : ConnectCaption));
    SpeedButton2->setText(Caption(logging ? StopLogCaption : LogCaption));
    SpeedButton7->setText(Caption(capturing ? StopCaptureCaption : CaptureCaption));
}

// With stamped true the button offers "NO TIME in the log", otherwise "TIME in the log".
void MenuPanel::ShowLogTime(bool stamped)
{
    SpeedButton11->setText(Caption(stamped ? NoLogTimeCaption : LogTimeCaption));
}
