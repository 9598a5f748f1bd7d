#pragma once

#include <cstdint>
#include <string_view>

enum class ParityMode { None, Odd, Even, Mark, Space };
enum class StopBitsMode { One, OnePointFive, Two };

// The fastest rate a line is set to: Qt takes rates as signed 32-bit numbers.
constexpr std::uint32_t MaxBaudRate = 2147483647;

// The framing of a serial line.
struct LineSettings {
    std::uint32_t BaudRate = 9600;
    int DataBits = 8;
    ParityMode Parity = ParityMode::None;
    StopBitsMode StopBits = StopBitsMode::One;

    friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

// Lays a settings text such as "baud=115200 parity=n data=8 stop=1" over
// settings: blank-separated key=value pairs, keys baud, parity, data and stop
// in any case and order, a later pair overriding an earlier one. Accepted
// values: baud a decimal 1..MaxBaudRate, parity n/o/e/m/s, data 5..8, stop 1,
// 1.5 or 2. Returns false, leaving settings as they were, for anything else.
bool ApplySettingsText(std::string_view text, LineSettings& settings);
