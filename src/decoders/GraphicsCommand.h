#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The most arguments a graphics command takes (ARC and SCROLL).
inline constexpr std::size_t MaxGraphicsArguments = 6;

// One graphics command as the device wrote it: its letter (C, I, L, P, A, F,
// M, D, S or ?) and its arguments in the order they stood. Places beyond the
// letter's argument count hold 0.
struct GraphicsCommand {
    char Letter = 0;
    std::array<std::int32_t, MaxGraphicsArguments> Args{};

    friend bool operator==(const GraphicsCommand&, const GraphicsCommand&) = default;
};

// Reads one command line. Control codes, the blank, "," and ";" separate the
// tokens, so the line may be given with or without its DLE and CR. The first
// token names the command (its letter or long name, a to z in either case);
// the next tokens are its numbers, read by ParseNumberToken, and tokens after
// those are never looked at. Empty when the line names no command, or when a
// number is missing or does not convert.
std::optional<GraphicsCommand> ParseGraphicsLine(std::string_view line);
