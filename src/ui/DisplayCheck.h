#pragma once

#include <optional>
#include <string>

struct xcb_connection_t;

// Whether the window can be shown: the X display that Qt would use must be
// set and answer. Platforms that need no display of ours
// (QT_QPA_PLATFORM=offscreen, vnc, ...) and Wayland sessions are left to Qt.
//
// The check's connection stays open for as long as the check lives, so keep
// it until Qt has connected: an X server with no other client resets when
// its last client leaves, and refuses connections while it does.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // Why the window could not be shown, or nothing when it can.
    const std::optional<std::string>& Missing() const { return Why; }

    // Without a display Qt would abort with a long message about
    // reinstalling: this says in one line what is missing and how to start,
    // then exits with 1.
    void ExitUnlessFound() const;

private:
    std::optional<std::string> Why;
    xcb_connection_t* Connection = nullptr;
};
