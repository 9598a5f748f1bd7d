#pragma once

#include "network/TelnetCodec.h"

#include <string>
#include <string_view>

// What a network line tells beyond its settings, for the status line's
// tooltip: one remark a line, joined by "\n".

// A raw TCP bridge carries bytes only: nothing reaches the board's line.
inline constexpr std::string_view RawTcpReport = "raw TCP: the baud and the frame have no effect, and no break is sent";

// What an RFC 2217 server has made of the settings asked for: those it set,
// those it answered with another value, those it has not answered (waiting
// for them, or once answersOverdue, given up on), an option it refused and
// subnegotiations dropped.
std::string Rfc2217Report(const TelnetCodec& codec, bool answersOverdue);
