#include "ui/MenuPanel.h"

#include "ui/FormControls.h"

#include <QLabel>
#include <QToolButton>

#include <array>

using namespace FormControls;

namespace {

const char* const ConnectCaption = "CONNECT";
const char* const DisconnectCaption = "DISCONNECT";
const char* const LogCaption = "LOG\rto file";
const char* const StopLogCaption = "STOP\rlogging";
const char* const CaptureCaption = "CAPTURE\rto file";
const char* const StopCaptureCaption = "STOP\rcapture";

constexpr int PanelWidth = 425;
constexpr int PanelHeight = 193;
const QColor PanelColour(64, 64, 64);

struct ButtonDesign {
    QToolButton* MenuPanel::*Field;
    int Left;
    int Top;
    const char* Caption;
};

const std::array<ButtonDesign, 8> ButtonDesigns{{
    {&MenuPanel::SpeedButton1, 24, 16, ConnectCaption},
    {&MenuPanel::SpeedButton2, 152, 16, LogCaption},
    {&MenuPanel::SpeedButton3, 280, 16, "show as text\rwindow"},
    {&MenuPanel::SpeedButton4, 24, 64, "paste from\rclipboard"},
    {&MenuPanel::SpeedButton5, 152, 64, "load from\rtext file"},
    {&MenuPanel::SpeedButton6, 280, 64, "cancel\rpaste"},
    {&MenuPanel::SpeedButton7, 24, 112, CaptureCaption},
    {&MenuPanel::SpeedButton8, 152, 112, "save picture\r(Alt+P)"},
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
    for (const ButtonDesign& design : ButtonDesigns)
        this->*design.Field = SpeedButton(this, design.Left, design.Top, Caption(design.Caption));
    SpeedButton1->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 16, QFont::SansSerif));
    PanelCaption = new QLabel(QStringLiteral("Quillmoor %1").arg(QStringLiteral(QUILLMOOR_VERSION)), this);
    PanelCaption->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11, QFont::SansSerif));
    PanelCaption->move(24, 168);
    hide();
}

void MenuPanel::ShowState(bool canDisconnect, bool logging, bool capturing)
{
    SpeedButton1->setText(Caption(canDisconnect ? DisconnectCaption : ConnectCaption));
    SpeedButton2->setText(Caption(logging ? StopLogCaption : LogCaption));
    SpeedButton7->setText(Caption(capturing ? StopCaptureCaption : CaptureCaption));
}
