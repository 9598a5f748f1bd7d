#pragma once

#include "decoders/GraphicsCommand.h"
#include "graphics/GraphicsTarget.h"

#include <functional>
#include <string_view>

// Writes bytes to the device at once, ahead of anything waiting in the
// transmit buffer (the serial link's SerialWrite). It may write nothing, when
// the port is closed or a write is under way; what it does not write is lost.
using PortWrite = std::function<void(std::string_view)>;

// Carries out a parsed command on the overlay. The size query is answered
// through write with the overlay's width, ", ", its height and a CR.
void RunGraphicsCommand(const GraphicsCommand& command, GraphicsTarget& target, const PortWrite& write);
