#pragma once

#include <optional>
#include <string>

// Why the window could not be shown, or nothing when it can: the X display
// that Qt would use is not set or does not answer. Platforms that need no
// display of ours (QT_QPA_PLATFORM=offscreen, vnc, ...) and Wayland
// sessions are left to Qt.
std::optional<std::string> MissingDisplay();

// Without a display Qt would abort with a long message about reinstalling:
// this says in one line what is missing and how to start, then exits with 1.
// Called just before the window's application object is made, so that
// whatever needs no window works without a display.
void ExitUnlessDisplayFound();
