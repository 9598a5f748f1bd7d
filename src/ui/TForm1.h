#pragma once

#include "terminal/KeyPressModifiers.h"
#include "terminal/Session.h"
#include "terminal/StatusLine.h"
#include "ui/UserDialogs.h"

#include <QWidget>

#include <array>
#include <deque>
#include <string>
#include <string_view>

class CursorBlock;
class LineMonitorWindow;
class MenuPanel;
class QHelpEvent;
class QTimer;
class ScreenView;
class StatusLabels;
class TextWindowView;

// The one window: the status labels, the screen with its overlay, the cursor
// block, the text window and the menu panel. It turns Qt's events into calls
// on the session and paints; the behaviour itself lives in the session.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(PlatformServices& platform, SerialPort& port, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    Session& Terminal() { return *Term; }

    // Stops the timers for good, so that a test runs every tick itself.
    void HoldTicks();

    // The window's --scale: a saved picture has each screen pixel as a block of this size.
    int PictureScale = 1;

    // Controls, by the names the rest of the program uses.
    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* Timer3;
    CursorBlock* Cursor;
    StatusLabels* Status;   // Label1 ... Label10 along the top
    ScreenView* Image1;   // the text screen with the overlay composed over it
    TextWindowView* Memo1;
    MenuPanel* Panel1;   // SpeedButton1 ... SpeedButton6

    // The handlers; the Qt events below call them, and tests may too.
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void FormMouseDown(Qt::MouseButton button);
    void FormMouseMove(QWidget* sender, QPoint position);
    void FormMouseWheel(QPoint position, int units, bool page);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    void FormClose();
    // What FormClose saves, without its wait: for a program that must end now.
    void CloseWithoutWaiting();

    // The line monitor's window (Alt+M), watching from its first opening on;
    // null until then.
    void OpenLineMonitor();
    LineMonitorWindow* Monitor() const { return MonitorWindow.get(); }

    // Carries out what the session asked for, from the event loop once the
    // event that asked has returned: one at a time, never while another of
    // the window's dialogs is open, so that a dialog never opens inside a
    // tick or a receive, nor over another.
    void Follow(Outcome outcome);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void FormCreate();
    void FormKeyUp(int virtualKey, int modifiers);
    void KeyReleased(const QKeyEvent& event);
    bool TerminalHasKeyboard() const;
    void CloseTextWindow();
    void ShowPanel();
    void HidePanel();
    void HidePanelIfShown();
    void UpdateCaptions();
    // The window's caption: the program and its build, which tell the user
    // which terminal this is, alone or with the line while connected.
    void ShowLineInCaption(std::string_view line);
    // Where every menu command that ran ends: the captions follow, the
    // panel closes and the ticks start if it gave them work.
    void CommandDone();
    void ShowCursor(const StatusLine& status);
    // Who passes mouse moves to FormMouseMove and who keeps presses.
    void WatchMouse(QWidget* widget);
    // The pump's receive step, run from the event loop once the port has received.
    void ReceiveSoon();
    void ReceiveNow();
    void ReadOnIfMoreWaits();
    // The status and pump ticks go off when the session says they are due:
    // after every event, since any may give them work, and after each tick
    // (`ticked`, the timer that went off).
    void ApplyTicks(const QTimer* ticked = nullptr);
    // A blink near a status tick goes with it (CursorBlink::AtStatusTick).
    void BlinkWithTheTick();
    void ShowMenuHint(QHelpEvent* event);
    void CarryOutSoon();
    void CarryOutWaiting();
    void CarryOut(const Outcome& outcome);
    // Runs one of the window's dialogs, during which nothing else is carried out.
    template <typename Dialog>
    auto RunModal(Dialog dialog);
    // The screen area as it shows now, saved where the user chooses.
    void SaveScreenPicture();
    // The hex send's prompt, then its bytes to the device (Alt+X).
    void SendHexBytes();
    // The settings' prompt, then its choice for the open line (Alt+S); the
    // connect prompt while no line is open or coming.
    void ChangeLineSettings();

    std::unique_ptr<Session> Term;
    PlatformServices& Platform;
    UserDialogs& Dialogs;
    SerialPort& Port;
    CursorBlink Blink;
    std::string CaptionLine;   // the line the caption shows
    KeyPressModifiers PressedWith;
    bool ReceiveRequested = false;
    std::deque<Outcome> ToCarryOut;
    bool CarryOutRequested = false;
    int ModalDepth = 0;   // the window's dialogs open now
    bool TicksHeld = false;
    bool Closed = false;
    bool MenuOpened = false;   // the menu hint shows until then
    // After the session, so that it goes first: it watches the session's line.
    std::unique_ptr<LineMonitorWindow> MonitorWindow;
};
