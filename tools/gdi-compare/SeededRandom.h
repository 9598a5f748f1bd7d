#pragma once

#include <cstdint>
#include <random>

// The same numbers from the same seed with every standard library: the
// engine is fixed by the standard, the distributions are not, so the ranges
// are mapped here.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : Engine(seed) {}

    // A whole number from low to high, both included.
    std::int64_t Between(std::int64_t low, std::int64_t high)
    {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<std::int64_t>(Engine() % span);
    }

    // True in `percent` cases out of a hundred.
    bool Chance(int percent) { return Between(0, 99) < percent; }

    template <typename T, std::size_t N>
    const T& OneOf(const T (&choices)[N])
    {
        return choices[Between(0, N - 1)];
    }

private:
    std::mt19937_64 Engine;
};
