#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/terminal/vterm_terminal.h"

namespace bench {

// A program's typical interactions, as lines ('#' starts a comment):
//   step NAME...        starts a measured step; its input is sent at once, then the
//                       screen is left to settle
//   times N             measures the current step N times in a row
//   key [MOD+]NAME      up down left right home end pgup pgdn ins del esc enter tab
//                       backspace space f1..f12 or one character; MOD: shift ctrl alt
//   text TEXT           the rest of the line, one key per character
//   move COL ROW        the pointer to a cell; +N or -N moves relative to where it is
//   press BUTTON        left, right or middle; release BUTTON; click [BUTTON]
//   raw BYTES           bytes as they are, with \e, \r, \n, \\ and \xHH escapes
//   wait TEXT           waits (up to 120 s) until the screen shows TEXT
// Lines before the first step prepare the program and are not measured.
struct Action {
  enum Kind { Key, Char, Text, Move, Press, Release, Click, Raw, Wait } kind = Key;
  VTermKey key = VTERM_KEY_NONE;
  VTermModifier mod = VTERM_MOD_NONE;
  char32_t ch = 0;
  std::string text;
  int column = 0;
  int row = 0;
  bool relativeColumn = false;
  bool relativeRow = false;
  test::MouseButton button = test::MouseButton::Left;
};

struct Step {
  std::string name;
  int times = 1;
  std::vector<Action> actions;
};

class InteractionScript {
 public:
  // On a bad line returns false with "line N: ..." in error.
  bool parse(std::string_view text, std::string& error);

  const std::vector<Action>& preparation() const { return preparation_; }
  const std::vector<Step>& steps() const { return steps_; }

  // Sends the actions to the terminal; false when a wait timed out.
  bool apply(const std::vector<Action>& actions, test::VtermTerminal& term);

 private:
  bool parseLine(std::string_view command, std::string_view rest, std::string& error);

  std::vector<Action> preparation_;
  std::vector<Step> steps_;
  int pointerColumn_ = 0;
  int pointerRow_ = 0;
};

}  // namespace bench
