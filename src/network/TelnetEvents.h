#pragma once

// What the server's bytes brought about, as bits of the value Feed returns,
// so that the link knows when to look at the status again (for the status
// line's tooltip) without comparing it after every read.
namespace TelnetEvent {

inline constexpr unsigned ComPortAgreed = 1u << 0;          // the first time, the line settings went out
inline constexpr unsigned ComPortDeclined = 1u << 1;        // settings and break cannot reach the device
inline constexpr unsigned BinaryDeclined = 1u << 2;         // the server may change bytes (NVT rules)
inline constexpr unsigned SettingAnswered = 1u << 3;        // an answer to a line setting came
inline constexpr unsigned SettingDiffers = 1u << 4;         // ... naming another value than asked for
inline constexpr unsigned BreakAnswered = 1u << 5;
inline constexpr unsigned SubnegotiationDropped = 1u << 6;  // too long, or cut short by a command

} // namespace TelnetEvent
