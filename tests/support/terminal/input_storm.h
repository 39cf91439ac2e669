#pragma once
#include <vterm.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/support/terminal/vterm_terminal.h"
#include "tests/support/text/text_cells.h"

namespace test {

// A key as the input script names it and as a terminal sends it (a key of libvterm's,
// or a character when key is VTERM_KEY_NONE).
struct StormKey {
  const char* scriptName;
  VTermKey key;
  char32_t character;
  VTermModifier mod;
};

struct StormEvent {
  enum class Kind { Key, Move, Press, Release, Pause };
  Kind kind = Kind::Pause;
  const StormKey* key = nullptr;
  CellPosition cell;  // Move
  MouseButton button = MouseButton::Left;
  int pauseMs = 0;  // Pause: in a pty a pause, in a script as many empty polls
};

// Random input for a toolkit program: keys the toolkit acts on (Tab, Esc, Enter, the
// shifted arrows, ...) and others, pointer moves, clicks of both buttons and drags,
// half of the pointer's places near the hot spots given (frames, close boxes, resize
// corners, entries). Alt-X is never among them, so the program lives on; the same
// seed gives the same events.
class InputStorm {
 public:
  InputStorm(uint32_t seed, std::vector<CellPosition> hotSpots, int columns = 80, int rows = 25);

  // One gesture: a key, a move, a click or a drag, a press or release alone, a pause.
  std::vector<StormEvent> gesture();
  std::vector<StormEvent> gestures(int count);
  // Releases of the buttons a gesture left held.
  std::vector<StormEvent> releaseHeld();

  // What ends a toolkit program whatever it is doing: both buttons up (ending a drag),
  // then Alt-X.
  static std::vector<StormEvent> ending();
  // For a program that is still running after ending(), since it waits for a button
  // release after Esc: a click far from everything.
  static std::vector<StormEvent> releaseClick();
  // ending(), releaseClick() and ending() again, for a script: events after the end of
  // a program are never read.
  static std::vector<StormEvent> fullEnding();
  // The events as input script lines.
  static std::string script(const std::vector<StormEvent>& events);
  // Sends one event as the terminal would; a pause pumps the output meanwhile.
  static void send(VtermTerminal& term, const StormEvent& event);

 private:
  CellPosition somewhere();
  int below(int n);

  std::mt19937 random_;
  std::vector<CellPosition> hotSpots_;
  int columns_;
  int rows_;
  bool held_[3] = {};
};

}  // namespace test
