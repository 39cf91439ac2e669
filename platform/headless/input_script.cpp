/*
 * Turns script text into a queue of input steps. parseInputScript cuts the text into numbered
 * lines and strips comments; parseLine splits a line into words, checks the operands and appends
 * steps. Errors travel back as text, with an empty string for success. The steps gather in a
 * private queue that joins the caller's after the last line has parsed. Compound commands are
 * broken up here, so click and drag leave as plain moves, presses and releases.
 */
#include "platform/headless/input_script.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/key_codes.h"

namespace pc {
namespace {

// Split by hand rather than by string streams, which would take the locale machinery
// into every program.
std::vector<std::string> words(const std::string& line) {
  constexpr const char* kBlanks = " \t\n\v\f\r";
  std::vector<std::string> out;
  for (size_t start = line.find_first_not_of(kBlanks); start != std::string::npos;) {
    const size_t end = line.find_first_of(kBlanks, start);
    // For a word that ends the line, end is npos: substr cuts the oversized length to what is
    // left, and the next search from npos finds nothing, which ends the loop.
    out.push_back(line.substr(start, end - start));
    start = line.find_first_not_of(kBlanks, end);
  }
  return out;
}

// The whole of text as a decimal number from low to high.
bool parseInRange(const std::string& text, long low, long high, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // Empty text needs its own test, since strtol would stop at once on the terminator and give 0. A
  // number too large for long comes back as the limit of long and fails the range test. value is
  // set only on success.
  if (text.empty() || *end != '\0' || v < low || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

// The range is that of the int16_t coordinates in PointerReport.
bool parseInt(const std::string& text, int& value) { return parseInRange(text, -32768, 32767, value); }

bool parseCount(const std::string& text, int& value) { return parseInRange(text, 0, kMaxStepCount, value); }

bool parseButton(const std::string& text, int& button) {
  if (text == "left") button = 0;
  else if (text == "right") button = 1;
  else if (text == "middle") button = 2;
  else return false;
  return true;
}

InputStep move(int x, int y) {
  InputStep s;
  s.kind = InputStep::Move;
  s.x = x;
  s.y = y;
  return s;
}

InputStep button(InputStep::Kind kind, int b) {
  InputStep s;
  s.kind = kind;
  s.button = b;
  return s;
}

// Parses one command; returns an error text, empty on success.
std::string parseLine(const std::string& line, std::deque<InputStep>& steps) {
  // The number parsers work on C strings and would stop at a NUL, taking "12", NUL, "x" for 12.
  if (line.find('\0') != std::string::npos) return "a NUL byte";
  const std::vector<std::string> w = words(line);
  if (w.empty()) return "";
  const std::string& cmd = w[0];
  if (cmd == "key") {
    if (w.size() < 2) return "key needs a key name";
    for (size_t i = 1; i < w.size(); ++i) {
      InputStep s;
      s.kind = InputStep::Key;
      // Code 0 is no key: in the BIOS buffer it would read as none and block the keys behind it.
      if (!keys::parse(w[i], s.key) || s.key == 0) return "unknown key '" + w[i] + "'";
      // Keys before an unknown name are already queued when the error returns; parseInputScript
      // then drops the whole private queue.
      steps.push_back(s);
    }
    return "";
  }
  if (cmd == "type") {
    // Skips the four letters and one separator, so further blanks are typed: two blanks before "a"
    // give Space, then a. For a bare "type", start is 5 in a line of 4, and no step is added.
    const size_t start = line.find("type") + 5;
    for (size_t i = start; i < line.size(); ++i) {
      InputStep s;
      s.kind = InputStep::Key;
      s.key = keys::forChar(static_cast<uint8_t>(line[i]));
      if (!s.key) return "no key types that character";
      steps.push_back(s);
    }
    return "";
  }
  int x = 0, y = 0, x2 = 0, y2 = 0, b = 0, n = 0;
  if (cmd == "move") {
    if (w.size() != 3 || !parseInt(w[1], x) || !parseInt(w[2], y)) return "move needs X Y";
    steps.push_back(move(x, y));
    return "";
  }
  if (cmd == "press" || cmd == "release") {
    if (w.size() != 2 || !parseButton(w[1], b)) return cmd + " needs left, right or middle";
    steps.push_back(button(cmd == "press" ? InputStep::Press : InputStep::Release, b));
    return "";
  }
  if (cmd == "click") {
    if ((w.size() != 2 && w.size() != 4) || !parseButton(w[1], b)) return "click needs BUTTON [X Y]";
    if (w.size() == 4) {
      if (!parseInt(w[2], x) || !parseInt(w[3], y)) return "click needs BUTTON [X Y]";
      // "click left 10 5" becomes Move to (10, 5), Press 0, Release 0; without a position the
      // pointer stays where it is.
      steps.push_back(move(x, y));
    }
    steps.push_back(button(InputStep::Press, b));
    steps.push_back(button(InputStep::Release, b));
    return "";
  }
  if (cmd == "drag") {
    if (w.size() != 5 || !parseInt(w[1], x) || !parseInt(w[2], y) || !parseInt(w[3], x2) || !parseInt(w[4], y2))
      return "drag needs X1 Y1 X2 Y2";
    steps.push_back(move(x, y));
    steps.push_back(button(InputStep::Press, 0));
    steps.push_back(move(x2, y2));
    steps.push_back(button(InputStep::Release, 0));
    return "";
  }
  if (cmd == "idle" || cmd == "wait") {
    if (w.size() != 2 || !parseCount(w[1], n))
      return cmd + (cmd == "idle" ? " needs a count" : " needs milliseconds") + " from 0 to " +
             std::to_string(kMaxStepCount);
    InputStep s;
    s.kind = cmd == "idle" ? InputStep::Idle : InputStep::Wait;
    s.count = n;
    // A count of 0 is valid but queues nothing.
    if (n > 0) steps.push_back(s);
    return "";
  }
  if (cmd == "settle") {
    if (w.size() != 1) return "settle takes nothing";
    InputStep s;
    s.kind = InputStep::Settle;
    steps.push_back(s);
    return "";
  }
  return "unknown command '" + cmd + "'";
}

}  // namespace

bool parseInputScript(std::string_view text, std::deque<InputStep>& steps, std::string& error) {
  int number = 0;
  std::deque<InputStep> parsed;
  for (size_t start = 0; start < text.size();) {
    // A last line without a newline ends at the end of the text; start then lies past it and the
    // loop stops.
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string line(text.substr(start, end - start));
    start = end + 1;
    ++number;
    // In a line that begins with type, '#' is text: "type a#b" gives three keys.
    if (const size_t hash = line.find('#'); hash != std::string::npos && line.rfind("type", 0) != 0) line.erase(hash);
    const std::string problem = parseLine(line, parsed);
    if (!problem.empty()) {
      error = "line " + std::to_string(number) + ": " + problem;
      return false;
    }
  }
  steps.insert(steps.end(), parsed.begin(), parsed.end());
  return true;
}

}  // namespace pc
