#pragma once

#include <optional>
#include <string_view>

// The pixel size of the terminal's graphics layer, as the device learns it by
// asking; the text grid of 80 x 24 cells always covers the same area.
struct GraphicsSize {
    int Width;
    int Height;
    friend bool operator==(const GraphicsSize&, const GraphicsSize&) = default;
};

// What the terminal's layer measures when it does not say otherwise.
inline constexpr GraphicsSize DefaultGraphicsSize{640, 288};

// Sizes outside these bounds are taken for a garbled reply: the demo's
// shapes need some room, and its coordinates must stay small numbers.
inline constexpr int MinGraphicsWidth = 160;
inline constexpr int MinGraphicsHeight = 72;
inline constexpr int MaxGraphicsSide = 8192;

// The terminal's answer to the size query without its closing CR, such as
// "640, 288". Blanks, commas and semicolons separate the two numbers.
std::optional<GraphicsSize> ParseSizeReply(std::string_view reply);
