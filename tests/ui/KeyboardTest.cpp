/*
 * Sends key events to the terminal form and checks what reaches the device, what shows on the
 * screen and what stays queued. A table of keys is run twice, with the line idle and with a paste
 * under way; the tests after it cover UTF-8, local echo, the Alt commands, modifiers released
 * early, focus, the open panel and held keys. Reading the harness's Sent() also empties it, so a
 * check covers what went out since the one before. Time moves when a test advances the platform
 * clock, and the status line is refreshed by calling its timer handler directly.
 */
#include "FormHarness.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    QString Text;
    std::string Sent;   // what reaches the device with the port open
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
    // messages instead of a dump of the struct's bytes.
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.Name; }
};

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

// Builds the events by hand, so the key, modifiers and text arrive exactly as the table gives
// them, and sends them synchronously: when this returns, the form has handled both press and
// release.
void Click(TForm1& form, const KeyCase& c)
{
    QKeyEvent press(QEvent::KeyPress, c.Key, c.Modifiers, c.Text);
    QApplication::sendEvent(&form, &press);
    QKeyEvent release(QEvent::KeyRelease, c.Key, c.Modifiers, c.Text);
    QApplication::sendEvent(&form, &release);
}

TEST_P(KeyTable, SendsWhileConnected)
{
    FormHarness h;
    h.Connect();
    ASSERT_TRUE(h.Terminal().Parts().Link.Connected());
    Click(h.Form, GetParam());
    // At once, with no pump tick: nothing waits in TxBuffer.
    EXPECT_TRUE(h.Terminal().Parts().Out.Queued().empty());
    EXPECT_EQ(h.Sent(), GetParam().Sent);
}

TEST_P(KeyTable, SendsNothingDuringAPaste)
{
    FormHarness h;
    h.Connect();
    // The pasted text is still waiting, as no pump tick follows. A key typed now is dropped,
    // neither sent ahead of the paste nor queued behind it.
    h.Terminal().PasteClipboardText("queued");
    Click(h.Form, GetParam());
    EXPECT_TRUE(h.Terminal().Parts().Out.Queued().empty());
    EXPECT_EQ(h.Sent(), "");
}

const QString Esc = QStringLiteral("\x1b");

// Modifiers matter by key: Ctrl+F5 sends the same as F5 and Shift+Down the same as Down, but
// Alt+Up and Shift+Delete send nothing. The function key numbers have gaps, 15 for F5 then 17 for
// F6, and 21 for F10 then 23 for F11. With Shift, F3 sends 25 and F10 sends 34, while F1 and F12
// send nothing. A character beyond Latin-1 becomes one question mark, even when it takes two
// UTF-16 units. The names become part of the test names, so they must be unique and purely
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTable, ::testing::Values(
    KeyCase{"Letter", Qt::Key_A, Qt::NoModifier, "a", "a"},
    KeyCase{"ShiftedLetter", Qt::Key_A, Qt::ShiftModifier, "A", "A"},
    KeyCase{"Latin1", Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)), "\xe9"},
    KeyCase{"BeyondLatin1", Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x20AC)), "?"},
    KeyCase{"BeyondTheFirstPlane", Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(U"\U0001F600"), "?"},
    KeyCase{"Enter", Qt::Key_Return, Qt::NoModifier, "\r", "\r"},
    KeyCase{"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", "\b"},
    KeyCase{"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", "\t"},
    KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, Esc, "\x1b"},
    KeyCase{"CtrlC", Qt::Key_C, Qt::ControlModifier, "\x03", "\x03"},
    KeyCase{"Up", Qt::Key_Up, Qt::NoModifier, "", "\x1b[A"},
    KeyCase{"ShiftDown", Qt::Key_Down, Qt::ShiftModifier, "", "\x1b[B"},
    KeyCase{"CtrlLeft", Qt::Key_Left, Qt::ControlModifier, "", "\x1b[D"},
    KeyCase{"Right", Qt::Key_Right, Qt::NoModifier, "", "\x1b[C"},
    KeyCase{"AltUp", Qt::Key_Up, Qt::AltModifier, "", ""},
    KeyCase{"Home", Qt::Key_Home, Qt::NoModifier, "", "\x1b[1~"},
    KeyCase{"End", Qt::Key_End, Qt::NoModifier, "", "\x1b[4~"},
    KeyCase{"Insert", Qt::Key_Insert, Qt::NoModifier, "", "\x1b[2~"},
    KeyCase{"PageUp", Qt::Key_PageUp, Qt::NoModifier, "", "\x1b[5~"},
    KeyCase{"PageDown", Qt::Key_PageDown, Qt::NoModifier, "", "\x1b[6~"},
    KeyCase{"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", "\x7f"},
    KeyCase{"ShiftDelete", Qt::Key_Delete, Qt::ShiftModifier, "", ""},
    KeyCase{"F1", Qt::Key_F1, Qt::NoModifier, "", "\x1b[11~"},
    KeyCase{"F5", Qt::Key_F5, Qt::NoModifier, "", "\x1b[15~"},
    KeyCase{"CtrlF5", Qt::Key_F5, Qt::ControlModifier, "", "\x1b[15~"},
    KeyCase{"F6", Qt::Key_F6, Qt::NoModifier, "", "\x1b[17~"},
    KeyCase{"F10", Qt::Key_F10, Qt::NoModifier, "", "\x1b[21~"},
    KeyCase{"F11", Qt::Key_F11, Qt::NoModifier, "", "\x1b[23~"},
    KeyCase{"F12", Qt::Key_F12, Qt::NoModifier, "", "\x1b[24~"},
    KeyCase{"ShiftF1", Qt::Key_F1, Qt::ShiftModifier, "", ""},
    KeyCase{"ShiftF3", Qt::Key_F3, Qt::ShiftModifier, "", "\x1b[25~"},
    KeyCase{"ShiftF10", Qt::Key_F10, Qt::ShiftModifier, "", "\x1b[34~"},
    KeyCase{"ShiftF12", Qt::Key_F12, Qt::ShiftModifier, "", ""},
    KeyCase{"AltB", Qt::Key_B, Qt::AltModifier, "b", ""},
    KeyCase{"AltC", Qt::Key_C, Qt::AltModifier, "c", ""},
    // A pseudo-terminal has no modem lines to toggle.
    KeyCase{"AltD", Qt::Key_D, Qt::AltModifier, "d", ""},
    KeyCase{"AltR", Qt::Key_R, Qt::AltModifier, "r", ""}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.Name); });

// With --utf8 a typed character goes out as its UTF-8, one beyond the first
// plane (two UTF-16 units in the key's text) included.
TEST(Keyboard, WithUtf8TypedCharactersGoOutAsUtf8)
{
    FormHarness h;
    TerminalOptions options;
    options.Inbound.Utf8 = true;
    h.Terminal().UseOptions(options);
    h.Connect();
    const struct {
        QString Text;
        std::string Sent;
    } cases[] = {
        {QStringLiteral("a"), "a"},
        {QString(QChar(0xE9)), "\xc3\xa9"},
        {QString(QChar(0x3B2)), "\xce\xb2"},
        {QString::fromUcs4(U"\U0001F600"), "\xf0\x9f\x98\x80"},
    };
    for (const auto& c : cases) {
        // Click reads the key, modifiers and text, so the name and the expected bytes can stay
        // empty here.
        Click(h.Form, KeyCase{"", Qt::Key_unknown, Qt::NoModifier, c.Text, ""});
        EXPECT_EQ(h.Sent(), c.Sent) << c.Text.toStdString();
    }
}

TEST(Keyboard, LocalEchoWhileDisconnected)
{
    FormHarness h;
    QTest::keyClicks(&h.Form, "hi");
    QTest::keyClick(&h.Form, Qt::Key_Return);
    QTest::keyClick(&h.Form, Qt::Key_Up);
    QTest::keyClick(&h.Form, Qt::Key_F1);
    EXPECT_EQ(h.Row(1), "hi");
    // Enter echoes as a bare carriage return: the cursor goes back to column 1 but stays on row 1.
    EXPECT_EQ(h.Terminal().Parts().Screen.CursorCol, 1);
    EXPECT_EQ(h.Terminal().Parts().Screen.CursorRow, 1);
    EXPECT_TRUE(h.Terminal().Parts().Out.Queued().empty());
    // 13 is the carriage return from Enter; the Up and F1 that followed left it as it was.
    EXPECT_EQ(h.Terminal().State().LastKey, 13);
}

TEST(Keyboard, AltBBreaksAndAltCClearsTheOverlayWithoutSending)
{
    FormHarness h;
    h.Connect();
    h.Terminal().Feed("\x10PLOT 3 3\r");
    // Makes sure the pixel is lit first, or finding it dark after Alt+C would prove nothing.
    ASSERT_NE(h.Terminal().Parts().Overlay.Pixels().At(3, 3), 0u);
    QTest::keyClick(&h.Form, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(h.Terminal().Parts().Pumping.BreakClock(), 0);
    QTest::keyClick(&h.Form, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(h.Terminal().Parts().Overlay.Pixels().At(3, 3), 0u);
    EXPECT_EQ(h.Sent(), "");
}

// A pseudo-terminal has no modem lines: the status line says so, over the
// times, for two seconds, and the device's screen shows nothing of it.
TEST(Keyboard, LineKeysSayWhatTheyDidInTheStatusLineForAMoment)
{
    FormHarness h;
    h.Connect();
    QTest::keyClick(&h.Form, Qt::Key_D, Qt::AltModifier);
    // The notice is looked for after a refresh of the status line, which the test triggers itself
    // rather than waiting for a timer.
    h.Form.Timer2Timer();
    EXPECT_TRUE(h.Form.Status->Shows(StatusLabels::NoticeLabel));
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::NoticeLabel), QStringLiteral("no modem lines"));
    EXPECT_FALSE(h.Form.Status->Shows(StatusLabels::Label5));
    EXPECT_FALSE(h.Form.Status->Shows(StatusLabels::Label6));
    QTest::keyClick(&h.Form, Qt::Key_T, Qt::AltModifier);
    QTest::keyClick(&h.Form, Qt::Key_E, Qt::AltModifier);
    // One refresh follows both keys, and the label then holds a single text, with "no modem lines"
    // gone.
    h.Form.Timer2Timer();
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::NoticeLabel), QStringLiteral("echo on"));
    EXPECT_EQ(h.Row(1), "");

    // Advancing by exactly NoticeMs is enough to end the notice, but the labels change at the
    // refresh after it.
    h.Platform.Advance(LineKeys::NoticeMs);
    h.Form.Timer2Timer();
    EXPECT_FALSE(h.Form.Status->Shows(StatusLabels::NoticeLabel));
    EXPECT_TRUE(h.Form.Status->Shows(StatusLabels::Label5));
    EXPECT_TRUE(h.Form.Status->Shows(StatusLabels::Label6));

    // The echo is on now: what is typed goes out and shows.
    QTest::keyClicks(&h.Form, "ok");
    EXPECT_EQ(h.Sent(), "ok");
    EXPECT_EQ(h.Row(1), "ok");
}

// Sends a single event, so that a test can interleave the presses and releases of two keys, which
// Click cannot do.
void Send(TForm1& form, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(&form, &event);
}

// The modifier let go a moment before the key it came with: the key still
// acts as it was pressed.
TEST(Keyboard, ReleasedKeysActAsTheyWerePressed)
{
    FormHarness h;
    h.Connect();
    h.Terminal().Feed("\x10PLOT 3 3\r");
    ASSERT_NE(h.Terminal().Parts().Overlay.Pixels().At(3, 3), 0u);
    // The key's own release carries no modifier, because the modifier went up first. The form
    // therefore has to go by what it saw at the press.
    const auto modifierFirst = [&](Qt::Key modifierKey, Qt::KeyboardModifier modifier, Qt::Key key, const QString& text) {
        Send(h.Form, QEvent::KeyPress, modifierKey, modifier);
        Send(h.Form, QEvent::KeyPress, key, modifier, text);
        Send(h.Form, QEvent::KeyRelease, modifierKey, Qt::NoModifier);
        Send(h.Form, QEvent::KeyRelease, key, Qt::NoModifier, text);
    };
    modifierFirst(Qt::Key_Shift, Qt::ShiftModifier, Qt::Key_F5, {});
    // 28 is the shifted F5; judged by the modifiers at its release, the key would have sent 15, as
    // plain F5 does.
    EXPECT_EQ(h.Sent(), "\x1b[28~");
    modifierFirst(Qt::Key_Shift, Qt::ShiftModifier, Qt::Key_Delete, {});
    // A plain Delete would have sent 0x7f here.
    EXPECT_EQ(h.Sent(), "");   // Shift+Delete sends nothing, even so
    modifierFirst(Qt::Key_Alt, Qt::AltModifier, Qt::Key_C, QStringLiteral("c"));
    EXPECT_EQ(h.Terminal().Parts().Overlay.Pixels().At(3, 3), 0u);
    modifierFirst(Qt::Key_Alt, Qt::AltModifier, Qt::Key_B, QStringLiteral("b"));
    EXPECT_EQ(h.Terminal().Parts().Pumping.BreakClock(), 0);
    // Taken as unmodified at release, the two Alt keys would have sent "c" and "b".
    EXPECT_EQ(h.Sent(), "");

    // A modifier pressed once the key is down changes nothing either.
    Send(h.Form, QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    Send(h.Form, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    Send(h.Form, QEvent::KeyRelease, Qt::Key_F5, Qt::ShiftModifier);
    // The reverse case: Shift is held at the release but was not at the press, so F5 sends its
    // plain 15 and not 28.
    EXPECT_EQ(h.Sent(), "\x1b[15~");
}

TEST(Keyboard, TabNeverMovesTheFocus)
{
    FormHarness h;
    QLineEdit other(&h.Form);   // a control that would take the focus from the terminal
    other.show();
    h.Form.activateWindow();
    h.Form.setFocus();
    // Window activation can complete asynchronously, so the focus is waited for, up to five
    // seconds, before any Tab is sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &h.Form; }, 5000));
    // Each Tab goes where the focus is: had one moved it, the next would miss the terminal.
    for (int tab = 1; tab <= 3; ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), &h.Form);
        // Tab stops are eight columns apart and columns count from 1, so the cursor lands on 9, 17
        // and 25.
        EXPECT_EQ(h.Terminal().Parts().Screen.CursorCol, 1 + 8 * tab);
    }
}

TEST(Keyboard, KeysWhileThePanelIsOpenOnlyCloseIt)
{
    FormHarness h;
    // Moves the clock off zero, so that a LastKeyTime still at 0 further down shows that no key
    // was recorded, rather than one recorded at time 0.
    h.Platform.Advance(100);
    h.Form.FormMouseDown(Qt::RightButton);
    ASSERT_TRUE(h.Form.Panel1->isVisible());
    QTest::keyClick(&h.Form, Qt::Key_A);
    EXPECT_EQ(h.Terminal().State().LastKey, 0);
    EXPECT_EQ(h.Terminal().State().LastKeyTime, 0u);
    QTest::keyClick(&h.Form, Qt::Key_Return);
    EXPECT_FALSE(h.Form.Panel1->isVisible());
    EXPECT_EQ(h.Row(1), "");
    // The same key as before, now with the panel closed, reaches the terminal and is echoed
    // locally, as no port is open.
    QTest::keyClick(&h.Form, Qt::Key_A);
    EXPECT_EQ(h.Row(1), "a");
}

TEST(Keyboard, HeldFunctionKeySendsOnceAndHeldArrowRepeats)
{
    FormHarness h;
    h.Connect();
    for (int repeat = 0; repeat < 3; ++repeat) {
        QTest::sendKeyEvent(QTest::Press, &h.Form, Qt::Key_F2, QString(), Qt::NoModifier);
        // The last argument marks the release as auto-repeat. A held key arrives as such press and
        // release pairs, and they must not count as the key being let go.
        QKeyEvent autoRelease(QEvent::KeyRelease, Qt::Key_F2, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&h.Form, &autoRelease);
    }
    QTest::sendKeyEvent(QTest::Release, &h.Form, Qt::Key_F2, QString(), Qt::NoModifier);
    // Three repeats and one real release give one sequence.
    EXPECT_EQ(h.Sent(), "\x1b[12~");
    // Arrows act on the press: three presses with no release between them send three sequences.
    for (int repeat = 0; repeat < 3; ++repeat)
        QTest::sendKeyEvent(QTest::Press, &h.Form, Qt::Key_Up, QString(), Qt::NoModifier);
    EXPECT_EQ(h.Sent(), "\x1b[A\x1b[A\x1b[A");
}

} // namespace
