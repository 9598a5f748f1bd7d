#pragma once

#include <memory>

class CursorBlock;
class QRegion;

// How the cursor block reaches the screen: through Qt's painting on every
// platform, or, where the window system allows, drawn there directly, so
// that a blink costs no paint of the window.
class CursorPainter {
public:
    virtual ~CursorPainter() = default;

    // The block shows, or no longer does.
    virtual void Changed() = 0;
    // Qt has painted and flushed parts of the window, the block's place among them, maybe.
    virtual void WindowPainted() = 0;
    // The block's paint event.
    virtual void Paint(const QRegion& area) = 0;
};

// The painter for the platform the application shows its windows on.
std::unique_ptr<CursorPainter> MakeCursorPainter(CursorBlock& block);
