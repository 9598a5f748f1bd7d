/*
 * Checks the demo drawing by parsing its bytes back into commands and cursor positions.
 * DrawingReader holds the bytes, and ReadAll passes what is left to one of three private readers,
 * which take their part off the front of Rest and record what they find. The tests therefore
 * require an empty result from ReadAll before they look at Commands or CursorPositions. One test
 * checks ranges over several layer sizes, one compares two sizes with each other, and one checks
 * where the cursor ends.
 */
#include "simdevice/DemoDrawing.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <charconv>
#include <map>
#include <vector>

// Lets GoogleTest print a size readably when a test fails. It stands outside the unnamed namespace
// so that argument-dependent lookup finds it next to GraphicsSize.
void PrintTo(const GraphicsSize& size, std::ostream* os) { *os << size.Width << " x " << size.Height; }

namespace {

// One graphics line after parsing. The reader stores it only once the count of Numbers fits the
// Word, so the tests may index Numbers without checking its length.
struct GraphicsCommand {
    std::string Word;
    std::vector<int> Numbers;
};

std::optional<int> Number(std::string_view text)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field has to be one number: "12a" stops the conversion early, so end falls short
    // and nothing comes back. A minus sign is accepted, which leaves negative coordinates to the
    // range checks in the tests.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Each separator closes a field, and the last append takes what remains. The result thus has
    // at least one field, even for empty input, and two separators in a row give an empty field,
    // which Number refuses.
    for (std::size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1)
        fields.emplace_back(text.substr(start, end - start));
    fields.emplace_back(text.substr(start));
    return fields;
}

// Reads the drawing the way the terminal will, accepting only what the demo
// may send: graphics lines of the known words with their argument counts,
// each ended by CR and the LF the terminal drops, cursor positions inside the
// grid, the renditions the terminal knows, erase screen, and printable text.
class DrawingReader {
public:
    // Rest views the member Bytes, not the parameter, so Bytes has to be declared before Rest to
    // be built first.
    explicit DrawingReader(std::string bytes) : Bytes(std::move(bytes)), Rest(Bytes) {}

    // Empty when every byte was understood; otherwise what went wrong.
    std::string ReadAll()
    {
        while (!Rest.empty()) {
            // The first byte chooses the reader. A reader that reports no problem has removed at
            // least one byte, which is what ends the loop.
            std::string problem = Rest.front() == '\x10'   ? ReadGraphicsLine()
                                  : Rest.front() == '\x1b' ? ReadEscape()
                                                           : ReadText();
            if (!problem.empty())
                return problem;
        }
        return {};
    }

    std::vector<GraphicsCommand> Commands;
    std::vector<std::pair<int, int>> CursorPositions;

private:
    std::string ReadGraphicsLine()
    {
        static const std::map<std::string, std::size_t> ArgumentCounts{
            {"CLEAR", 4}, {"INK", 4}, {"LINE", 4}, {"PLOT", 2}, {"ARC", 6},
            {"FILL", 2}, {"MOVETO", 2}, {"DRAWTO", 2}, {"SCROLL", 6}};
        std::size_t end = Rest.find('\r');
        if (end == std::string_view::npos || Rest.substr(end, 2) != "\r\n")
            return "graphics line without CR LF";
        // For "\x10LINE 0 0 10 10" this skips the leading byte and gives five fields: the word and
        // its four numbers.
        std::vector<std::string> fields = Split(Rest.substr(1, end - 1), ' ');
        Rest.remove_prefix(end + 2);
        auto known = ArgumentCounts.find(fields.front());
        if (known == ArgumentCounts.end())
            return "unknown word " + fields.front();
        if (fields.size() - 1 != known->second)
            return fields.front() + " with " + std::to_string(fields.size() - 1) + " numbers";
        GraphicsCommand command{fields.front(), {}};
        for (std::size_t i = 1; i < fields.size(); ++i) {
            std::optional<int> value = Number(fields[i]);
            if (!value)
                return "not a number: " + fields[i];
            command.Numbers.push_back(*value);
        }
        Commands.push_back(command);
        return {};
    }

    std::string ReadEscape()
    {
        if (Rest.size() < 3 || Rest[1] != '[')
            return "escape that is not a control sequence";
        // Parameters run up to the first byte that is neither digit nor semicolon. In ESC[12;40H
        // that is the H at index 7, which leaves "12;40".
        std::size_t final = Rest.find_first_not_of("0123456789;", 2);
        if (final == std::string_view::npos)
            return "unfinished control sequence";
        std::string params(Rest.substr(2, final - 2));
        char kind = Rest[final];
        Rest.remove_prefix(final + 1);
        std::vector<std::string> fields = Split(params, ';');
        if (kind == 'J')
            return params == "2" ? "" : "erase " + params;
        if (kind == 'H') {
            std::optional<int> row = fields.size() == 2 ? Number(fields[0]) : std::nullopt;
            std::optional<int> col = fields.size() == 2 ? Number(fields[1]) : std::nullopt;
            if (!row || !col || *row < 1 || *row > 24 || *col < 1 || *col > 80)
                return "cursor position " + params;
            CursorPositions.emplace_back(*row, *col);
            return {};
        }
        if (kind != 'm')
            return std::string("control sequence ending in ") + kind;
        // Split turns empty parameters into one empty field, so ESC[m without a number is reported
        // as well.
        for (const std::string& field : fields) {
            std::optional<int> n = Number(field);
            bool known = n && (*n == 0 || *n == 1 || *n == 2 || *n == 4 || *n == 7 || (*n >= 30 && *n <= 37) ||
                               (*n >= 40 && *n <= 47));
            if (!known)
                return "rendition " + field;
        }
        return {};
    }

    std::string ReadText()
    {
        char ch = Rest.front();
        Rest.remove_prefix(1);
        // CR and LF are refused here, as they are accepted only at the end of a graphics line.
        // Bytes above 126 fail the range whether char is signed or not.
        return ch >= 32 && ch < 127 ? "" : "control character " + std::to_string(ch);
    }

    std::string Bytes;
    std::string_view Rest;
};

class DemoDrawingSizes : public ::testing::TestWithParam<GraphicsSize> {};

TEST_P(DemoDrawingSizes, IsWellFormedAndStaysOnTheLayer)
{
    GraphicsSize size = GetParam();
    DrawingReader reader(DemoDrawing(size));
    ASSERT_EQ(reader.ReadAll(), "");

    std::map<std::string, int> uses;
    for (const GraphicsCommand& command : reader.Commands) {
        ++uses[command.Word];
        const std::vector<int>& n = command.Numbers;
        if (command.Word == "INK") {
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_TRUE(n[channel] >= 0 && n[channel] <= 255);
            continue;
        }
        if (command.Word == "CLEAR") {
            // CLEAR gives a width and height rather than a second point, so its last numbers equal
            // the size and would fail the point check below.
            EXPECT_EQ(n, (std::vector<int>{0, 0, size.Width, size.Height}));
            continue;
        }
        // Points: every command's numbers up to the arc's bearings.
        for (std::size_t i = 0; i + 1 < std::min<std::size_t>(n.size(), 4); i += 2) {
            EXPECT_TRUE(n[i] >= 0 && n[i] < size.Width) << command.Word << " x " << n[i];
            EXPECT_TRUE(n[i + 1] >= 0 && n[i + 1] < size.Height) << command.Word << " y " << n[i + 1];
        }
    }
    for (const char* word : {"CLEAR", "INK", "ARC", "LINE", "MOVETO", "DRAWTO", "FILL"})
        EXPECT_GT(uses[word], 0) << word;
    EXPECT_GE(reader.CursorPositions.size(), 4u);
    // The picture begins from a blank layer.
    EXPECT_EQ(reader.Commands.front().Word, "CLEAR");
}

INSTANTIATE_TEST_SUITE_P(Sizes, DemoDrawingSizes, ::testing::Values(
    GraphicsSize{640, 288}, GraphicsSize{1280, 576}, GraphicsSize{160, 72}, GraphicsSize{1000, 300}),
    [](const ::testing::TestParamInfo<GraphicsSize>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, which 640x288
        // satisfies.
        return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
    });

TEST(DemoDrawing, ScalesEveryCoordinateToTheLayer)
{
    DrawingReader normal(DemoDrawing({640, 288}));
    DrawingReader wide(DemoDrawing({1920, 576}));
    ASSERT_EQ(normal.ReadAll(), "");
    ASSERT_EQ(wide.ReadAll(), "");
    ASSERT_EQ(normal.Commands.size(), wide.Commands.size());
    for (std::size_t c = 0; c < normal.Commands.size(); ++c) {
        const GraphicsCommand& a = normal.Commands[c];
        const GraphicsCommand& b = wide.Commands[c];
        ASSERT_EQ(a.Word, b.Word);
        if (a.Word == "INK") {
            EXPECT_EQ(a.Numbers, b.Numbers);
            continue;
        }
        // x by three, y by two, within the rounding; an arc's bearings stay.
        for (std::size_t i = 0; i < a.Numbers.size(); ++i) {
            int factor = i >= 4 ? 1 : i % 2 == 0 ? 3 : 2;
            // Rounding before scaling can cost up to factor: 100.4 becomes 100 and then 300, while
            // the wide layer has 301.2, rounded to 301.
            EXPECT_NEAR(b.Numbers[i], a.Numbers[i] * factor, factor) << a.Word << " #" << c << " number " << i;
        }
    }
    // The labels sit in the same cells whatever the layer's size, but for the
    // last, which names the size and is centred on it.
    normal.CursorPositions.pop_back();
    wide.CursorPositions.pop_back();
    EXPECT_EQ(normal.CursorPositions, wide.CursorPositions);
}

TEST(DemoDrawing, LeavesTheCursorBelowThePicture)
{
    DrawingReader reader(DemoDrawing(DefaultGraphicsSize));
    ASSERT_EQ(reader.ReadAll(), "");
    // The pair holds the row first, counted from 1 on the 24-row grid.
    EXPECT_EQ(reader.CursorPositions.back().first, 22);
}

} // namespace
