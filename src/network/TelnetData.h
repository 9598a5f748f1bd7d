#pragma once

#include <string>
#include <string_view>

// Appends data to wire as Telnet sends it: every IAC byte doubled, every
// other byte as it is. Runs without IAC are copied in one piece.
void EncodeTelnetData(std::string_view data, std::string& wire);
