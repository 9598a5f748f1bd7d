#pragma once

#include <string>
#include <string_view>

// Text the user gave (an answer, a port name) for a message: line breaks and
// other control characters are written out ("\n", "\t", "\x1b", "\u0085"),
// so that the message shows the text on one line and a terminal that prints
// it takes nothing in it for a command. Other bytes are kept as they are.
std::string OneLineText(std::string_view bytes);
