#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

// Keys pressed and buttons clicked through the X test extension, as a user's
// would arrive, into the window of a given process. Kept apart from Qt, whose
// names Xlib's macros would clash with.
class XTestInput {
public:
    // Connects to display (":N"); Connected() tells whether it worked and the
    // display has the test extension.
    explicit XTestInput(const std::string& display);
    ~XTestInput();
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    bool Connected() const;

    // Waits up to `wait` for a shown top-level window of process pid, then
    // gives it the keyboard and the pointer. False if none came.
    bool FocusWindowOf(std::int64_t pid, std::chrono::milliseconds wait);

    // Presses or releases the key of a Latin-1 character; returns once the
    // request has gone to the server.
    void Press(char key) { Send(key, true); }
    void Release(char key) { Send(key, false); }

    // Clicks mouse button (1 left, 3 right) at (x, y) of the window last
    // given the keyboard.
    void Click(int x, int y, int button);

private:
    void Send(char key, bool down);

    struct Connection;
    std::unique_ptr<Connection> X;
};
