#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Bytes written as text: the hex send's grammar, the monitor's search, and
// the escapes the monitor's text view writes bytes with. Texts come in
// UTF-8; a character that stands for itself goes out as typed characters do
// (AppendOutgoing: UTF-8 with --utf8, else Latin-1 or "?").

// Where and why a text does not read as bytes; Position counts characters from 1.
struct NotationFault {
    std::size_t Position = 0;
    std::string Reason;

    friend bool operator==(const NotationFault&, const NotationFault&) = default;
};

struct NotationBytes {
    std::string Bytes;   // empty when there is a fault
    std::optional<NotationFault> Fault;
};

// The hex send's text: items, each a run up to a blank (space or tab), which
// sends nothing:
// - hex bytes, beginning with a hex digit: two digits a byte, "01", "ff", "0D0a";
// - escaped text, beginning with a backslash: C's escapes, \a \b \e \f \n \r
//   \t \v \\ \' \" \?, \xH or \xHH, an octal \N to \NNN up to \377, and every
//   other character as itself, "\x1b[2J", "\r\n";
// - quoted text, "AT\r": its blanks too, with the same escapes, up to the
//   closing quote.
// Anything else (text without a quote, an odd hex digit, an unknown escape)
// is a fault, and nothing is sent.
NotationBytes ReadHexSend(std::string_view text, bool utf8);

// Every character as itself, blanks and quotes too, but for the escapes
// above: what the monitor's text view shows, read back.
NotationBytes ReadEscapedText(std::string_view text, bool utf8);

// Hex bytes, two digits each, blanks between them: what the hex view shows.
NotationBytes ReadHexPairs(std::string_view text);

// A byte as the monitor's text view writes it: printable ASCII as itself but
// the backslash doubled, \r \n \t \e, and every other byte \xHH.
void AppendEscapedByte(std::string& text, std::uint8_t byte);

// "position 4: \q is not an escape".
std::string FaultText(const NotationFault& fault);
