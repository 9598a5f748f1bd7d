#pragma once

#include <string>
#include <string_view>

// How a CR crosses: as it is in binary mode; as CR NUL where the server
// reads the bytes by the network virtual terminal's rules, which take a CR
// alone to be the start of CR LF or CR NUL.
enum class CarriageReturn { AsIs, WithNul };

// Appends data to wire as Telnet sends it: every IAC byte doubled, each CR
// as cr says, every other byte as it is. Runs without either are copied in
// one piece.
void EncodeTelnetData(std::string_view data, std::string& wire, CarriageReturn cr = CarriageReturn::AsIs);
