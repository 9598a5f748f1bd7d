#include "FormHarness.h"
#include "support/TempDirectory.h"
#include "ui/CloseOnSignals.h"

#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Each signal closing the window as its button does: FormTest's Close.
TEST(CloseOnSignal, EndsADialogThatIsOpen)
{
    TempDirectory dir;
    ScopedWorkingDirectory inDir(dir.Path());
    FormHarness h;
    CloseOnSignals closer;
    closer.Watch(h.Form);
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
