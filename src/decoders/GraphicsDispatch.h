#pragma once

#include "decoders/GraphicsCommand.h"
#include "graphics/GraphicsTarget.h"
#include "services/AnswerSink.h"


// Carries out a parsed command on the overlay. The size query is answered
// with the overlay's width, ", ", its height and a CR.
void RunGraphicsCommand(const GraphicsCommand& command, GraphicsTarget& target, AnswerSink& answers);
