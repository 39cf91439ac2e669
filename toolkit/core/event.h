#pragma once
#include <cstdint>

class Interactor;

// Event codes are 16 bits: BIOS key codes (scan code high, character low), the mouse
// button codes of toolkit/mouse/mouse.h (high byte 0xFF), and the toolkit's own below.
constexpr int16_t EVENT_NONE = 0;
constexpr int16_t EVENT_IGNORED = static_cast<int16_t>(0xFFFF);
constexpr int16_t EVENT_MOUSE_ENTER = static_cast<int16_t>(0xFF40);
constexpr int16_t EVENT_MOUSE_LEAVE = static_cast<int16_t>(0xFF80);
constexpr int16_t EVENT_IDLE = static_cast<int16_t>(0xFFC0);

// The keys the toolkit handles itself.
constexpr int16_t KEY_ESC = 0x011B;
constexpr int16_t KEY_ENTER = 0x1C0D;
constexpr int16_t KEY_TAB = 0x0F09;
constexpr int16_t KEY_SHIFT_TAB = 0x0F00;
constexpr int16_t KEY_ALT_X = 0x2D00;
constexpr int16_t KEY_SHIFT_UP = 0x4838;
constexpr int16_t KEY_SHIFT_LEFT = 0x4B34;
constexpr int16_t KEY_SHIFT_RIGHT = 0x4D36;
constexpr int16_t KEY_SHIFT_DOWN = 0x5032;

// The event record every handler receives. `next` holds the code found by the last
// poll or left by a handler; the loop moves it into `code` for the next dispatch.
struct Event {
  Interactor* target = nullptr;
  int16_t code = 0;
  int16_t next = 0;
  int16_t x = 0;  // mouse position of the last mouse poll, in cells
  int16_t y = 0;
};

// The record of the main loop.
extern Event theEvent;
