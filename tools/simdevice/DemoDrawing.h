#pragma once

#include "simdevice/GraphicsSize.h"

#include <string>

// The picture of the `run` command: a clock face of arcs and lines, a sine
// plot drawn with MOVETO/DRAWTO, a star outlined with lines and filled, and
// text labels placed with cursor positioning. The bytes draw it scaled to a
// graphics layer of the given size, from a cleared screen; they end with the
// cursor after the last label, on row 22.
std::string DemoDrawing(GraphicsSize size);
