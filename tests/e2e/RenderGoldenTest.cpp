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

// One capture and the name of its committed files: "colours" is compared with the picture of that
// name and with colours.txt. The name also ends the test's name, so it must be unique and hold
// only letters, digits and underscores. Capture is a function so that the bytes are made when a
// test runs, not while the table is initialised.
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
    // Each test has a fixture of its own, so the picture and the text are each checked on a
    // session fed just once.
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

INSTANTIATE_TEST_SUITE_P(Captures, RenderGolden, ::testing::ValuesIn(GoldenCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// An exit code of -1 stands for a run that crashed, did not start or did not end in time.
struct ProgramRun {
    int ExitCode = -1;
    std::string Output;
};

ProgramRun RunRender(const QStringList& arguments, const std::string& input = {})
{
    QProcess render;
    render.start(QStringLiteral(RENDER_BINARY), arguments);
    // The size is passed along because a capture may hold zero bytes, at which a plain C string
    // would end.
    render.write(input.data(), static_cast<qint64>(input.size()));
    // Closing the channel gives the program the end of its input. Without it, a run that reads
    // standard input would wait until the limit.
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

    const ProgramRun run = RunRender({"--png", png, "--text", text}, GoldenBytes("colours.cap"));

    ASSERT_EQ(run.ExitCode, 0);
    // The text was sent to a file, so nothing may appear on standard output as well.
    EXPECT_EQ(run.Output, "");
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
    QtTestApplication app;
    // The two failures have different statuses: 1 for a capture that cannot be read, 2 for
    // arguments that are not understood.
    EXPECT_EQ(RunRender({GoldenPath("missing.cap")}).ExitCode, 1);
    EXPECT_EQ(RunRender({"--jpeg", "x.jpg"}).ExitCode, 2);
}

// colours.cap as the terminal's --capture writes it: in pieces, with what
// was sent to the device between them, each piece timed.
std::string TimedCapture(const TempDirectory& dir)
{
    const std::string received = GoldenBytes("colours.cap");
    std::string data = "Script started on 2027-01-04 03:22:54+00:00 [COLUMNS=\"80\" LINES=\"24\"]\n";
    std::string timing = "H 0.000000 START_TIME 2027-01-04 03:22:54+00:00\n";
    // Pieces of 700 bytes, the last one shorter: 1500 bytes would give 700, 700 and 100. A cut may
    // fall inside an escape sequence, so the reader must join the pieces without a gap.
    for (std::size_t at = 0; at < received.size(); at += 700) {
        const std::string piece = received.substr(at, 700);
        // The 3 bytes sent are a cursor up, noted as "I 0.001000 3" in the timing. A reader that
        // took them for received bytes would move the cursor and spoil the picture. The first and
        // last lines of the data have no count in the timing.
        data += piece + "\x1b[A";
        timing += "O 0.250000 " + std::to_string(piece.size()) + "\nI 0.001000 3\n";
    }
    const std::string path = dir.File("colours.cap").string();
    WriteWholeFile(path, data + "\nScript done on 2027-01-04 03:22:59+00:00\n");
    // The timing is found by its name alone: the capture's path with ".timing" added.
    WriteWholeFile(path + ".timing", timing + "H 0.000000 DURATION 5.000000\n");
    return path;
}

TEST(RenderProgram, ReadsACaptureWithItsTimingAsTheBytesItReceived)
{
    QtTestApplication app;
    TempDirectory dir;
    const std::string capture = TimedCapture(dir);
    const QString png = QString::fromStdString(dir.File("screen.png").string());
    // With "-" the text goes to standard output, so one run gives both the picture and the text to
    // compare.
    const ProgramRun run = RunRender({"--png", png, "--text", "-", QString::fromStdString(capture)});
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output, GoldenBytes("colours.txt"));
    EXPECT_TRUE(MatchesGoldenImage(QImage(png), "colours"));

    // The second record breaks off in the middle of its time. The program must refuse such a
    // timing, although the first record is whole.
    WriteWholeFile(capture + ".timing", "O 0.1 5\nO 0.");
    EXPECT_EQ(RunRender({QString::fromStdString(capture)}).ExitCode, 1);
}

TEST(RenderProgram, TheTerminalsHeadlessReplayDrawsTheSamePicture)
{
    QtTestApplication app;
    TempDirectory dir;
    const std::string capture = TimedCapture(dir);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no display and no platform chosen, the replay has to draw its picture without a window
    // system.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(variable));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QString::fromStdString(dir.Path().string()));
    // The relative out.png lands in the working folder set above, which is where the picture is
    // read from below.
    program.start(QStringLiteral(QUILLMOOR_BINARY), {"--replay", QString::fromStdString(capture), "--instant", "--picture", "out.png"});
    ASSERT_TRUE(program.waitForFinished(ProgramLimitMs));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(MatchesGoldenImage(QImage(QString::fromStdString(dir.File("out.png").string())), "colours"));
}

} // namespace
