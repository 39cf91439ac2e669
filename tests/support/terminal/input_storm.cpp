/*
 * Makes random but repeatable keyboard and mouse input for stressing a program. Gestures are drawn
 * from one seeded generator and flattened into a list of events, which either becomes script text
 * or is sent event by event to a live terminal. The held_ flags carry a button left down from one
 * gesture to later ones, so the order of calls on one InputStorm shapes what comes out. The
 * closing sequences release the buttons and send Alt+X.
 */
#include "tests/support/terminal/input_storm.h"

#include <algorithm>
#include <sstream>

namespace test {
namespace {

// No 'x': an Esc followed at once by it reads as Alt-X, which ends the program.
const StormKey kKeys[] = {
    {"Tab", VTERM_KEY_TAB, 0, VTERM_MOD_NONE},
    {"Shift+Tab", VTERM_KEY_TAB, 0, VTERM_MOD_SHIFT},
    {"Esc", VTERM_KEY_ESCAPE, 0, VTERM_MOD_NONE},
    {"Enter", VTERM_KEY_ENTER, 0, VTERM_MOD_NONE},
    {"Shift+Up", VTERM_KEY_UP, 0, VTERM_MOD_SHIFT},
    {"Shift+Down", VTERM_KEY_DOWN, 0, VTERM_MOD_SHIFT},
    {"Shift+Left", VTERM_KEY_LEFT, 0, VTERM_MOD_SHIFT},
    {"Shift+Right", VTERM_KEY_RIGHT, 0, VTERM_MOD_SHIFT},
    {"Up", VTERM_KEY_UP, 0, VTERM_MOD_NONE},
    {"Down", VTERM_KEY_DOWN, 0, VTERM_MOD_NONE},
    {"Left", VTERM_KEY_LEFT, 0, VTERM_MOD_NONE},
    {"Right", VTERM_KEY_RIGHT, 0, VTERM_MOD_NONE},
    {"Home", VTERM_KEY_HOME, 0, VTERM_MOD_NONE},
    {"End", VTERM_KEY_END, 0, VTERM_MOD_NONE},
    {"PgUp", VTERM_KEY_PAGEUP, 0, VTERM_MOD_NONE},
    {"PgDn", VTERM_KEY_PAGEDOWN, 0, VTERM_MOD_NONE},
    {"Backspace", VTERM_KEY_BACKSPACE, 0, VTERM_MOD_NONE},
    {"F1", static_cast<VTermKey>(VTERM_KEY_FUNCTION(1)), 0, VTERM_MOD_NONE},
    {"Space", VTERM_KEY_NONE, U' ', VTERM_MOD_NONE},
    {"a", VTERM_KEY_NONE, U'a', VTERM_MOD_NONE},
    {"q", VTERM_KEY_NONE, U'q', VTERM_MOD_NONE},
    {"1", VTERM_KEY_NONE, U'1', VTERM_MOD_NONE},
};
// Kept out of kKeys so that a random key gesture can't pick it.
const StormKey kAltX = {"Alt+X", VTERM_KEY_NONE, U'x', VTERM_MOD_ALT};

const char* buttonName(MouseButton button) {
  switch (button) {
    case MouseButton::Left: return "left";
    case MouseButton::Right: return "right";
    case MouseButton::Middle: return "middle";
  }
  return "left";
}

// The button's slot in held_, one below its enum value.
int index(MouseButton button) { return static_cast<int>(button) - 1; }

StormEvent keyEvent(const StormKey& key) {
  StormEvent e;
  e.kind = StormEvent::Kind::Key;
  // Only the address is kept, so the key must outlive the event; the tables above have static
  // storage.
  e.key = &key;
  return e;
}

StormEvent moveEvent(CellPosition cell) {
  StormEvent e;
  e.kind = StormEvent::Kind::Move;
  e.cell = cell;
  return e;
}

StormEvent buttonEvent(MouseButton button, bool press) {
  StormEvent e;
  e.kind = press ? StormEvent::Kind::Press : StormEvent::Kind::Release;
  e.button = button;
  return e;
}

// Leaves kind at its default, so this relies on a new StormEvent being a pause.
StormEvent pauseEvent(int ms) {
  StormEvent e;
  e.pauseMs = ms;
  return e;
}

}  // namespace

InputStorm::InputStorm(uint32_t seed, std::vector<CellPosition> hotSpots, int columns, int rows)
    : random_(seed), hotSpots_(std::move(hotSpots)), columns_(columns), rows_(rows) {}

// A number from 0 to n - 1; n must be at least 1, or the distribution's range is invalid. Each
// call advances random_, so adding, dropping or reordering calls changes the whole storm a seed
// gives.
int InputStorm::below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

CellPosition InputStorm::somewhere() {
  // Half the cells come from the whole screen, the rest from around a hot spot; with no hot spots
  // the test stops before the coin is drawn. The braces fix the order: column first, then row.
  if (hotSpots_.empty() || below(2) == 0) return {below(columns_), below(rows_)};
  const CellPosition spot = hotSpots_[below(static_cast<int>(hotSpots_.size()))];
  // Shifts each coordinate by -1, 0 or 1 to hit the edges of a target too. On 80 columns, a spot
  // at 79 shifted by 1 gives 80 and is clamped back to 79.
  return {std::clamp(spot.column + below(3) - 1, 0, columns_ - 1), std::clamp(spot.row + below(3) - 1, 0, rows_ - 1)};
}

std::vector<StormEvent> InputStorm::gesture() {
  // One roll picks the kind by bands: 35 in 100 a key, 15 a move, 20 a click, 18 a left drag, 7 a
  // change of a held button, 5 a short pause.
  const int roll = below(100);
  if (roll < 35) {
    const StormKey& key = kKeys[below(static_cast<int>(std::size(kKeys)))];
    // Half the time a lone Esc stays lone: nothing follows within the terminal's Esc time-out.
    if (key.key == VTERM_KEY_ESCAPE && below(2) == 0) return {keyEvent(key), pauseEvent(40)};
    return {keyEvent(key)};
  }
  if (roll < 50) return {moveEvent(somewhere())};
  if (roll < 70) {
    const MouseButton button = below(4) == 0 ? MouseButton::Right : MouseButton::Left;
    if (held_[index(button)]) return {buttonEvent(button, false)};
    return {moveEvent(somewhere()), buttonEvent(button, true), buttonEvent(button, false)};
  }
  if (roll < 88) {
    if (held_[index(MouseButton::Left)]) return {buttonEvent(MouseButton::Left, false)};
    std::vector<StormEvent> drag{moveEvent(somewhere()), buttonEvent(MouseButton::Left, true)};
    // One to four moves with the button down: below(4) gives 0 to 3.
    for (int steps = 1 + below(4); steps > 0; --steps) drag.push_back(moveEvent(somewhere()));
    drag.push_back(buttonEvent(MouseButton::Left, false));
    return drag;
  }
  if (roll < 95) {
    const MouseButton button = below(3) == 0 ? MouseButton::Right : MouseButton::Left;
    // Flips the button's state and sends the matching event, so a press here can stay down through
    // the keys and moves of later gestures.
    const bool press = !held_[index(button)];
    held_[index(button)] = press;
    return {buttonEvent(button, press)};
  }
  // 1 to 5 ms, far shorter than the 40 ms that sets an Esc apart.
  return {pauseEvent(1 + below(5))};
}

// Counts gestures, not events: a drag alone adds four to seven events.
std::vector<StormEvent> InputStorm::gestures(int count) {
  std::vector<StormEvent> out;
  for (int i = 0; i < count; ++i) {
    const std::vector<StormEvent> next = gesture();
    out.insert(out.end(), next.begin(), next.end());
  }
  return out;
}

// Clears the flags as it goes, so a second call in a row gives no events.
std::vector<StormEvent> InputStorm::releaseHeld() {
  std::vector<StormEvent> out;
  for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
    if (held_[index(button)]) out.push_back(buttonEvent(button, false));
    held_[index(button)] = false;
  }
  return out;
}

// Releases both buttons without asking held_, then pauses so that an Esc sent just before isn't
// joined to Alt+X.
std::vector<StormEvent> InputStorm::ending() {
  return {buttonEvent(MouseButton::Left, false), buttonEvent(MouseButton::Right, false), pauseEvent(40),
          keyEvent(kAltX)};
}

// Clicks the bottom right cell of an 80 x 25 screen, whatever size the storm was given.
std::vector<StormEvent> InputStorm::releaseClick() {
  return {moveEvent({79, 24}), buttonEvent(MouseButton::Left, true), buttonEvent(MouseButton::Left, false)};
}

// Eleven events, 4 + 3 + 4: Alt+X goes out twice, with the click in between.
std::vector<StormEvent> InputStorm::fullEnding() {
  std::vector<StormEvent> events;
  for (const auto& part : {ending(), releaseClick(), ending()}) events.insert(events.end(), part.begin(), part.end());
  return events;
}

// One line an event, in order: a move to column 79, row 24 becomes "move 79 24" and a 40 ms pause
// "idle 40". A new kind of event needs a case both here and in send().
std::string InputStorm::script(const std::vector<StormEvent>& events) {
  std::ostringstream out;
  for (const StormEvent& e : events) {
    switch (e.kind) {
      case StormEvent::Kind::Key: out << "key " << e.key->scriptName << "\n"; break;
      case StormEvent::Kind::Move: out << "move " << e.cell.column << " " << e.cell.row << "\n"; break;
      case StormEvent::Kind::Press: out << "press " << buttonName(e.button) << "\n"; break;
      case StormEvent::Kind::Release: out << "release " << buttonName(e.button) << "\n"; break;
      case StormEvent::Kind::Pause: out << "idle " << e.pauseMs << "\n"; break;
    }
  }
  return out.str();
}

void InputStorm::send(VtermTerminal& term, const StormEvent& e) {
  switch (e.kind) {
    case StormEvent::Kind::Key:
      // VTERM_KEY_NONE marks the table entries that stand for a character, which are typed instead
      // of pressed.
      if (e.key->key == VTERM_KEY_NONE) {
        term.typeChar(e.key->character, e.key->mod);
      } else {
        term.pressKey(e.key->key, e.key->mod);
      }
      break;
    case StormEvent::Kind::Move: term.mouseMove(e.cell.column, e.cell.row); break;
    case StormEvent::Kind::Press: term.mouseButton(e.button, true); break;
    case StormEvent::Kind::Release: term.mouseButton(e.button, false); break;
    case StormEvent::Kind::Pause: term.pump(e.pauseMs); break;
  }
}

}  // namespace test
