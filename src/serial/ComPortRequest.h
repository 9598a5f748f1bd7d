#pragma once

#include "network/ComPortControl.h"
#include "serial/LineSettings.h"
#include "serial/SerialPort.h"

// The line settings as an RFC 2217 server is asked for them: the baud, the
// frame and the flow control in COM-PORT-OPTION's values.
LineRequest ComPortRequest(const LineSettings& settings);

// The modem line as COM-PORT-OPTION names it.
ModemSignal ComPortSignal(ModemLine line);
