#pragma once

#include <cstdint>

// The bytes of Telnet (RFC 854) and of its COM port control option
// (RFC 2217) that this client speaks.
namespace Telnet {

inline constexpr std::uint8_t Se = 240;    // ends a subnegotiation
inline constexpr std::uint8_t Sb = 250;    // starts a subnegotiation
inline constexpr std::uint8_t Will = 251;
inline constexpr std::uint8_t Wont = 252;
inline constexpr std::uint8_t Do = 253;
inline constexpr std::uint8_t Dont = 254;
inline constexpr std::uint8_t Iac = 255;   // starts a command; doubled when it is data

inline constexpr std::uint8_t OptionBinary = 0;           // RFC 856: 8-bit data, no NVT rules
inline constexpr std::uint8_t OptionSuppressGoAhead = 3;  // RFC 858: full duplex, no GA
inline constexpr std::uint8_t OptionComPort = 44;         // RFC 2217

} // namespace Telnet

namespace ComPort {

// The client's commands; the server answers each with its code plus ServerOffset.
inline constexpr std::uint8_t SetBaudRate = 1;
inline constexpr std::uint8_t SetDataSize = 2;
inline constexpr std::uint8_t SetParity = 3;
inline constexpr std::uint8_t SetStopSize = 4;
inline constexpr std::uint8_t SetControl = 5;
inline constexpr std::uint8_t NotifyLineState = 6;
inline constexpr std::uint8_t NotifyModemState = 7;
inline constexpr std::uint8_t FlowControlSuspend = 8;
inline constexpr std::uint8_t FlowControlResume = 9;
inline constexpr std::uint8_t ServerOffset = 100;

inline constexpr std::uint8_t DataSizeEight = 8;
inline constexpr std::uint8_t ParityNone = 1;
inline constexpr std::uint8_t ParityOdd = 2;
inline constexpr std::uint8_t ParityEven = 3;
inline constexpr std::uint8_t ParityMark = 4;
inline constexpr std::uint8_t ParitySpace = 5;
inline constexpr std::uint8_t StopSizeOne = 1;
inline constexpr std::uint8_t StopSizeTwo = 2;
inline constexpr std::uint8_t StopSizeOnePointFive = 3;

// SET-CONTROL values: 0..3 are the outbound flow control, 4..6 the break,
// 7..9 DTR and 10..12 RTS (each: ask for the state, on, off).
inline constexpr std::uint8_t ControlNoFlowControl = 1;
inline constexpr std::uint8_t ControlXonXoff = 2;
inline constexpr std::uint8_t ControlHardwareFlow = 3;
inline constexpr std::uint8_t ControlLastFlowControl = 3;
inline constexpr std::uint8_t ControlBreakState = 4;
inline constexpr std::uint8_t ControlBreakOn = 5;
inline constexpr std::uint8_t ControlBreakOff = 6;
inline constexpr std::uint8_t ControlDtrState = 7;
inline constexpr std::uint8_t ControlDtrOn = 8;
inline constexpr std::uint8_t ControlDtrOff = 9;
inline constexpr std::uint8_t ControlRtsState = 10;
inline constexpr std::uint8_t ControlRtsOn = 11;
inline constexpr std::uint8_t ControlRtsOff = 12;

} // namespace ComPort
