#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// BIOS key codes of the US keyboard layout: scan code in the high byte, character in
// the low byte (0 for extended keys), as interrupt 0x16 function 0 reports them.
namespace pc::keys {

constexpr uint16_t Esc = 0x011B;
constexpr uint16_t Enter = 0x1C0D;
constexpr uint16_t Tab = 0x0F09;
constexpr uint16_t ShiftTab = 0x0F00;
constexpr uint16_t Backspace = 0x0E08;
constexpr uint16_t Space = 0x3920;
constexpr uint16_t Up = 0x4800;
constexpr uint16_t Down = 0x5000;
constexpr uint16_t Left = 0x4B00;
constexpr uint16_t Right = 0x4D00;
constexpr uint16_t Home = 0x4700;
constexpr uint16_t End = 0x4F00;
constexpr uint16_t PageUp = 0x4900;
constexpr uint16_t PageDown = 0x5100;
constexpr uint16_t Insert = 0x5200;
constexpr uint16_t Delete = 0x5300;
// The numeric keypad's arrows with Shift: scan code of the arrow, character of the digit.
constexpr uint16_t ShiftUp = 0x4838;
constexpr uint16_t ShiftDown = 0x5032;
constexpr uint16_t ShiftLeft = 0x4B34;
constexpr uint16_t ShiftRight = 0x4D36;
constexpr uint16_t ShiftHome = 0x4737;
constexpr uint16_t ShiftEnd = 0x4F31;
constexpr uint16_t ShiftPageUp = 0x4939;
constexpr uint16_t ShiftPageDown = 0x5133;
constexpr uint16_t CtrlLeft = 0x7300;
constexpr uint16_t CtrlRight = 0x7400;
constexpr uint16_t CtrlEnd = 0x7500;
constexpr uint16_t CtrlPageDown = 0x7600;
constexpr uint16_t CtrlHome = 0x7700;
constexpr uint16_t CtrlPageUp = 0x8400;
constexpr uint16_t CtrlUp = 0x8D00;
constexpr uint16_t CtrlDown = 0x9100;
constexpr uint16_t AltX = 0x2D00;
constexpr uint16_t AltS = 0x1F00;

enum Modifier : uint8_t { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };

// The key that types character c (0x00 to 0x7F): printable ASCII with its key's scan
// code, 0x0D Enter, 0x1B Esc, 0x09 Tab, 0x08 and 0x7F Backspace, 0x01 to 0x1A Ctrl+letter.
// 0 for characters no key types.
uint16_t forChar(uint8_t c);

// Alt with a letter, digit, '-' or '='; 0 for anything else.
uint16_t withAlt(uint8_t c);

// Function key n (1 to 12) with modifiers; 0 when n is out of range.
uint16_t function(int n, uint8_t modifiers = None);

// Cursor keys with modifiers. which: one of Up, Down, Left, Right, Home, End, PageUp,
// PageDown, Insert, Delete (the unmodified codes above). Shift gives the shifted keypad
// codes, Ctrl the Ctrl codes; combinations fall back to the strongest of Ctrl, Shift.
uint16_t cursor(uint16_t which, uint8_t modifiers);

// A readable name ("Esc", "Shift+Left", "Alt+X", "F5", "'a'", "0x1234") and its inverse,
// which also accepts hexadecimal codes ("0x4838") and single characters ("a").
std::string name(uint16_t code);
bool parse(std::string_view text, uint16_t& code);

}  // namespace pc::keys
