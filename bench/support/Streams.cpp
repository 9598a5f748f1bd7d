#include "support/Streams.h"

#include <random>

namespace BenchStreams {

std::string PlainScrollingLines(std::size_t size, int columns)
{
    std::string text;
    text.reserve(size + static_cast<std::size_t>(columns) + 2);
    std::mt19937 random(1);
    while (text.size() < size) {
        for (int col = 0; col < columns; ++col)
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

std::string EscapeDenseText(std::size_t size)
{
    std::string text;
    text.reserve(size + 64);
    std::mt19937 random(3);
    while (text.size() < size) {
        const unsigned length = 3 + random() % 8;
        const unsigned row = 1 + random() % 24;
        const unsigned col = 1 + random() % (81 - length);
        text += "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
        if (random() % 8 == 0)
            text += "\x1b[K";
        text += "\x1b[3" + std::to_string(random() % 8) + ";4" + std::to_string(random() % 8) + "m";
        for (unsigned i = 0; i < length; ++i)
            text.push_back(static_cast<char>('a' + random() % 26));
        text += "\x1b[0m";
    }
    return text;
}

} // namespace BenchStreams
