#pragma once

#include "ui/CursorPainter.h"

// The block painted through Qt's backing store, over the screen beneath it.
class QtCursorPainter final : public CursorPainter {
public:
    explicit QtCursorPainter(CursorBlock& block) : Block(block) {}

    void Changed() override;
    void WindowPainted() override {}
    void Paint(const QRegion& area) override;

private:
    CursorBlock& Block;
};
