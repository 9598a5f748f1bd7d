#pragma once

#include "support/SessionHarness.h"

#include <string>

// Where two screens differ (cursor, rendition, margins, saved cursor, last
// character, moved flag, then the cells): empty when they agree.
std::string ScreenDifference(const TextScreen& a, const TextScreen& b);

// Where two sessions differ in what they show, hold or sent (whether they log
// aside): empty when they agree. With `everything`, also every cell, error
// list entry and overlay pixel.
std::string SessionDifference(const SessionHarness& a, const SessionHarness& b, bool everything);
