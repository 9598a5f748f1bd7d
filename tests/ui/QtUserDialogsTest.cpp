/*
 * Drives the program's file dialogs as a user would, checking which folder they start in, what
 * name they offer and what path comes back. The Ask calls return once their dialog is closed, so a
 * test first queues its answer with InNextFileDialog and then calls Ask; the queued action runs
 * inside the dialog's event loop. HOME points at a temporary folder before the application and the
 * dialogs are made, so that the start folder is known.
 */
#include "support/QtWidgetsTestApplication.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TempDirectory.h"
#include "ui/QtUserDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// QtUserDialogs takes an enumerator, but the file dialogs tested here need no ports; an empty list
// keeps the machine's own devices out.
struct NoPorts : PortEnumerator {
    std::vector<DetectedPort> AvailablePorts() override { return {}; }
};

// What the user does in the next file dialog, before accepting it.
void InNextFileDialog(const std::function<void(QFileDialog&)>& act)
{
    // The timer fires once the dialog's event loop runs, after this function has returned, hence
    // the copy of act. What act itself captures by reference must live until the Ask call is over.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
        // accept is protected in QFileDialog, so it is called by name. A failed ASSERT inside act
        // returns from act alone, so this line is still reached.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

TEST(FileDialogs, StartAtHomeThenInTheFolderLastUsed)
{
    TempDirectory home;
    TempDirectory elsewhere;
    const ScopedEnvironmentVariable homeVariable("HOME", home.Path().c_str());
    {
        QtWidgetsTestApplication application;
        NoPorts ports;
        QtUserDialogs dialogs(nullptr, ports);
        // Answers the next file dialog with a file, after noting where it started.
        QString started;
        const auto answer = [&](const std::filesystem::path& file) {
            // The file is copied because the caller's path may be a temporary, gone before the
            // dialog opens. The folder is read before selectFile, which moves the dialog to the
            // folder of a full path.
            InNextFileDialog([&started, file](QFileDialog& dialog) {
                started = dialog.directory().absolutePath();
                dialog.selectFile(QString::fromStdString(file.string()));
            });
        };
        WriteWholeFile(elsewhere.File("program.BAS"), "10 PRINT\n");
        answer(elsewhere.File("program.BAS"));
        EXPECT_EQ(dialogs.AskTextFile(), elsewhere.File("program.BAS").string());
        EXPECT_EQ(started.toStdString(), home.Path().string());
        // The last folder is shared between the kinds of dialog: the text file chosen above
        // decides where the log dialog starts.
        answer(elsewhere.File("new.log"));
        EXPECT_EQ(dialogs.AskLogFile(), elsewhere.File("new.log").string());
        EXPECT_EQ(started.toStdString(), elsewhere.Path().string());
    }
}

TEST(FileDialogs, SaveDialogsOfferANameWithTheDateAndTimeToTypeOver)
{
    // Seconds are cut off, not rounded: 14:30:59 gives 1430.
    EXPECT_EQ(SuggestedLogName(QDateTime(QDate(2026, 12, 21), QTime(14, 30, 59))),
              QStringLiteral("quillmoor-2026-12-21-1430.log"));
    EXPECT_EQ(SuggestedLogName(QDateTime(QDate(2027, 1, 2), QTime(3, 4))), QStringLiteral("quillmoor-2027-01-02-0304.log"));
    // A capture and a picture are named to the second.
    const QDateTime moment(QDate(2026, 12, 21), QTime(14, 30, 59));
    EXPECT_EQ(SuggestedCaptureName(moment), QStringLiteral("quillmoor-2026-12-21-143059.cap"));
    EXPECT_EQ(SuggestedPictureName(moment), QStringLiteral("quillmoor-2026-12-21-143059.png"));
    EXPECT_EQ(SuggestedMonitorName(moment), QStringLiteral("quillmoor-2026-12-21-143059-monitor.txt"));

    // A typed suffix is kept even when the first filter names another, as with typed.log; without
    // one, board becomes board.png and rows becomes rows.TXT.
    const struct {
        std::optional<std::string> (QtUserDialogs::*Ask)();
        QString (*Suggested)(const QDateTime&);
        const char* Typed;
        const char* Chosen;   // a name typed without a suffix gets the dialog's
        const char* FirstFilter;
    } cases[] = {
        {&QtUserDialogs::AskLogFile, SuggestedLogName, "typed.log", "typed.log", "Text Files (*.[Tt][Xx][Tt])"},
        {&QtUserDialogs::AskCaptureFile, SuggestedCaptureName, "board.cap", "board.cap", "All Files (*)"},
        {&QtUserDialogs::AskPictureFile, SuggestedPictureName, "board", "board.png", "PNG Images (*.[Pp][Nn][Gg])"},
        {&QtUserDialogs::AskMonitorFile, SuggestedMonitorName, "rows", "rows.TXT", "Text Files (*.[Tt][Xx][Tt])"},
    };
    TempDirectory home;
    const ScopedEnvironmentVariable homeVariable("HOME", home.Path().c_str());
    QtWidgetsTestApplication application;
    NoPorts ports;
    QtUserDialogs dialogs(nullptr, ports);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Chosen);
        QString offered;
        QString filter;
        InNextFileDialog([&](QFileDialog& dialog) {
            // Found by the object name Qt gives the edit in its own dialog; a native dialog has no
            // such child.
            auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nameEdit, nullptr);
            offered = nameEdit->text();
            filter = dialog.nameFilters().front();
            QTest::keyClicks(nameEdit, QString::fromLatin1(c.Typed));   // over the name offered, which is selected
        });
        // The minute may turn while the dialog opens.
        const QString before = c.Suggested(QDateTime::currentDateTime());
        const auto chosen = (dialogs.*c.Ask)();
        const QString after = c.Suggested(QDateTime::currentDateTime());
        EXPECT_TRUE(offered == before || offered == after) << offered.toStdString();
        EXPECT_EQ(filter.toStdString(), c.FirstFilter);
        EXPECT_EQ(chosen, (home.Path() / c.Chosen).string());
    }
}

} // namespace
