#include "FormHarness.h"
#include "support/TempDirectory.h"
#include "ui/CloseOnSignals.h"

#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

constexpr int WaitLimitMs = 5000;

class CloseOnSignal : public testing::TestWithParam<int> {};

TEST_P(CloseOnSignal, ClosesTheWindowAsTheUserWould)
{
    TempDirectory dir;
    ScopedWorkingDirectory inDir(dir.Path());
    FormHarness h;
    h.Connect();
    h.Dialogs.LogFile = dir.File("session.log").string();
    h.Form.SpeedButton2Click();
    h.Terminal().Inbound.Feed("\x1b[?25hkept");
    const CloseOnSignals closer(h.Form);
    std::raise(GetParam());   // handled: the test goes on
    EXPECT_TRUE(QTest::qWaitFor([&] { return !h.Form.isVisible(); }, WaitLimitMs));
    EXPECT_FALSE(h.Terminal().Link.Connected());
    EXPECT_EQ(ReadWholeFile(dir.File("ErrorList.TXT")), "<ESC>[?\r\n");
    EXPECT_EQ(ReadWholeFile(dir.File("session.log")), "[?25hkept");
}

INSTANTIATE_TEST_SUITE_P(Signals, CloseOnSignal, testing::Values(SIGINT, SIGTERM, SIGHUP));

TEST(CloseOnSignal, EndsADialogThatIsOpen)
{
    TempDirectory dir;
    ScopedWorkingDirectory inDir(dir.Path());
    FormHarness h;
    const CloseOnSignals closer(h.Form);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quillmoor"), QStringLiteral("waiting"), QMessageBox::Ok,
                    &h.Form);
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    box.exec();   // returns without an answer
    EXPECT_FALSE(h.Form.isVisible());
    EXPECT_TRUE(std::filesystem::exists(dir.File("ErrorList.TXT")));
    // The signal ended every event loop; a new application loop starts afresh.
    QTimer::singleShot(0, &QCoreApplication::quit);
    QCoreApplication::exec();
}

} // namespace
