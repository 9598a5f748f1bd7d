#pragma once

#include <string>
#include <vector>

// One picture to compare: overlay commands in the reference's text form, one
// a line ("INK 255 0 0 3", "LINE 1 2 3 4", ...), each drawn on a fresh black
// layer in the set-up state. The same text is a graphics command line for the
// terminal.
using CaseLines = std::vector<std::string>;
