#pragma once

#include "serial/LineSettings.h"

#include <string>
#include <string_view>

// The short forms of a line's settings that an answer gives after the baud
// and the caption shows: the frame, such as "8N1" (data bits 5 to 8, parity
// N, E, O, M or S, stop bits 1 or 2), and the flow control, "none",
// "rtscts" or "xonxoff"; any case.

// Lays a frame over settings; false, changing nothing, for anything else.
bool ApplyFrameWord(std::string_view word, LineSettings& settings);

// Sets the flow control of settings; false, changing nothing, for anything else.
bool ApplyFlowWord(std::string_view word, LineSettings& settings);

// "8N1", "7E2"; "8N1.5" for the stop bits only a settings text gives.
std::string FrameWord(const LineSettings& settings);

std::string_view FlowWord(FlowControl flow);

// The port and its settings in one line: "ttyUSB0 115200 8N1", the flow
// control after them unless it is none: "ttyUSB0 115200 7E1 rtscts".
std::string LineSummary(std::string_view portName, const LineSettings& settings);

// The settings of kept that differ from asked, in words, for a device that
// would not take asked: "8 data bits and no parity", "9600 baud". Empty when
// the two agree. The modem lines are not compared.
std::string KeptSettingsWords(const LineSettings& asked, const LineSettings& kept);
