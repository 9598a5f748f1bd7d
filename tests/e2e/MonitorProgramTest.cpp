// The line monitor in the real program under Xvfb: opened with Alt+M on a
// pseudo-terminal, or with --monitor on a board served by gensiot over RFC
// 2217, it shows what crossed the line both ways since it opened, copies its
// rows to the clipboard and saves them; after a flood it holds the newest
// megabyte and says that earlier bytes were dropped.

#include "DesktopUser.h"
#include "ProgramProcess.h"
#include "monitor/MonitorRecord.h"
#include "support/GensiotServer.h"
#include "support/SpecialFiles.h"
#include "support/TempDirectory.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Where the first row's text of a whole flood line begins, "flood line N\r\n"
// as the rows write it: the oldest chunk held may begin within a line.
std::size_t FirstWholeFloodLine(const std::string& rows)
{
    const std::string line = "flood line ";
    for (std::size_t at = rows.find(line); at != std::string::npos; at = rows.find(line, at + 1)) {
        std::size_t end = at + line.size();
        while (end < rows.size() && rows[end] >= '0' && rows[end] <= '9')
            ++end;
        if (end > at + line.size() && rows.compare(end, 4, "\\r\\n") == 0)
            return at;
    }
    return std::string::npos;
}

struct Way {
    const char* Name;
    const char* Accepter;   // gensiot's, or none for the pseudo-terminal itself
    bool AtStart;           // --monitor, else Alt+M
    friend void PrintTo(const Way& way, std::ostream* os) { *os << way.Name; }
};

class MonitorOnDesktop : public OnDesktop<testing::TestWithParam<Way>> {
protected:
    // The window of that name once it shows: its id, or empty.
    QString WindowNamed(const char* name) { return ShownWindowNamed(*Desktop, name); }

    // There is no window manager: the pointer goes over the window and the
    // focus to it (the monitor takes the focus when it opens).
    bool Keys(const QString& window, const QStringList& keys)
    {
        return Xdotool(*Desktop, {"mousemove", "--window", window, "200", "150"}) && Xdotool(*Desktop, {"windowfocus", window})
            && Xdotool(*Desktop, QStringList{"key"} + keys);
    }

    std::string Clipboard()
    {
        const auto text = Desktop->Run(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"});
        return text ? text->toStdString() : std::string();
    }

    // The save dialog of the monitor's rows, answered with name.
    bool SaveAs(const QString& monitor, const char* name)
    {
        QString dialog;
        return Keys(monitor, {"ctrl+s"}) && Xdotool(*Desktop, {"search", "--sync", "--name", "^Save As$"}, &dialog)
            && WaitFor([&] {
                   QString focus;
                   return Xdotool(*Desktop, {"getwindowfocus"}, &focus) && dialog.split(QLatin1Char('\n')).contains(focus);
               })
            && Xdotool(*Desktop, {"key", "ctrl+a"}) && Xdotool(*Desktop, {"type", "--delay", "5", name})
            && Xdotool(*Desktop, {"key", "Return"});
    }
};

TEST_P(MonitorOnDesktop, ShowsBothWaysCopiesAndSavesAndHoldsTheNewestMegabyteOfAFlood)
{
    const Way& way = GetParam();
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        GTEST_SKIP() << "xclip is not installed (scripts/install-deps installs it)";
    PseudoTerminal device;
    std::unique_ptr<GensiotServer> server;
    std::string answer = device.SlavePath() + ":115200";
    if (way.Accepter != nullptr) {
        if (GensiotServer::Program().empty())
            GTEST_SKIP() << "gensiot is not installed (scripts/install-deps installs gensio-bin)";
        server = std::make_unique<GensiotServer>(GensiotServer::Program(), "serialdev," + device.SlavePath() + ",115200n81",
                                                 std::string(way.Accepter) + "localhost,0");
        ASSERT_NE(server->Port(), 0) << server->Output();
        answer = "rfc2217://127.0.0.1:" + std::to_string(server->Port()) + ":115200";
    }
    TempDirectory workDir;
    // The save dialog starts in the home folder: the work folder here.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", workDir.Path().c_str());
    QStringList arguments{QString::fromStdString(answer)};
    if (way.AtStart)
        arguments.prepend(QStringLiteral("--monitor"));
    ProgramProcess terminal(arguments, {}, workDir.Path().string(), Desktop->Display());
    qputenv("HOME", home);
    ASSERT_TRUE(terminal.AnswersEnquiriesFrom(device));
    const QString window = ProgramWindow(*Desktop);
    ASSERT_FALSE(window.isEmpty());
    if (!way.AtStart) {
        ASSERT_TRUE(Keys(window, {"alt+m"}));
    }
    const QString monitor = WindowNamed("^Quillmoor line monitor$");
    ASSERT_FALSE(monitor.isEmpty());
    // Beside the terminal's window, which it covers where it opens.
    ASSERT_TRUE(Xdotool(*Desktop, {"windowmove", monitor, "0", "400"}));

    ASSERT_TRUE(terminal.TakesIn(device, "hello\r\n"));
    ASSERT_TRUE(Keys(window, {"k"}));
    ASSERT_TRUE(WaitFor([&] { return device.Receive(std::chrono::milliseconds(50)).find('k') != std::string::npos; }));
    std::string copied;
    ASSERT_TRUE(WaitFor([&] {
        if (!Keys(monitor, {"ctrl+a", "ctrl+c"}))
            return false;
        copied = Clipboard();
        return copied.find(" TX  k") != std::string::npos;
    })) << copied;
    EXPECT_NE(copied.find(" RX  hello\\r\\n\n"), std::string::npos) << copied;
    EXPECT_NE(copied.find(" TX  640, 288\\r"), std::string::npos) << copied;   // the size query's answer
    EXPECT_EQ(copied.find("ACK"), std::string::npos);

    ASSERT_TRUE(SaveAs(monitor, "rows.txt"));
    const std::filesystem::path saved = workDir.File("rows.txt");
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(saved); }));
    ASSERT_TRUE(WaitFor([&] { return ReadWholeFile(saved).find(" TX  k\n") != std::string::npos; }));
    EXPECT_EQ(ReadWholeFile(saved).rfind(" RX  hello\\r\\n\n"), ReadWholeFile(saved).find(" RX  hello\\r\\n\n"));

    // A flood of 3 MiB: the window takes it all in, and the monitor keeps the newest megabyte.
    std::string flood;
    for (int line = 0; flood.size() < (3u << 20); ++line)
        flood += "flood line " + std::to_string(line) + "\r\n";
    for (std::size_t sent = 0; sent < flood.size();) {
        sent += device.SendSome(std::string_view(flood).substr(sent));
        device.WaitUntilWritable(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(terminal.TakesIn(device, ""));
    ASSERT_TRUE(SaveAs(monitor, "flood.txt"));
    const std::filesystem::path flooded = workDir.File("flood.txt");
    std::string rows;
    ASSERT_TRUE(WaitFor([&] {
        rows = std::filesystem::exists(flooded) ? ReadWholeFile(flooded) : std::string();
        return rows.find(" TX  640, 288\\r\n", rows.size() > 64 ? rows.size() - 64 : 0) != std::string::npos;
    }));
    EXPECT_EQ(rows.rfind("... earlier bytes dropped\n", 0), 0u);
    EXPECT_EQ(rows.find("hello"), std::string::npos);
    const std::string lastLine = flood.substr(flood.rfind("flood line "));
    EXPECT_NE(rows.find(lastLine.substr(0, lastLine.size() - 2) + "\\r\\n"), std::string::npos);
    // The newest megabyte, less at most its oldest chunk, which went whole.
    const std::size_t first = FirstWholeFloodLine(rows);
    ASSERT_NE(first, std::string::npos);
    const std::size_t held = flood.size() - flood.find(rows.substr(first, rows.find('\\', first) - first) + "\r\n");
    EXPECT_LE(held, 1u << 20);
    EXPECT_GT(held, (1u << 20) - MonitorLimits{}.MaxChunkBytes - 64);

    ASSERT_TRUE(Keys(monitor, {"Escape"}));
    ASSERT_TRUE(WaitFor([&] {
        QString shown;
        Xdotool(*Desktop, {"search", "--onlyvisible", "--name", "^Quillmoor line monitor$"}, &shown);
        return shown.isEmpty();
    }));
    EXPECT_TRUE(terminal.AnswersEnquiriesFrom(device));
    EXPECT_EQ(terminal.ExitCodeAfter(SIGTERM), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, MonitorOnDesktop,
                         testing::Values(Way{"OnAPseudoTerminalWithAltM", nullptr, false},
                                         Way{"OverRfc2217WithTheOption", "telnet(rfc2217),tcp,", true}),
                         [](const testing::TestParamInfo<Way>& info) { return std::string(info.param.Name); });

} // namespace
