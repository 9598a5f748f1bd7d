// The line keys in the real program under Xvfb: each says what it did in the
// status line, over the time labels, for two seconds, on a pseudo-terminal
// (no modem lines), over RFC 2217 (the lines are the server's) and over raw
// TCP (none). The notice is told by its yellow label's width: the font has
// a fixed pitch, so the width is the text's length in characters.

#include "DesktopUser.h"
#include "ProgramProcess.h"
#include "ServedDevice.h"
#include "support/TempDirectory.h"
#include "ui/StatusLabels.h"

#include <QColor>
#include <QImage>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Press {
    const char* Key;
    std::string Notice;
};

struct LineKind {
    const char* Name;
    const char* Accepter;   // gensiot's, or none for the pseudo-terminal itself
    bool RawTcp;
    std::vector<Press> Presses;
    friend void PrintTo(const LineKind& kind, std::ostream* os) { *os << kind.Name; }
};

class LineKeysOnDesktop : public OnDesktop<testing::TestWithParam<LineKind>> {};

constexpr int NoticeLeft = 216;   // where the notice label starts in the status row

// What a window shows now, through ImageMagick's import; null where it failed.
QImage WindowPicture(const VirtualDisplay& display, const QString& window)
{
    const auto png = display.Run(QStringLiteral("import"), {QStringLiteral("-window"), window, QStringLiteral("png:-")});
    return png ? QImage::fromData(*png, "PNG") : QImage();
}

// How wide the yellow notice label is in a picture of the window: 0 when none shows.
int NoticeWidth(const QImage& window)
{
    const QRgb yellow = qRgb(255, 255, 0);
    int x = NoticeLeft;
    const auto yellowIn = [&](int column) {
        for (int y = 0; y < StatusLabels::RowHeight; ++y)
            if (window.pixel(column, y) == yellow)
                return true;
        return false;
    };
    while (x < window.width() && yellowIn(x))
        ++x;
    return x - NoticeLeft;
}

TEST_P(LineKeysOnDesktop, EachKeySaysWhatItDidForAMomentInTheStatusLine)
{
    const LineKind& kind = GetParam();
    if (QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
        GTEST_SKIP() << "ImageMagick's import is not installed (scripts/install-deps installs it)";
    ServedDevice line(kind.Accepter);
    if (line.GensiotMissing())
        GTEST_SKIP() << "gensiot is not installed (scripts/install-deps installs gensio-bin)";
    ASSERT_FALSE(line.Port().empty()) << line.Server->Output();
    PseudoTerminal& device = line.Device;
    // Raw TCP at the same server port, named as such.
    const std::string port = kind.RawTcp ? "tcp://127.0.0.1:" + std::to_string(line.Server->Port()) : line.Port();
    const std::string answer = port + ":115200";
    TempDirectory workDir;
    ProgramProcess terminal({QString::fromStdString(answer)}, {}, workDir.Path().string(), Desktop->Display());
    ASSERT_TRUE(terminal.AnswersEnquiriesFrom(device));
    const QString window = ProgramWindow(*Desktop);
    ASSERT_FALSE(window.isEmpty());

    // Each press in turn, its notice told from the one before by its width.
    std::vector<int> widths;
    for (const Press& press : kind.Presses) {
        const int before = widths.empty() ? 0 : widths.back();
        int width = 0;
        ASSERT_TRUE(KeysTo(*Desktop, window, {press.Key}));
        ASSERT_TRUE(WaitFor([&] {
            width = NoticeWidth(WindowPicture(*Desktop, window));
            return width > 0 && width != before;
        })) << press.Key;
        widths.push_back(width);
    }
    // One character's width from the longest notice; every other is as long as its text.
    std::size_t longest = 0;
    for (std::size_t press = 0; press < kind.Presses.size(); ++press)
        if (kind.Presses[press].Notice.size() > kind.Presses[longest].Notice.size())
            longest = press;
    const double perCharacter = widths[longest] / static_cast<double>(kind.Presses[longest].Notice.size());
    for (std::size_t press = 0; press < kind.Presses.size(); ++press) {
        const std::string& notice = kind.Presses[press].Notice;
        EXPECT_LE(std::abs(widths[press] - perCharacter * static_cast<double>(notice.size())), 2.0)
            << kind.Presses[press].Key << ": \"" << notice << "\" is " << notice.size() << " characters, the label "
            << widths[press] << " pixels at " << perCharacter << " a character";
    }
    // It goes by itself, and the device has seen nothing of it.
    EXPECT_TRUE(WaitFor([&] { return NoticeWidth(WindowPicture(*Desktop, window)) == 0; }));
    EXPECT_TRUE(terminal.TakesIn(device, ""));
    EXPECT_TRUE(terminal.AnswersEnquiriesFrom(device));   // the line stayed open
}

INSTANTIATE_TEST_SUITE_P(Lines, LineKeysOnDesktop, ::testing::Values(
    LineKind{"PseudoTerminal", nullptr, false, {{"alt+d", "no modem lines"}, {"alt+b", "break"}, {"alt+t", "no modem lines"}}},
    LineKind{"Rfc2217", "telnet(rfc2217),tcp,", false,
             {{"alt+d", "DTR off"}, {"alt+t", "DTR pulse"}, {"alt+r", "RTS off"}, {"alt+b", "break"}}},
    LineKind{"RawTcp", "tcp,", true, {{"alt+d", "no modem lines"}, {"alt+e", "echo on"}}}));

} // namespace
