/*
 * Stands in for the graphics overlay and turns the drawing calls into a list that tests can
 * compare. The drawing overrides pass their name and arguments to Record, which appends one
 * GraphicsCall to Calls. Nothing is clipped or checked against the reported size, so a test sees
 * the arguments just as the caller gave them.
 */
#pragma once

#include "graphics/GraphicsTarget.h"

#include <cstdint>
#include <iomanip>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// One drawing call on the overlay with its arguments; doubles hold every
// int32, byte and float argument exactly.
struct GraphicsCall {
    std::string Operation;
    std::vector<double> Args;

    // Compares the name and the arguments exactly, in number and order. A float argument is
    // widened, so a bearing passed as 0.1f equals 0.1f in the expected call but not the double
    // 0.1.
    friend bool operator==(const GraphicsCall&, const GraphicsCall&) = default;
    // GoogleTest finds this by argument-dependent lookup and prints a failed comparison as
    // "GfxPlot(3, 4)". Ten digits show an int32 in full, where the default six would turn
    // 2147483647 into 2.14748e+09.
    friend void PrintTo(const GraphicsCall& call, std::ostream* os)
    {
        *os << std::setprecision(10) << call.Operation << '(';
        for (std::size_t i = 0; i < call.Args.size(); ++i)
            *os << (i == 0 ? "" : ", ") << call.Args[i];
        *os << ')';
    }
};

// An overlay that draws nothing and records every drawing call in order. The
// size it reports can be set.
class RecordingGraphics : public GraphicsTarget {
public:
    int Width = 640;
    int Height = 288;
    std::vector<GraphicsCall> Calls;

    int GraphicsWidth() const override { return Width; }
    int GraphicsHeight() const override { return Height; }

    void GfxClear(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override
    {
        Record("GfxClear", x1, y1, x2, y2);
    }
    void GfxInk(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::int32_t width) override
    {
        Record("GfxInk", red, green, blue, width);
    }
    void GfxLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override
    {
        Record("GfxLine", x1, y1, x2, y2);
    }
    void GfxPlot(std::int32_t x, std::int32_t y) override { Record("GfxPlot", x, y); }
    void GfxArc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, float startBearing,
                float endBearing) override
    {
        Record("GfxArc", x1, y1, x2, y2, startBearing, endBearing);
    }
    void GfxFill(std::int32_t x, std::int32_t y) override { Record("GfxFill", x, y); }
    void GfxMoveTo(std::int32_t x, std::int32_t y) override { Record("GfxMoveTo", x, y); }
    void GfxDrawTo(std::int32_t x, std::int32_t y) override { Record("GfxDrawTo", x, y); }
    void GfxScroll(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t dx,
                   std::int32_t dy) override
    {
        Record("GfxScroll", x1, y1, x2, y2, dx, dy);
    }

private:
    template <typename... Arg>
    void Record(const char* operation, Arg... args)
    {
        // The cast is needed because braces reject an implicit conversion from integer to double
        // as narrowing. GfxInk(255, 0, 0, 2) is kept as "GfxInk" with {255, 0, 0, 2}.
        Calls.push_back(GraphicsCall{operation, {static_cast<double>(args)...}});
    }
};
