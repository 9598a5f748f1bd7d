#pragma once

// The control bytes that the terminal, its keys and its devices give a meaning to.
namespace ControlByte {
inline constexpr char Enq = 0x05;   // asks the terminal to answer with ACK
inline constexpr char Ack = 0x06;
inline constexpr char Bel = 0x07;
inline constexpr char Bs = 0x08;
inline constexpr char Ht = 0x09;
inline constexpr char Lf = 0x0A;
inline constexpr char Cr = 0x0D;
inline constexpr char Dle = 0x10;   // starts a graphics command line
inline constexpr char Esc = 0x1B;
inline constexpr char Del = 0x7F;
} // namespace ControlByte
