// What `make demo` builds before it starts the demo: the program and the
// simulated device it runs, not every test, so that a fresh clone shows the
// demo after building two programs.

#include "support/QtTestApplication.h"
#include "support/TempDirectory.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

TEST(MakeDemo, BuildsOnlyWhatTheDemoRuns)
{
    QtTestApplication app;
    TempDirectory build;   // a build tree not configured yet, as on a fresh clone
    const QString buildDir = QString::fromStdString(build.Path().string());
    QProcess make;
    make.setWorkingDirectory(QStringLiteral(QUILL_SOURCE_DIR));
    make.start(QStringLiteral("make"), {QStringLiteral("--dry-run"), QStringLiteral("demo"),
                                        QStringLiteral("BUILD=") + buildDir, QStringLiteral("JOBS=4")});
    ASSERT_TRUE(make.waitForFinished(20000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
    QStringList builds;
    QStringList runs;
    for (const QString& line : QString::fromLocal8Bit(make.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("cmake --build")))
            builds << line;
        if (line.startsWith(QStringLiteral("scripts/demo")))
            runs << line;
    }
    EXPECT_EQ(builds, QStringList{QStringLiteral("cmake --build %1 -j 4 --target quillmoor simdevice").arg(buildDir)});
    EXPECT_EQ(runs, QStringList{QStringLiteral("scripts/demo %1").arg(buildDir)});
}

} // namespace
