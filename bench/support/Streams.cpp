/*
 * Builds synthetic terminal input for the benchmarks: scrolling text, escape-dense text, process
 * monitor screens and graphics command lines. Each generator seeds its own random engine with a
 * fixed number, so within a build the same arguments give the same bytes, and an added or
 * reordered draw changes everything after it. Whole lines, runs or frames are appended until the
 * text has reached the asked size, so the result usually runs a little over and a caller needing
 * an exact length must cut it. The helpers share no state; they append to the caller's string and
 * draw from the caller's engine.
 */
#include "support/Streams.h"

#include <initializer_list>
#include <random>

namespace BenchStreams {

std::string PlainScrollingLines(std::size_t size, int columns)
{
    std::string text;
    // The last line can start at size - 1 bytes, so one line with its CR LF is the most the text
    // overshoots, and the buffer never regrows.
    text.reserve(size + static_cast<std::size_t>(columns) + 2);
    std::mt19937 random(1);
    while (text.size() < size) {
        for (int col = 0; col < columns; ++col)
            text.push_back(static_cast<char>(' ' + random() % 95));
        text += "\r\n";
    }
    return text;
}

std::string CsiHeavyText(std::size_t size)
{
    std::string text;
    text.reserve(size + 64);
    std::mt19937 random(2);
    while (text.size() < size) {
        text += "\x1b[" + std::to_string(1 + random() % 24) + ";" + std::to_string(1 + random() % 70) + "H";
        text += "\x1b[" + std::to_string(30 + random() % 8) + "m";
        for (int i = 0; i < 6; ++i)
            text.push_back(static_cast<char>('a' + random() % 26));
        text += "\x1b[0m";
    }
    return text;
}

std::string EscapeDenseText(std::size_t size, std::string_view afterReset)
{
    std::string text;
    text.reserve(size + 64);
    std::mt19937 random(3);
    while (text.size() < size) {
        const unsigned length = 3 + random() % 8;
        const unsigned row = 1 + random() % 24;
        // Keeps the run on an 80-column line: with length 10, col is at most 71 and the last
        // letter lands in column 80.
        const unsigned col = 1 + random() % (81 - length);
        text += "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
        if (random() % 8 == 0)
            text += "\x1b[K";
        text += "\x1b[3" + std::to_string(random() % 8) + ";4" + std::to_string(random() % 8) + "m";
        for (unsigned i = 0; i < length; ++i)
            text.push_back(static_cast<char>('a' + random() % 26));
        text += "\x1b[0m";
        text += afterReset;
    }
    return text;
}

namespace {

std::string Sgr(std::string_view params) { return "\x1b[" + std::string(params) + "m"; }

constexpr std::string_view EraseToEnd = "\x1b[K";
// Frames are redrawn without clearing the screen, so the erase removes whatever a longer line of
// the previous frame left behind.
constexpr std::string_view LineEnd = "\x1b[K\r\n";

std::string RightAligned(const std::string& field, std::size_t width)
{
    // The comparison comes first because the subtraction is unsigned and would wrap; a field wider
    // than width is returned whole, not cut.
    return std::string(width > field.size() ? width - field.size() : 0, ' ') + field;
}

std::string LeftAligned(const std::string& field, std::size_t width)
{
    return field + std::string(width > field.size() ? width - field.size() : 0, ' ');
}

// Takes a count of tenths, so 875 becomes "87.5" without floating point.
std::string Tenths(unsigned tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

std::string TwoDigits(unsigned value)
{
    // Keeps the last two digits with a leading zero: 7 gives "07", 123 gives "23".
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

template <std::size_t N>
const char* Pick(const char* const (&choices)[N], std::mt19937& random)
{
    return choices[random() % N];
}

// A processor's meter: user time in green, system time in red, the load in bold.
void AppendMeter(std::string& text, unsigned cpu, std::mt19937& random)
{
    constexpr unsigned BarWidth = 40;
    const unsigned user = random() % BarWidth;
    // The remainder is taken before the halving, so user + system never exceeds BarWidth and the
    // blanks below cannot wrap. With user 30, system is 0 to 5; at 5 the load is 35 * 1000 / 40 =
    // 875 tenths, shown as 87.5%.
    const unsigned system = random() % (BarWidth - user + 1) / 2;
    text += Sgr("36") + RightAligned(std::to_string(cpu), 3) + Sgr("1;37") + "[" + Sgr("0;32")
        + std::string(user, '|') + Sgr("31") + std::string(system, '|') + Sgr("0")
        + std::string(BarWidth - user - system, ' ') + Sgr("1")
        + RightAligned(Tenths((user + system) * 1000 / BarWidth), 5) + "%" + Sgr("0;1;37") + "]" + Sgr("0")
        + std::string(LineEnd);
}

void AppendSummary(std::string& text, std::mt19937& random)
{
    text += "  Tasks: " + Sgr("1") + std::to_string(60 + random() % 200) + Sgr("0") + ", " + Sgr("1;32")
        + std::to_string(1 + random() % 8) + " running" + Sgr("0") + "   Load average: " + Sgr("1")
        + Tenths(random() % 100) + Sgr("0") + " " + Tenths(random() % 100) + " " + Tenths(random() % 100)
        + std::string(LineEnd);
    text += "  Uptime: " + Sgr("1") + std::to_string(random() % 100) + " days, " + TwoDigits(random() % 24) + ":"
        + TwoDigits(random() % 60) + ":" + TwoDigits(random() % 60) + Sgr("0") + std::string(LineEnd);
    text += LineEnd;
    // The erase precedes the reset so that a terminal erasing in the current background extends
    // the coloured bar to the right edge. No line end is needed, as each process row positions
    // itself.
    text += Sgr("30;42") + "    PID USER      PRI  NI S  CPU% MEM%    TIME+  Command" + std::string(EraseToEnd) + Sgr("0");
}

void AppendProcess(std::string& text, int row, std::mt19937& random)
{
    static const char* const Users[] = {"root", "daemon", "www-data", "quill"};
    static const char* const Commands[] = {"systemd", "sshd", "bash", "quillmoor", "kworker/0:1",
                                           "cron", "make", "cc1plus", "python3", "Xvfb"};
    static const char* const Arguments[] = {"", " -D", " --user", " -j8", " -O2 -g", " :99"};
    // A std::string, so that the comparison with "root" below compares text and not pointers.
    const std::string user = Pick(Users, random);
    const bool running = random() % 4 == 0;
    // Ends without a line feed, so drawing row 24 does not scroll the screen.
    text += "\x1b[" + std::to_string(row) + ";1H" + Sgr("0") + RightAligned(std::to_string(1 + random() % 99999), 7)
        + " " + Sgr(user == "root" ? "0" : "36") + LeftAligned(user, 9) + Sgr("0")
        + RightAligned(std::to_string(random() % 40), 3) + " " + RightAligned(std::to_string(random() % 40), 3) + " "
        + Sgr(running ? "1;32" : "0") + (running ? "R" : "S") + Sgr("0") + " "
        + RightAligned(Tenths(random() % 1000), 5) + " " + RightAligned(Tenths(random() % 1000), 4) + " " + Sgr("36")
        + TwoDigits(random() % 100) + ":" + TwoDigits(random() % 60) + "." + TwoDigits(random() % 100) + Sgr("0")
        + "  " + Sgr("1") + Pick(Commands, random) + Sgr("0") + Pick(Arguments, random) + std::string(EraseToEnd);
}

} // namespace

std::string ProcessMonitorFrames(std::size_t size)
{
    constexpr int MeterRows = 4;
    // Four meters, two summary lines, a blank and the header fill rows 1 to 8, so processes start
    // at 9; a line added to the summary must change the 5.
    constexpr int FirstProcessRow = MeterRows + 5;
    constexpr int LastRow = 24;
    std::string text;
    text.reserve(size + 4096);
    std::mt19937 random(4);
    while (text.size() < size) {
        text += "\x1b[H";
        for (int cpu = 1; cpu <= MeterRows; ++cpu)
            AppendMeter(text, static_cast<unsigned>(cpu), random);
        AppendSummary(text, random);
        for (int row = FirstProcessRow; row <= LastRow; ++row)
            AppendProcess(text, row, random);
    }
    return text;
}

namespace {

std::string GraphicsLine(std::string_view name, std::initializer_list<int> arguments)
{
    // The name stays outside the literal because a hex escape takes every hex digit that follows,
    // and the C of CLEAR is one.
    std::string line = "\x10" + std::string(name);
    for (const int argument : arguments)
        line += ' ' + std::to_string(argument);
    line += "\r\n";
    return line;
}

} // namespace

std::string MixedGraphicsLines(std::size_t size, bool withFill)
{
    std::string text;
    text.reserve(size + 1024);
    std::mt19937 random(5);
    // bound must be above zero; the result is 0 to bound - 1. Draws inside a braced list run left
    // to right, which fixes their order.
    const auto below = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
    while (text.size() < size) {
        text += GraphicsLine("CLEAR", {0, 0, 640, 288});
        // left is 40 to 439 and top 20 to 119, so the ring ends by x 599 and y 269. Both fill
        // points, at x 5 or 635 and y 280, therefore lie outside it. The fill draws no random
        // number, so withFill leaves the other commands of a frame unchanged.
        const int left = 40 + below(400);
        const int top = 20 + below(100);
        text += GraphicsLine("INK", {below(256), below(256), below(256), 1});
        text += GraphicsLine("ARC", {left, top, left + 160, top + 150, 0, 0});
        // The ring's own ink bounds the flood, which takes the layer around it.
        if (withFill)
            text += GraphicsLine("FILL", {left > 320 ? 5 : 635, 280});
        for (int i = 0; i < 12; ++i) {
            text += GraphicsLine("INK", {below(256), below(256), below(256), 1 + below(3)});
            text += GraphicsLine("LINE", {below(640), below(288), below(640), below(288)});
            text += GraphicsLine("PLOT", {below(640), below(288)});
            const int x = below(560);
            const int y = below(220);
            // The box is 20 to 79 wide and high: its right edge stays within 638, but its bottom
            // can reach 298, past the 288 rows cleared above.
            text += GraphicsLine("ARC", {x, y, x + 20 + below(60), y + 20 + below(60), below(360), below(360)});
        }
        text += GraphicsLine("MOVETO", {below(640), below(288)});
        for (int i = 0; i < 8; ++i)
            text += GraphicsLine("DRAWTO", {below(640), below(288)});
        // Each shift is -2 to 2, so both directions occur and a scroll by nothing is possible.
        text += GraphicsLine("SCROLL", {0, 0, 640, 288, below(5) - 2, below(5) - 2});
    }
    return text;
}

} // namespace BenchStreams
