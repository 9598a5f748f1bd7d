#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Realistic inbound streams of about `size` bytes.
namespace BenchStreams {

// Lines of `columns` printable characters, each ended by CR LF: every line scrolls.
std::string PlainScrollingLines(std::size_t size, int columns);

// The same with lines of 80 characters.
inline std::string PlainScrollingText(std::size_t size) { return PlainScrollingLines(size, 80); }

// Text with a colour change and a cursor move every few characters, like a
// full-screen editor redrawing or a coloured directory listing.
std::string CsiHeavyText(std::size_t size);

// What device menus and dashboards send: units of a cursor position at a
// random place, a foreground and background colour, a word and a reset
// (ESC[row;colH ESC[3x;4xm word ESC[0m), now and then an erase to the end of
// the line after the position; afterReset follows every reset.
std::string EscapeDenseText(std::size_t size, std::string_view afterReset = {});

// The same sequences with a blank after every reset, as a form that pads
// its fields writes them: text runs of under three bytes on average.
inline std::string ShortRunEscapeText(std::size_t size) { return EscapeDenseText(size, " "); }

// Refreshes of a process monitor's screen: from home, meter lines of
// coloured bars and figures, a highlighted header, then a row per process
// placed by a cursor position, each field in its own colour and every line
// erased to its end. Fields of one to nine bytes between renditions.
std::string ProcessMonitorFrames(std::size_t size);

// Graphics command lines as a device draws a gauge panel over and over: the
// layer cleared, a ring outlined and, with fills, the layer around it flooded,
// then lines, points, arcs, a polyline and a scroll in changing inks. Without
// fills the same lines less the FILLs.
std::string MixedGraphicsLines(std::size_t size, bool withFill);

} // namespace BenchStreams
