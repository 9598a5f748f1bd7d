// The headless renderer against committed pictures and texts. To make them
// anew after an intended change, see README.md in this folder.

#include "GoldenImage.h"

#include "render/HeadlessSession.h"
#include "simdevice/DemoDrawing.h"
#include "support/QtTestApplication.h"
#include "support/TempDirectory.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

constexpr int ProgramLimitMs = 20000;

// Capture is a function, so the bytes are made or read only when a test runs, not while the table
// is initialised before main().
struct GoldenCase {
    const char* Name;
    std::string (*Capture)();

    friend void PrintTo(const GoldenCase& golden, std::ostream* os) { *os << golden.Name; }
};

// The demo the simulated device draws for `run` (and prints with
// --print-demo); a capture with every colour, the renditions, code page 437
// characters and a graphics layer that hides part of the text.
const GoldenCase GoldenCases[] = {
    {"demo", [] { return DemoDrawing(DefaultGraphicsSize); }},
    {"colours", [] { return GoldenBytes("colours.cap"); }},
};

class RenderGolden : public ::testing::TestWithParam<GoldenCase> {
protected:
    // Each test gets a fresh fixture, so the picture test and the text test both feed the whole
    // capture into a session of their own.
    void SetUp() override { Session.Feed(GetParam().Capture()); }

    HeadlessSession Session;
};

TEST_P(RenderGolden, PictureMatchesTheCommittedOne)
{
    EXPECT_TRUE(MatchesGoldenImage(Session.ScreenImage(), GetParam().Name));
}

TEST_P(RenderGolden, TextMatchesTheCommittedOne)
{
    EXPECT_EQ(Session.ScreenText(), GoldenBytes(std::string(GetParam().Name) + ".txt"));
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Captures, RenderGolden, ::testing::ValuesIn(GoldenCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// An ExitCode of -1 stands for a crash, a failed start or a timeout, so none of these can pass for
// an expected 0, 1 or 2.
struct ProgramRun {
    int ExitCode = -1;
    std::string Output;
};

ProgramRun RunRender(const QStringList& arguments, const std::string& input = {})
{
    QProcess render;
    render.start(QStringLiteral(RENDER_BINARY), arguments);
    render.write(input.data(), static_cast<qint64>(input.size()));
    // Closing the channel gives the renderer its end of input; without it, a program reading
    // standard input to the end would wait until the time limit.
    render.closeWriteChannel();
    if (!render.waitForFinished(ProgramLimitMs))
        return {};
    return {render.exitStatus() == QProcess::NormalExit ? render.exitCode() : -1,
            render.readAllStandardOutput().toStdString()};
}

QString GoldenPath(const char* name)
{
    return QStringLiteral(QUILL_GOLDEN_DIR "/%1").arg(QLatin1String(name));
}

TEST(RenderProgram, WritesPictureAndTextOfACaptureOnStandardInput)
{
    QtTestApplication app;
    TempDirectory dir;
    const QString png = QString::fromStdString(dir.File("screen.png").string());
    const QString text = QString::fromStdString(dir.File("screen.txt").string());

    // No capture file is named, so the renderer takes the bytes from standard input. With both
    // outputs sent to files, standard output must stay empty.
    const ProgramRun run = RunRender({"--png", png, "--text", text}, GoldenBytes("colours.cap"));

    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output, "");
    // If no picture was written, QImage(png) is null with size 0 x 0, and the size check reports
    // the mismatch.
    EXPECT_TRUE(MatchesGoldenImage(QImage(png), "colours"));
    EXPECT_EQ(ReadWholeFile(dir.File("screen.txt")), GoldenBytes("colours.txt"));
}

TEST(RenderProgram, WritesTheTextOfACaptureFileToStandardOutput)
{
    QtTestApplication app;
    const ProgramRun run = RunRender({GoldenPath("colours.cap")});
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output, GoldenBytes("colours.txt"));
}

TEST(RenderProgram, RefusesAMissingCaptureAndAnUnknownOption)
{
    // The two refusals have different exit codes: 1 for a capture that cannot be read, 2 for a
    // wrong command line.
    QtTestApplication app;
    EXPECT_EQ(RunRender({GoldenPath("missing.cap")}).ExitCode, 1);
    EXPECT_EQ(RunRender({"--jpeg", "x.jpg"}).ExitCode, 2);
}

} // namespace
