#pragma once

#include "services/PlatformServices.h"

#include <cstddef>
#include <string>

// Realistic inbound streams of about `size` bytes.
namespace BenchStreams {

// Lines of 80 printable characters, each ended by CR LF: every line scrolls.
std::string PlainScrollingText(std::size_t size);

// Text with a colour change and a cursor move every few characters, like a
// full-screen editor redrawing or a coloured directory listing.
std::string CsiHeavyText(std::size_t size);

} // namespace BenchStreams

// Platform services that cost nothing.
class QuietPlatform : public PlatformServices {
public:
    std::uint32_t GetTickCount() override { return 0; }
    void Beep(int, int) override {}
    void ShowMessage(const std::string&) override {}
    void Sleep(int) override {}
};
