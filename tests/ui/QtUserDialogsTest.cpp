#include "support/QtWidgetsTestApplication.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TempDirectory.h"
#include "ui/QtUserDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct NoPorts : PortEnumerator {
    std::vector<DetectedPort> AvailablePorts() override { return {}; }
};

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
            QTimer::singleShot(0, [&started, file] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                started = dialog->directory().absolutePath();
                dialog->selectFile(QString::fromStdString(file.string()));
                QMetaObject::invokeMethod(dialog, "accept");
            });
        };
        WriteWholeFile(elsewhere.File("program.BAS"), "10 PRINT\n");
        answer(elsewhere.File("program.BAS"));
        EXPECT_EQ(dialogs.AskTextFile(), elsewhere.File("program.BAS").string());
        EXPECT_EQ(started.toStdString(), home.Path().string());
        answer(elsewhere.File("new.log"));
        EXPECT_EQ(dialogs.AskLogFile(), elsewhere.File("new.log").string());
        EXPECT_EQ(started.toStdString(), elsewhere.Path().string());
    }
}

} // namespace
