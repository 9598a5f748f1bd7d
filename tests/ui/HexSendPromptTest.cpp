/*
 * Drives the hex-send prompt as a user would, first on its own and then through the dialogs object
 * that opens it. The first test shows the prompt without blocking, so it can type, read the fault
 * label and check the result in turn. The second goes through a blocking call, so its answers are
 * queued before the prompt exists.
 */
#include "serial/PortEnumerator.h"
#include "support/QtWidgetsTestApplication.h"
#include "ui/HexSendPrompt.h"
#include "ui/QtUserDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct NoPorts : PortEnumerator {
    std::vector<DetectedPort> AvailablePorts() override { return {}; }
};

TEST(HexSendPrompt, TellsWhatIsWrongAsItIsTypedAndKeepsAFaultyTextWithTheCursorOnTheFault)
{
    QtWidgetsTestApplication application;
    HexSendPrompt prompt(QString(), nullptr);
    prompt.show();
    QLineEdit* edit = prompt.TextEdit();
    EXPECT_EQ(prompt.FaultLabel()->text(), QString());
    // Positions are counted in characters from 1: the backslash is the 8th, with the accented
    // letter counted once, and so sits at cursor index 7.
    edit->insert(QStringLiteral("0d \"\u00e9\" \\q"));
    EXPECT_EQ(prompt.FaultLabel()->text(), QStringLiteral("position 8: \\q is not an escape"));
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(prompt.isVisible());
    EXPECT_EQ(prompt.result(), QDialog::Rejected);
    EXPECT_EQ(edit->cursorPosition(), 7);   // before the backslash
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QStringLiteral("r"));
    EXPECT_EQ(prompt.FaultLabel()->text(), QString());
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.Text(), QStringLiteral("0d \"\u00e9\" \\r"));
}

TEST(HexSendPrompt, TheDialogsOfferTheLastTextSentAllSelected)
{
    QtWidgetsTestApplication application;
    NoPorts ports;
    QtUserDialogs dialogs(nullptr, ports);
    const auto answer = [](const std::function<void(HexSendPrompt&)>& action) {
        // AskHexSend does not return until the prompt closes, so the answer has to be queued
        // before the call; the zero timer then fires inside the prompt's own event loop.
        QTimer::singleShot(0, [action] {
            auto* prompt = qobject_cast<HexSendPrompt*>(QApplication::activeModalWidget());
            ASSERT_NE(prompt, nullptr);
            action(*prompt);
        });
    };
    answer([](HexSendPrompt& prompt) {
        EXPECT_EQ(prompt.Text(), QString());
        QTest::keyClicks(prompt.TextEdit(), QStringLiteral("\\x1b[2J"));
        prompt.accept();
    });
    EXPECT_EQ(dialogs.AskHexSend(), "\\x1b[2J");
    answer([](HexSendPrompt& prompt) {
        EXPECT_EQ(prompt.Text(), QStringLiteral("\\x1b[2J"));
        EXPECT_EQ(prompt.TextEdit()->selectedText(), QStringLiteral("\\x1b[2J"));
        prompt.reject();
    });
    // Cancelling gives nullopt, which a caller can tell apart from an empty text.
    EXPECT_EQ(dialogs.AskHexSend(), std::nullopt);
}

} // namespace
