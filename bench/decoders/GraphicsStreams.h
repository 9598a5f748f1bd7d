#pragma once

#include <cstddef>
#include <string>

// A stream of graphics command lines, and how many commands it holds.
struct GraphicsStream {
    std::string Text;
    std::size_t Commands = 0;
};

// A line plot redrawn again and again, as a data logger draws it: each frame
// clears the overlay, sets the ink and draws a curve of 1,000 LINE commands
// (letters and long names, blanks and commas), with a line of text readings
// every 25 commands. About `size` bytes, whole frames.
GraphicsStream LinePlotFrames(std::size_t size);
