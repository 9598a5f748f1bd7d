#pragma once

#include "decoders/ErrorList.h"
#include "decoders/EscapeDecoder.h"
#include "decoders/GraphicsDecoder.h"
#include "screen/TextScreen.h"
#include "terminal/Session.h"

#include <cstddef>
#include <string>

// The bounds that hold after every input, whatever the line carried. Each
// check returns what is wrong, or an empty text when all is well, so that the
// fuzzers can abort and the soak tests can report it.

// The cursor on the grid or in the pending-wrap column, the scroll band (as
// the decoder clamps it) and the saved cursor on the grid, the colours in range.
std::string ScreenStateFault(const TextScreen& screen);

// ScreenStateFault, and the cells' renditions and kept characters sound.
std::string ScreenFault(const TextScreen& screen);

// The open sequence shorter than MaxEscapeSequenceLength, and open exactly
// while something is collected.
std::string EscapeFault(const EscapeDecoder& escape);

// The open command line shorter than MaxGraphicsLineLength, and open exactly
// while something is collected.
std::string GraphicsFault(const GraphicsDecoder& graphics);

// At most MaxEntries entries, each a marker and text no longer than a
// collected sequence or line.
std::string ErrorListFault(const ErrorList& errors);

// The transmit buffer right after a pump tick: empty while connected, and
// never more than Outbound::MaxTxBytesWhileClosed while closed.
std::string TxBufferFaultAfterTick(const Session& session);

// The cheap checks on the session's parts (those that need not look at every
// cell or error list entry) and the paste queue consistent.
std::string SessionStateFault(const Session& session);

// Every check above but the transmit buffer's, on the session's parts.
std::string SessionFault(const Session& session);
