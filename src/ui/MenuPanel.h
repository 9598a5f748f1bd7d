#pragma once

#include <QFrame>

class QLabel;
class QToolButton;

// The dark menu panel: eleven flat buttons and the program's name and version.
// The window places it and runs what each button stands for.
class MenuPanel : public QFrame {
    Q_OBJECT
public:
    explicit MenuPanel(QWidget* parent);

    QToolButton* SpeedButton1;   // CONNECT / DISCONNECT
    QToolButton* SpeedButton2;   // LOG to file / STOP logging
    QToolButton* SpeedButton3;   // show as text window
    QToolButton* SpeedButton4;   // paste from clipboard
    QToolButton* SpeedButton5;   // load from text file
    QToolButton* SpeedButton6;   // cancel paste
    QToolButton* SpeedButton7;   // CAPTURE to file / STOP capture
    QToolButton* SpeedButton8;   // save picture
    QToolButton* SpeedButton9;   // line monitor
    QToolButton* SpeedButton10;  // send hex
    QToolButton* SpeedButton11;  // TIME in the log / NO TIME in the log
    QToolButton* SpeedButton12;  // line settings
    QLabel* PanelCaption;

    // The three captions that show state.
    void ShowState(bool canDisconnect, bool logging, bool capturing);
    // Whether the log's lines are stamped with their arrival (--log-time).
    void ShowLogTime(bool stamped);
};
