#include "services/OneLineText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OneLineText, ControlCharactersAreWrittenOutAndTheRestKept)
{
    const struct {
        std::string Bytes;
        std::string Shown;
    } cases[] = {
        {"ttyUSB0:115200", "ttyUSB0:115200"},
        {"", ""},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1b[2J\x07\x7f", "\\x1b[2J\\x07\\x7f"},
        {"/dev/serial/by-id/usb-Ger\xc3\xa4t-if00", "/dev/serial/by-id/usb-Ger\xc3\xa4t-if00"},
        // C1 controls, and the line and paragraph separators, in UTF-8.
        {"a\xc2\x85" "b\xc2\x9b" "2J", "a\\u0085b\\u009b2J"},
        {"a\xe2\x80\xa8" "b\xe2\x80\xa9" "c", "a\\u2028b\\u2029c"},
        {"\xc2\xa0\xe2\x80\x94", "\xc2\xa0\xe2\x80\x94"},   // no-break space, em dash
        // Bytes that are not UTF-8 are not taken apart.
        {"\xc2", "\xc2"},
        {"\xe2\x80", "\xe2\x80"},
        {"\x85\xff", "\x85\xff"},
        {"C:\\tty", "C:\\tty"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OneLineText(c.Bytes), c.Shown) << c.Shown;
}

} // namespace
