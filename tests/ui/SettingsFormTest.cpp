// The settings command in the window on a pseudo-terminal: the prompt as it
// checks an answer, Alt+S and the menu setting the open line in place, the
// caption and the tooltip following, and Enter sending what was chosen.

#include "FormHarness.h"
#include "ui/SettingsPrompt.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(SettingsPrompt, OffersTheLineAsItRunsAndKeepsAFaultyAnswerOpen)
{
    QtWidgetsTestApplication application;
    SettingsPrompt prompt({"ttyUSB0:115200:8N1:none", EnterSends::CrLf}, nullptr);
    prompt.show();
    QLineEdit* edit = prompt.AnswerEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("ttyUSB0:115200:8N1:none"));
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_EQ(prompt.EnterChoice()->currentText(), QStringLiteral("CR LF"));
    EXPECT_EQ(prompt.FaultLabel()->text(), QString());
    QTest::keyClicks(edit, QStringLiteral("ttyUSB0:11520x"));
    EXPECT_EQ(prompt.FaultLabel()->text(), QStringLiteral("'11520x' is not a baud rate (1 to 2147483647), a frame (8N1) "
                                                          "or a flow control (none, rtscts, xonxoff)"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(prompt.isVisible());
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QStringLiteral("0:7E1"));
    prompt.EnterChoice()->setCurrentIndex(1);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.Choice(), (LineChoice{"ttyUSB0:115200:7E1", EnterSends::Lf}));
}

TEST(SettingsForm, AltSAndTheMenuSetTheOpenLineAndTheCaptionAndTooltipFollow)
{
    FormHarness h;
    EXPECT_NE(h.Form.Panel1->SpeedButton12->toolTip().indexOf(QStringLiteral("Alt+S")), -1);
    const QString device = QString::fromStdString(h.Device.SlavePath());
    const std::string port = h.Device.SlavePath();

    // While closed it is the connect prompt.
    QTest::keyClick(&h.Form, Qt::Key_S, Qt::AltModifier);
    h.RunPosted();
    EXPECT_EQ(h.Dialogs.PortOffers.size(), 1u);
    EXPECT_TRUE(h.Dialogs.SettingsOffers.empty());

    h.Connect();
    h.Dialogs.LineSettings = {LineChoice{port + ":9600:8N2", EnterSends::CrLf}, LineChoice{port + ":57600:8N2", EnterSends::CrLf}};
    QTest::keyClick(&h.Form, Qt::Key_S, Qt::AltModifier);
    h.RunPosted();
    EXPECT_EQ(h.Dialogs.SettingsOffers.front(), (LineChoice{port + ":115200:8N1:none", EnterSends::Cr}));
    EXPECT_EQ(h.Platform.Messages, std::vector<std::string>{});
    EXPECT_EQ(h.Device.Line().Speed, 9600u);
    EXPECT_TRUE(h.Device.Line().TwoStopBits);
    h.Form.Timer2Timer();
    EXPECT_TRUE(h.Form.windowTitle().endsWith(device + QStringLiteral(" 9600 8N2")));
    EXPECT_EQ(h.Form.Status->ToolTip(StatusLabels::Label7), device + QStringLiteral(" 9600 8N2\nno modem lines"));

    // Enter sends what was chosen, and the next prompt offers the line as it runs now.
    QTest::keyClick(&h.Form, Qt::Key_Return);
    h.Form.SpeedButton12Click();
    h.RunPosted();
    EXPECT_EQ(h.Dialogs.SettingsOffers.back(), (LineChoice{port + ":9600:8N2:none", EnterSends::CrLf}));
    EXPECT_EQ(h.Device.Line().Speed, 57600u);
    QTest::keyClick(&h.Form, Qt::Key_Return);
    EXPECT_EQ(h.Sent(), "\r\n\r\n");
}

} // namespace
