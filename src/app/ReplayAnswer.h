#pragma once

#include <string>

// The answer a replay connects with, so that the caption names the capture
// and the CONNECT prompt offers it again: its absolute path and a baud rate
// that means nothing here. A path no answer can hold gives "replay:115200".
std::string ReplayAnswer(const std::string& capture);
