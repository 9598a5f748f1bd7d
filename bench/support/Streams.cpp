#include "support/Streams.h"

#include <random>

namespace BenchStreams {

std::string PlainScrollingText(std::size_t size)
{
    std::string text;
    text.reserve(size + 82);
    std::mt19937 random(1);
    while (text.size() < size) {
        for (int col = 0; col < 80; ++col)
            text.push_back(static_cast<char>(' ' + random() % 95));
        text += "\r\n";
    }
    return text;
}

std::string CsiHeavyText(std::size_t size)
{
    std::string text;
    text.reserve(size + 64);
    std::mt19937 random(2);
    while (text.size() < size) {
        text += "\x1b[" + std::to_string(1 + random() % 24) + ";" + std::to_string(1 + random() % 70) + "H";
        text += "\x1b[" + std::to_string(30 + random() % 8) + "m";
        for (int i = 0; i < 6; ++i)
            text.push_back(static_cast<char>('a' + random() % 26));
        text += "\x1b[0m";
    }
    return text;
}

} // namespace BenchStreams
