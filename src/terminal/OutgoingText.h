#pragma once

#include <string>
#include <string_view>

// What typed and pasted characters go to the device as: with --utf8 as
// UTF-8, else a byte each, a Latin-1 character as itself and any other as
// "?", as the terminal always sent them.
void AppendOutgoing(std::string& bytes, char32_t character, bool utf8);

// The byte a character goes out as without --utf8.
char Latin1Byte(char32_t character);

// Text in UTF-8, as the clipboard holds it, as it goes to the device. A
// stretch that is not UTF-8 counts as the replacement character, as the
// screen's UTF-8 decoder reads it.
std::string OutgoingText(std::string_view text, bool utf8);
