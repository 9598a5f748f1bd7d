/*
 * Gives the keys plain int codes, so that key handling can compare and store them without
 * depending on the toolkit's own key type.
 */
#pragma once

// Keys are named by their Windows virtual-key codes, which the window
// translates from its toolkit's key events.
namespace VirtualKey {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
// Shift, Control and Alt have one code each here, which does not tell the left key from the right.
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Alt = 18;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
// A letter's code is its uppercase ASCII code.
constexpr int A = 65;
constexpr int B = 66;
constexpr int C = 67;
constexpr int D = 68;
constexpr int E = 69;
constexpr int M = 77;
constexpr int P = 80;
constexpr int R = 82;
constexpr int S = 83;
constexpr int T = 84;
constexpr int X = 88;
// The function keys run without a gap, so key n is 111 + n: F5 is 116.
constexpr int F1 = 112;
constexpr int F2 = 113;
constexpr int F3 = 114;
constexpr int F4 = 115;
constexpr int F5 = 116;
constexpr int F6 = 117;
constexpr int F7 = 118;
constexpr int F8 = 119;
constexpr int F9 = 120;
constexpr int F10 = 121;
constexpr int F11 = 122;
constexpr int F12 = 123;
} // namespace VirtualKey
