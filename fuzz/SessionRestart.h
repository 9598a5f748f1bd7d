#pragma once

#include "support/SessionHarness.h"

#include <string>

// Sessions kept for a whole fuzzing run. Building one per input costs the
// overlay's allocation and clears, which under the sanitizers was most of
// every run; so a session is put back to how a new one starts instead.

// Puts the session, its fake port and its fake clock back to their starting
// state, connected when `connect` is set.
void RestartSession(SessionHarness& harness, bool connect);

// Aborts unless a restarted session that was busy agrees with a new one.
void RequireRestartIsComplete();
