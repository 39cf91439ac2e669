/*
 * Reads an interaction script line by line into actions and plays them on a terminal. Each line is
 * split into a command word and the rest, and the action built from it joins the current step, or
 * the preparation while no step has begun. Parsing stops at the first bad line, with the earlier
 * lines already stored. Playing keeps the pointer's cell in the object, so relative moves carry on
 * from one call to the next.
 */
#include "bench/interaction_script.h"

#include <cctype>
#include <charconv>

namespace bench {
namespace {

// Long enough for a viewer's search through a file of hundreds of megabytes.
constexpr int kWaitLimitMs = 120000;

struct NamedKey {
  const char* name;
  VTermKey key;
};

constexpr NamedKey kKeys[] = {
    {"up", VTERM_KEY_UP},       {"down", VTERM_KEY_DOWN},           {"left", VTERM_KEY_LEFT},
    {"right", VTERM_KEY_RIGHT}, {"home", VTERM_KEY_HOME},           {"end", VTERM_KEY_END},
    {"pgup", VTERM_KEY_PAGEUP}, {"pgdn", VTERM_KEY_PAGEDOWN},       {"ins", VTERM_KEY_INS},
    {"del", VTERM_KEY_DEL},     {"esc", VTERM_KEY_ESCAPE},          {"enter", VTERM_KEY_ENTER},
    {"tab", VTERM_KEY_TAB},     {"backspace", VTERM_KEY_BACKSPACE},
};

// The result is a view into the caller's text, which must outlive it.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The whole text must be a number: from_chars takes a leading minus but no plus, and an empty text
// fails. After a failure value may still have changed, as 5x stores 5 before it is refused.
bool parseInt(std::string_view s, int& value) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size();
}

// "shift+ctrl+up", "f5", "alt+x", "space", "q"
bool parseKey(std::string_view keyName, Action& action) {
  std::string rest = lower(keyName);
  int mod = VTERM_MOD_NONE;
  // A plus at the very end is the key itself, not a separator: ctrl++ loses ctrl+ and leaves +,
  // which is then typed as a character.
  for (size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
    const std::string name = rest.substr(0, plus);
    if (name == "shift") mod |= VTERM_MOD_SHIFT;
    else if (name == "ctrl") mod |= VTERM_MOD_CTRL;
    else if (name == "alt") mod |= VTERM_MOD_ALT;
    else return false;
    rest.erase(0, plus + 1);
  }
  action.mod = static_cast<VTermModifier>(mod);
  for (const NamedKey& k : kKeys) {
    if (rest == k.name) {
      action.kind = Action::Key;
      action.key = k.key;
      return true;
    }
  }
  int n = 0;
  // The size check leaves a plain f to be typed as a letter below; f0 and f13 fall through and are
  // refused.
  if (rest.size() > 1 && rest[0] == 'f' && parseInt(std::string_view(rest).substr(1), n) && n >= 1 && n <= 12) {
    action.kind = Action::Key;
    action.key = static_cast<VTermKey>(VTERM_KEY_FUNCTION(n));
    return true;
  }
  if (rest == "space" || rest.size() == 1) {
    action.kind = Action::Char;
    // A single character keeps its case: "key A" types a capital.
    action.ch = rest == "space" ? U' ' : static_cast<char32_t>(static_cast<unsigned char>(keyName.back()));
    return true;
  }
  return false;
}

bool parseButton(std::string_view name, test::MouseButton& button) {
  const std::string n = lower(name);
  // A missing name means left, so a bare click works.
  if (n == "left" || n.empty()) button = test::MouseButton::Left;
  else if (n == "right") button = test::MouseButton::Right;
  else if (n == "middle") button = test::MouseButton::Middle;
  else return false;
  return true;
}

// A sign makes the coordinate relative, so -3 means three back and not cell -3. The plus has to go
// before parseInt, which refuses it; the minus stays as part of the number.
bool parseCoordinate(std::string_view s, int& value, bool& relative) {
  relative = !s.empty() && (s[0] == '+' || s[0] == '-');
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  return parseInt(s, value);
}

bool unescape(std::string_view s, std::string& out) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    // A lone backslash at the end has nothing to escape.
    if (++i == s.size()) return false;
    switch (s[i]) {
      case 'e': out += '\x1b'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case '\\': out += '\\'; break;
      case 'x': {
        int value = 0;
        // Here i is on the x, and both digits must lie within the text: \x1b needs i + 1 and i +
        // 2.
        if (i + 2 >= s.size()) return false;
        const auto [end, ec] = std::from_chars(s.data() + i + 1, s.data() + i + 3, value, 16);
        // The end check refuses a single good digit, as in \x1g, where from_chars succeeds but
        // stops early.
        if (ec != std::errc() || end != s.data() + i + 3) return false;
        out += static_cast<char>(value);
        // Skips the two digits; the loop's own ++i then moves on from the second.
        i += 2;
        break;
      }
      default: return false;
    }
  }
  return true;
}

}  // namespace

bool InteractionScript::parse(std::string_view text, std::string& error) {
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    // Trimming also drops the carriage return of files with CRLF line ends.
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find_first_of(" \t");
    const std::string_view command = line.substr(0, space);
    // The npos check comes first because substr throws when it starts beyond the end.
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : trim(line.substr(space));
    std::string why;
    if (!parseLine(command, rest, why)) {
      error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    }
  }
  return true;
}

bool InteractionScript::parseLine(std::string_view command, std::string_view rest, std::string& error) {
  if (command == "step") {
    // The comma expression stores the message and then yields false, so one return does both.
    if (rest.empty()) return error = "a step needs a name", false;
    steps_.push_back(Step{std::string(rest), 1, {}});
    return true;
  }
  if (command == "times") {
    if (steps_.empty()) return error = "times outside a step", false;
    if (!parseInt(rest, steps_.back().times) || steps_.back().times < 1) return error = "times takes a count", false;
    return true;
  }
  Action action;
  if (command == "key") {
    if (!parseKey(rest, action)) return error = "unknown key \"" + std::string(rest) + "\"", false;
  } else if (command == "text" || command == "wait") {
    // The rest was trimmed by parse, so spaces at either end of a text are lost; raw with \x20 can
    // send them.
    action.kind = command == "text" ? Action::Text : Action::Wait;
    action.text = rest;
  } else if (command == "raw") {
    action.kind = Action::Raw;
    if (!unescape(rest, action.text)) return error = "bad escape in raw bytes", false;
  } else if (command == "move") {
    action.kind = Action::Move;
    const size_t space = rest.find(' ');
    if (space == std::string_view::npos ||
        !parseCoordinate(rest.substr(0, space), action.column, action.relativeColumn) ||
        !parseCoordinate(trim(rest.substr(space)), action.row, action.relativeRow))
      return error = "move takes a column and a row", false;
  } else if (command == "press" || command == "release" || command == "click") {
    action.kind = command == "press" ? Action::Press : command == "release" ? Action::Release : Action::Click;
    if (!parseButton(rest, action.button)) return error = "unknown button \"" + std::string(rest) + "\"", false;
  } else {
    return error = "unknown command \"" + std::string(command) + "\"", false;
  }
  (steps_.empty() ? preparation_ : steps_.back().actions).push_back(action);
  return true;
}

bool InteractionScript::apply(const std::vector<Action>& actions, test::VtermTerminal& term) {
  for (const Action& a : actions) {
    switch (a.kind) {
      case Action::Key: term.pressKey(a.key, a.mod); break;
      case Action::Char: term.typeChar(a.ch, a.mod); break;
      case Action::Text: term.typeText(a.text); break;
      case Action::Raw: term.sendRaw(a.text); break;
      case Action::Move:
        // An absolute move sets the position and a relative one adds to it. From column 10, +2
        // gives 12, and a step measured three times would reach 16.
        pointerColumn_ = a.relativeColumn ? pointerColumn_ + a.column : a.column;
        pointerRow_ = a.relativeRow ? pointerRow_ + a.row : a.row;
        term.mouseMove(pointerColumn_, pointerRow_);
        break;
      case Action::Press: term.mouseButton(a.button, true); break;
      case Action::Release: term.mouseButton(a.button, false); break;
      case Action::Click:
        term.mouseButton(a.button, true);
        term.mouseButton(a.button, false);
        break;
      case Action::Wait:
        // A timeout abandons the actions that follow, though those before it have already been
        // sent.
        if (!term.waitForText(a.text, kWaitLimitMs)) return false;
        break;
    }
  }
  return true;
}

}  // namespace bench
