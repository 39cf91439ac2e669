#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace pc {

// One step of an input script: a key, a pointer move, a button change, reads that find
// nothing, time passing, or a wait for the program to settle.
struct InputStep {
  enum Kind { Key, Move, Press, Release, Idle, Wait, Settle } kind = Idle;
  uint16_t key = 0;
  int x = 0;  // Move: screen units (cells in text mode, pixels in graphics mode)
  int y = 0;
  int button = 0;  // Press, Release: 0 left, 1 right, 2 middle
  int count = 1;   // Idle: reads; Wait: milliseconds
};

// The largest count of idle and wait.
constexpr int kMaxStepCount = 1'000'000;

// Parses script text, one command a line ('#' starts a comment):
//   key NAME...          keys by name (Esc, Enter, Shift+Left, Alt+X, F1, a, 0x4838)
//   type TEXT            one key per character of the rest of the line
//   move X Y             the pointer to (X, Y)
//   press BUTTON         left, right or middle
//   release BUTTON
//   click BUTTON [X Y]   (move,) press, release
//   drag X1 Y1 X2 Y2     move, press left, move, release left
//   idle N               N reads of the input that find nothing
//   wait MS              MS milliseconds of the clock pass without input
//   settle               nothing until the program waits for input with the screen unchanged
// On a bad line, returns false with "line N: ..." in error and steps as they were.
bool parseInputScript(std::string_view text, std::deque<InputStep>& steps, std::string& error);

}  // namespace pc
