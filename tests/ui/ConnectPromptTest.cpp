#include "serial/QtSerialPort.h"
#include "support/FakePlatform.h"
#include "support/NamesPastEighty.h"
#include "support/PseudoTerminal.h"
#include "support/QtWidgetsTestApplication.h"
#include "support/ScreenText.h"
#include "support/TempDirectory.h"
#include "terminal/Session.h"
#include "ui/ConnectPrompt.h"
#include "ui/QtPlatform.h"
#include "ui/QtUserDialogs.h"
#include "ui/TForm1.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <utility>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Stands in for the system's port list. Tests may change Ports between two prompts, as
// AvailablePorts returns its present contents on each call.
struct FakePorts : PortEnumerator {
    std::vector<DetectedPort> Ports;
    std::vector<DetectedPort> AvailablePorts() override { return Ports; }
};

// Runs action on the prompt once it is up, then presses OK.
void AnswerPromptWith(const std::function<void(ConnectPrompt&)>& action)
{
    // The action is captured by value because this function returns before the timer fires; the
    // callback has to wait for an event loop, which in these tests is the prompt's own.
    QTimer::singleShot(0, [action] {
        auto* prompt = qobject_cast<ConnectPrompt*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        action(*prompt);
        prompt->accept();
    });
}

// Key presses that type text, letters beyond ASCII too.
void TypeText(QWidget* widget, const QString& text)
{
    // The edit line inserts the text the event carries, so no key code is needed for a character.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// Types text into the prompt once it is up, then presses Enter, which must
// accept it.
void TypeIntoPromptAndPressEnter(const QString& text)
{
    QTimer::singleShot(0, [text] {
        auto* prompt = qobject_cast<ConnectPrompt*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        // The prompt opens with its held answer selected, so the first character typed replaces
        // it.
        TypeText(prompt->AnswerEdit(), text);
        QTest::keyClick(prompt->AnswerEdit(), Qt::Key_Return);
        if (prompt->isVisible()) {
            ADD_FAILURE() << "Enter left the prompt open";
            // Without this the modal loop would go on and the test would hang rather than fail.
            prompt->reject();
        }
    });
}

// The prompt's answer as the window takes it, after CONNECT.
Outcome AnswerFromPrompt(Session& session, QtUserDialogs& dialogs)
{
    const std::optional<AnswerWithOptions> answer = dialogs.AskConnectAnswer(*session.ToggleConnection().Ask);
    return answer ? session.Answered(answer->Answer, answer->Options) : session.Answered(std::nullopt);
}

std::optional<std::string> AnswerText(const std::optional<AnswerWithOptions>& answer)
{
    return answer ? std::optional<std::string>(answer->Answer) : std::nullopt;
}

TEST(ConnectPrompt, ListsTheDetectedPortsWithTheirDetails)
{
    QtWidgetsTestApplication application;
    const std::vector<PortChoice> choices = {{"ttyACM0:9600", "Pico (Raspberry Pi) 2e8a:000a"},
                                             {"ttyUSB0:9600", "CH340 1a86:7523"}};
    ConnectPrompt prompt(QStringLiteral("ttyS0:9600"), choices, nullptr);
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("CONNECT"));
    ASSERT_NE(prompt.Choices(), nullptr);
    QAbstractItemModel* model = prompt.Choices()->model();
    ASSERT_EQ(model->rowCount(), 2);
    // Column 0 is the answer an entry gives, column 1 its details.
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("ttyUSB0:9600"));
    EXPECT_EQ(model->index(1, 1).data().toString(), QStringLiteral("CH340 1a86:7523"));
    EXPECT_EQ(prompt.Answer(), QStringLiteral("ttyS0:9600"));
    EXPECT_EQ(prompt.AnswerEdit()->selectedText(), QStringLiteral("ttyS0:9600"));
    prompt.Choices()->setCurrentIndex(1);
    EXPECT_EQ(prompt.Answer(), QStringLiteral("ttyUSB0:9600"));
}

TEST(ConnectPrompt, WithoutPortsItIsThePlainEditLine)
{
    QtWidgetsTestApplication application;
    ConnectPrompt prompt(QStringLiteral("last:1200"), {}, nullptr);
    // An empty list means no drop-down at all, so Choices() has to be checked for null before use.
    EXPECT_EQ(prompt.Choices(), nullptr);
    EXPECT_EQ(prompt.AnswerEdit()->selectedText(), QStringLiteral("last:1200"));
    EXPECT_EQ(prompt.AnswerEdit()->maxLength(), 255);
}

TEST(ConnectPrompt, ChoosingADetectedPortOpensIt)
{
    QtWidgetsTestApplication application;
    PseudoTerminal device;
    FakePorts ports;
    ports.Ports = {{"ttyNOTHERE", "elsewhere", "", std::nullopt, std::nullopt},
                   {device.SlavePath(), "simulated board", "", 0x2e8a, 0x0005}};
    QtUserDialogs dialogs(nullptr, ports);
    FakePlatform platform;
    QtSerialPort port;
    Session session(platform, port);
    AnswerPromptWith([](ConnectPrompt& prompt) { prompt.Choices()->setCurrentIndex(1); });
    const Outcome opened = AnswerFromPrompt(session, dialogs);
    EXPECT_TRUE(session.Parts().Link.Connected()) << opened.Text;
    EXPECT_EQ(session.Parts().Line.HeldAnswer(), device.SlavePath() + ":115200");
}

// Names as a Linux system gives them, typed in full, open the device they
// name through the real port: colons and all, never cut short (the first 80
// characters of one name another device), and not ASCII.
TEST(ConnectPrompt, ATypedNameOpensTheDeviceItNames)
{
    QtWidgetsTestApplication application;
    const NamesPastEighty names;
    PseudoTerminal device;
    const struct {
        const char* Name;
        std::string Path;
    } cases[] = {
        {"colons", names.Start + "pci-0000:00:14.0-usb-0:1.0-port0"},
        {"81 characters", names.EightyOne},
        {"not ASCII", names.Start + "usb-Ger\u00e4t_\u00e9-if00"},
    };
    for (const auto& c : cases) {
        std::filesystem::create_symlink(device.SlavePath(), c.Path);
        FakePorts noPorts;
        QtUserDialogs dialogs(nullptr, noPorts);
        FakePlatform platform;
        QtSerialPort port;
        Session session(platform, port);
        TypeIntoPromptAndPressEnter(QString::fromStdString(c.Path + ":115200"));
        const Outcome opened = AnswerFromPrompt(session, dialogs);
        ASSERT_TRUE(session.Parts().Link.Connected()) << c.Name << ": " << opened.Text;
        EXPECT_EQ(session.Parts().Line.HeldAnswer(), c.Path + ":115200") << c.Name;
        device.SendSome(c.Name);
        ASSERT_TRUE(device.WaitUntilTerminalCanRead(std::chrono::seconds(5)));
        session.Received();
        EXPECT_EQ(RowText(session.Parts().Screen, 1), c.Name);
    }
}

TEST(ConnectPrompt, OffersTheRememberedAnswersAboveThePorts)
{
    QtWidgetsTestApplication application;
    const TempDirectory state;
    const std::string folder = state.File("quillmoor").string();
    RememberedAnswers answers(folder);
    FakePorts ports;
    ports.Ports = {{"ttyUSB0", "CH340", "", 0x1a86, 0x7523}, {"ttyACM0", "", "", std::nullopt, std::nullopt}};
    QtUserDialogs dialogs(nullptr, ports);
    dialogs.OfferRemembered(answers);
    // Remembered by other windows meanwhile: the prompt reads them as it opens.
    const AnswerOptions withEcho{EnterSends::CrLf, true, false, {}};
    RememberedAnswers(folder).Remember("/dev/pts/3:9600:7E1", withEcho);
    RememberedAnswers(folder).Remember("ttyUSB0:115200", {});
    // The answer held failed: the ports take the settings of the newest one
    // that opened, never its "rts".
    const std::string failed = "ttyS0:115200:8N1:rts";
    AnswerPromptWith([&](ConnectPrompt& prompt) {
        ASSERT_NE(prompt.Choices(), nullptr);
        const QAbstractItemModel* model = prompt.Choices()->model();
        const QStringList expected = {"ttyUSB0:115200",      "CH340 1a86:7523, last used",
                                      "/dev/pts/3:9600:7E1", "last used with enter crlf, echo",
                                      "ttyACM0:115200",      ""};
        ASSERT_EQ(model->rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(model->index(row, 0).data().toString(), expected[2 * row]) << row;
            EXPECT_EQ(model->index(row, 1).data().toString(), expected[2 * row + 1]) << row;
        }
        // The list is wide enough to read the options whole.
        const QAbstractItemView* view = prompt.Choices()->view();
        EXPECT_GT(view->minimumWidth(),
                  QFontMetrics(view->font()).horizontalAdvance(expected[2] + expected[3]));
        EXPECT_EQ(prompt.Answer().toStdString(), failed);
        prompt.Choices()->setCurrentIndex(1);
    });
    EXPECT_EQ(dialogs.AskConnectAnswer(failed), (AnswerWithOptions{"/dev/pts/3:9600:7E1", withEcho}));
    // Edited after the pick, the answer is the user's own, without them.
    AnswerPromptWith([](ConnectPrompt& prompt) {
        prompt.Choices()->setCurrentIndex(1);
        prompt.AnswerEdit()->setText(QStringLiteral("/dev/pts/3:9600"));
    });
    EXPECT_EQ(dialogs.AskConnectAnswer(failed), (AnswerWithOptions{"/dev/pts/3:9600", std::nullopt}));
    // The newest is the box's first entry as it opens: the held answer is not
    // picked for being the same text.
    AnswerPromptWith([](ConnectPrompt& prompt) { prompt.AnswerEdit()->setText(QStringLiteral("ttyUSB0:115200")); });
    EXPECT_EQ(dialogs.AskConnectAnswer(failed), (AnswerWithOptions{"ttyUSB0:115200", std::nullopt}));
    ports.Ports.clear();
    AnswerPromptWith([](ConnectPrompt& prompt) {
        ASSERT_NE(prompt.Choices(), nullptr) << "remembered answers drop down without ports too";
        EXPECT_EQ(prompt.Choices()->model()->rowCount(), 2);
        EXPECT_EQ(prompt.Answer(), QStringLiteral("ttyS0:115200"));
    });
    EXPECT_EQ(AnswerText(dialogs.AskConnectAnswer("ttyS0:115200")), "ttyS0:115200");
}

// Counts the opens of a file, as the kernel tells them: an open is told by
// the time it returns, so nothing is waited for.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& path) : Descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(inotify_add_watch(Descriptor, path.c_str(), IN_OPEN), 0) << path;
    }
    ~OpenWatch() { close(Descriptor); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    int Opens()
    {
        alignas(inotify_event) char events[4096];
        for (ssize_t count; (count = read(Descriptor, events, sizeof events)) > 0;) {
            for (ssize_t at = 0; at < count;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                Count += (event->mask & IN_OPEN) != 0 ? 1 : 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return Count;
    }

private:
    int Descriptor;
    int Count = 0;
};

// What the user meets, through the real prompt, message box and port: a
// typo in the baud rate is told, naming the field, without the device ever
// being opened (which resets most boards), and the prompt comes back
// holding the answer.
TEST(ConnectPrompt, ATypoIsToldAndTheDeviceIsNeverOpened)
{
    QtWidgetsTestApplication application;
    PseudoTerminal device;
    OpenWatch opens(device.SlavePath());
    FakePorts noPorts;
    QtUserDialogs dialogs(nullptr, noPorts);
    QtPlatform platform;
    QtSerialPort port;
    const std::string typo = device.SlavePath() + ":11520x";
    std::vector<std::string> held;
    QStringList told;
    // Every modal window as it comes up: the first prompt takes the typo, the
    // message is read, the prompt that comes back is cancelled.
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            told << box->text();
            box->accept();
        } else if (auto* prompt = qobject_cast<ConnectPrompt*>(modal)) {
            held.push_back(prompt->AnswerEdit()->text().toStdString());
            if (held.size() == 1)
                prompt->AnswerEdit()->setText(QString::fromStdString(typo));
            held.size() == 1 ? prompt->accept() : prompt->reject();
        }
    });
    answering.start(0);
    TForm1 form(platform, port, dialogs);
    form.HoldTicks();
    Session& session = form.Terminal();
    form.SpeedButton1Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.size() == 2 && QApplication::activeModalWidget() == nullptr; }, 10000));
    EXPECT_EQ(told, QStringList{QStringLiteral("Serial I/O error: BuildCommDCB failed\n'11520x' is not a baud rate (1 to "
                                               "2147483647), a frame (8N1) or a flow control (none, rtscts, xonxoff)")});
    EXPECT_EQ(held, (std::vector<std::string>{"", typo}));
    EXPECT_FALSE(session.Parts().Link.Connected());
    EXPECT_EQ(opens.Opens(), 0);

    // The watch sees an open: the answer put right opens the device.
    EXPECT_EQ(session.Connect(device.SlavePath() + ":115200").What, Outcome::Kind::Open) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(opens.Opens(), 0);
}

// A message naming a very long host or device breaks it on as many lines as
// it takes: the box never grows wider than the window.
TEST(MessageBox, ALongNameWrapsWithinTheWindow)
{
    QtWidgetsTestApplication application;
    QWidget window;
    window.resize(640, 304);
    window.show();
    QtPlatform platform;
    platform.SetMessageParent(&window);
    const std::string host = "tcp://" + std::string(200, 'a') + ".lab.example.org:4000";
    const std::string path = "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0" + std::string(150, 'p');
    const std::string messages[] = {
        "Serial I/O error: connect failed\r(-2)  Name or service not known: " + host,
        "Serial I/O error: CreateFile failed\r(36)  File name too long: " + path,
        "Serial I/O error: BuildCommDCB failed\r'" + std::string(240, 'x') + "' is not a baud rate (1 to 2147483647), a "
        "frame (8N1) or a flow control (none, rtscts, xonxoff)",
        "Serial I/O error: CreateFile failed\r(2)  No such file or directory: /dev/<b>ttyUSB0</b>",
    };
    for (const std::string& message : messages) {
        SCOPED_TRACE(message);
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = true;
            EXPECT_LE(box->width(), window.width());
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            QString unbroken = box->text();
            unbroken.remove(QLatin1Char('\n'));
            EXPECT_EQ(unbroken.toStdString(), QString::fromStdString(message).remove(QLatin1Char('\r')).toStdString());
            box->accept();
        });
        platform.ShowMessage(message);
        EXPECT_TRUE(shown);
    }
}

TEST(ConnectPrompt, TypedAnswerWorksAsBefore)
{
    QtWidgetsTestApplication application;
    PseudoTerminal device;
    FakePorts noPorts;
    QtUserDialogs dialogs(nullptr, noPorts);
    AnswerPromptWith([&](ConnectPrompt& prompt) {
        EXPECT_EQ(prompt.Choices(), nullptr);
        prompt.AnswerEdit()->setText(QString::fromStdString(device.SlavePath() + ":250000"));
    });
    EXPECT_EQ(AnswerText(dialogs.AskConnectAnswer("old:1")), device.SlavePath() + ":250000");
}

// The prompt shown and active, with the keyboard in its answer, as the user meets it.
struct ShownPrompt {
    ConnectPrompt Prompt;

    ShownPrompt(const QString& held, const std::vector<PortChoice>& choices) : Prompt(held, choices, nullptr)
    {
        // With show rather than exec the constructor returns, and the tests can read result() once
        // a key has closed the prompt.
        Prompt.show();
        Prompt.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Prompt));
    }

    // Going to the focused widget rather than to AnswerEdit also tests that the prompt puts the
    // keyboard there. Empty text sends nothing and leaves the held answer.
    void Type(const QString& text) { TypeText(QApplication::focusWidget(), text); }

    // Opens the drop-down and moves down to the entry at row with the keys, then Enter.
    void Pick(int row)
    {
        QComboBox* box = Prompt.Choices();
        box->showPopup();
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(list->isVisible());
        // Home gives a known start whichever entry was current, so pressing Down row times reaches
        // the entry.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        // Enter here picks the entry and closes the list; the test accepts the prompt with a
        // separate Press.
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(list->isVisible());
    }

    void Press(Qt::Key enter)
    {
        // Qt reports the keypad's Enter as Key_Enter with the keypad modifier, and the main one as
        // Key_Return.
        const Qt::KeyboardModifiers keypad = enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(QApplication::focusWidget(), enter, keypad);
    }
};

TEST(ConnectPrompt, EnterAcceptsTheAnswerShownAtOnce)
{
    QtWidgetsTestApplication application;
    const std::vector<PortChoice> ports = {{"ttyS0:115200", ""}, {"ttyUSB0:115200", "CH340 1a86:7523"}};
    // The "other case" and "start of an entry" rows have to come back exactly as typed: TTYUSB0
    // must not turn into ttyUSB0, nor ttyUSB be completed to ttyUSB0:115200. The held entries
    // check that one Enter is enough even when the answer equals a listed entry.
    const struct {
        const char* Name;
        std::vector<PortChoice> Choices;
        QString Held;
        QString Typed;     // replaces the held answer, which is selected
        int Picked;        // row picked from the drop-down first, or -1
        Qt::Key Enter;
        QString Accepted;
    } cases[] = {
        {"held, no entry", ports, "/dev/pts/7:115200", "", -1, Qt::Key_Return, "/dev/pts/7:115200"},
        {"held, keypad Enter", ports, "/dev/pts/7:115200", "", -1, Qt::Key_Enter, "/dev/pts/7:115200"},
        {"held, the second entry", ports, "ttyUSB0:115200", "", -1, Qt::Key_Return, "ttyUSB0:115200"},
        {"held, the first entry", ports, "ttyS0:115200", "", -1, Qt::Key_Return, "ttyS0:115200"},
        {"typed, no entry", ports, "ttyS0:115200", "/dev/pts/9:9600", -1, Qt::Key_Return, "/dev/pts/9:9600"},
        {"typed, an entry in other case", ports, "", "TTYUSB0:115200", -1, Qt::Key_Return, "TTYUSB0:115200"},
        {"typed, the start of an entry", ports, "", "ttyUSB", -1, Qt::Key_Return, "ttyUSB"},
        {"picked", ports, "/dev/pts/7:115200", "", 1, Qt::Key_Return, "ttyUSB0:115200"},
        {"no ports, held", {}, "/dev/pts/7:115200", "", -1, Qt::Key_Return, "/dev/pts/7:115200"},
    };
    for (const auto& c : cases) {
        ShownPrompt shown(c.Held, c.Choices);
        shown.Type(c.Typed);
        if (c.Picked >= 0)
            shown.Pick(c.Picked);
        shown.Press(c.Enter);
        // A dialog's result starts as Rejected, so Accepted shows that the key press was taken.
        EXPECT_EQ(shown.Prompt.result(), QDialog::Accepted) << c.Name;
        EXPECT_FALSE(shown.Prompt.isVisible()) << c.Name;
        EXPECT_EQ(shown.Prompt.Answer().toStdString(), c.Accepted.toStdString()) << c.Name;
    }
}

} // namespace
