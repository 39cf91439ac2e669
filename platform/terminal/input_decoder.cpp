#include "platform/terminal/input_decoder.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "platform/mouse_driver_state.h"

namespace pc {
namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr int kMaxParameterValue = 9999;
constexpr int kMaxStringLength = 4096;
constexpr uint16_t kCtrlAt = 0x0300;
constexpr uint16_t kAltBackspace = 0x0E00;
constexpr uint16_t kAltEnter = 0x1C00;

// Mouse reports number the buttons left, middle, right (3: none, or X10's release);
// the driver numbers them left, right, middle.
constexpr int kNoButton = 3;
constexpr int kDriverButton[4] = {MouseDriverState::Left, MouseDriverState::Middle, MouseDriverState::Right, kNoButton};

// xterm's modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4, Meta 8).
uint8_t xtermModifiers(int value) {
  if (value < 2) return keys::None;
  const int bits = value - 1;
  uint8_t modifiers = keys::None;
  if (bits & 1) modifiers |= keys::Shift;
  if (bits & (2 | 8)) modifiers |= keys::Alt;
  if (bits & 4) modifiers |= keys::Ctrl;
  return modifiers;
}

uint16_t cursorKeyOfLetter(uint8_t letter) {
  switch (letter) {
    case 'A':
    case 'a': return keys::Up;
    case 'B':
    case 'b': return keys::Down;
    case 'C':
    case 'c': return keys::Right;
    case 'D':
    case 'd': return keys::Left;
    case 'H': return keys::Home;
    case 'F': return keys::End;
    default: return 0;
  }
}

int functionNumberOfLetter(uint8_t letter) { return letter >= 'P' && letter <= 'S' ? letter - 'P' + 1 : 0; }

// The numeric keypad in application mode (ESC O p .. ESC O y and friends): the codes
// the PC keypad gives with Num Lock on.
uint16_t applicationKeypadKey(uint8_t letter) {
  switch (letter) {
    case 'p': return 0x5230;
    case 'q': return 0x4F31;
    case 'r': return 0x5032;
    case 's': return 0x5133;
    case 't': return 0x4B34;
    case 'u': return 0x4C35;
    case 'v': return 0x4D36;
    case 'w': return 0x4737;
    case 'x': return 0x4838;
    case 'y': return 0x4939;
    case 'n': return 0x532E;
    case 'j': return 0x372A;
    case 'k': return 0x4E2B;
    case 'm': return 0x4A2D;
    case 'o': return 0x352F;
    case 'l': return keys::forChar(',');
    case 'X': return keys::forChar('=');
    case 'M': return keys::Enter;
    default: return 0;
  }
}

uint16_t groundControlKey(uint8_t byte) {
  switch (byte) {
    case 0x00: return kCtrlAt;
    case '\r':
    case '\n': return keys::Enter;
    default: return keys::forChar(byte);
  }
}

// Terminals of the VT220 layout (rxvt, the Linux console, PuTTY) send F13 to F20,
// CSI 25 ~ to CSI 34 ~, for Shift+F3 to Shift+F10.
uint16_t vt220ShiftedFunction(int number, uint8_t modifiers) {
  static constexpr int kNumbers[] = {25, 26, 28, 29, 31, 32, 33, 34};
  const auto found = std::find(std::begin(kNumbers), std::end(kNumbers), number);
  if (found == std::end(kNumbers)) return 0;
  return keys::function(static_cast<int>(found - std::begin(kNumbers)) + 3, modifiers | keys::Shift);
}

bool isFinalByte(uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

}  // namespace

InputDecoder::InputDecoder(int columns, int rows, KeyStrings keyStrings)
    : columns_(std::max(columns, 1)), rows_(std::max(rows, 1)), keyStrings_(std::move(keyStrings)) {}

void InputDecoder::feed(std::string_view bytes, int64_t nowMs, std::vector<InputEvent>& events) {
  for (char c : bytes) step(static_cast<uint8_t>(c), events);
  if (pending()) deadline_ = nowMs + kEscapeTimeoutMs;
}

void InputDecoder::expire(int64_t nowMs, std::vector<InputEvent>& events) {
  if (pending() && nowMs >= deadline_) resolvePending(events);
}

void InputDecoder::flush(std::vector<InputEvent>& events) {
  if (pending()) resolvePending(events);
}

void InputDecoder::resolvePending(std::vector<InputEvent>& events) {
  if (state_ == State::Escape) emitKey(keys::Esc, events);
  if (state_ == State::Ss3) emitKey(keys::withAlt('O'), events);
  if (state_ == State::KeyString) emitKey(keyStringKey_, events);
  state_ = State::Ground;
}

void InputDecoder::record(uint8_t byte) {
  if (recordedLength_ < recorded_.size()) recorded_[recordedLength_] = static_cast<char>(byte);
  if (recordedLength_ <= recorded_.size()) ++recordedLength_;
}

void InputDecoder::restartRecord(uint8_t byte) {
  recordedLength_ = 0;
  record(byte);
}

KeyStrings::Match InputDecoder::matchRecorded() const {
  if (keyStrings_.empty() || recordedLength_ > recorded_.size()) return {};
  return keyStrings_.match({recorded_.data(), recordedLength_});
}

// What the sequence is, and when its bytes begin a longer key string, what it is unless
// that string comes: the entry's key where that wins, else the built-in rules' key.
void InputDecoder::endSequence(uint16_t builtIn, std::vector<InputEvent>& events) {
  const KeyStrings::Match match = matchRecorded();
  const uint16_t code = match.key != 0 && (match.named || builtIn == 0) ? match.key : builtIn;
  if (!match.longer) return emitKey(code, events);
  state_ = State::KeyString;
  keyStringKey_ = code;
}

void InputDecoder::step(uint8_t byte, std::vector<InputEvent>& events) {
  if (state_ == State::Ground) recordedLength_ = 0;
  record(byte);
  switch (state_) {
    case State::Ground: ground(byte, events); break;
    case State::Escape: escape(byte, events); break;
    case State::Csi: controlSequence(byte, events); break;
    case State::Ss3: singleShift(byte, events); break;
    case State::LinuxFunction: linuxFunction(byte, events); break;
    case State::X10Mouse: x10Mouse(byte, events); break;
    case State::Utf8: utf8(byte, events); break;
    case State::ApplicationString: applicationString(byte, events); break;
    case State::KeyString: keyString(byte, events); break;
  }
}

void InputDecoder::abandon(uint8_t byte, std::vector<InputEvent>& events) {
  state_ = State::Ground;
  restartRecord(byte);
  ground(byte, events);
}

void InputDecoder::emitKey(uint16_t code, std::vector<InputEvent>& events) const {
  if (code != 0) events.push_back(InputEvent::ofKey(code));
}

void InputDecoder::ground(uint8_t byte, std::vector<InputEvent>& events) {
  if (byte == kEsc) {
    state_ = State::Escape;
    return;
  }
  if (byte < 0x80) {
    emitKey(groundControlKey(byte), events);
    return;
  }
  if (byte >= 0xC2 && byte <= 0xDF) {
    utf8Length_ = 2;
    codePoint_ = byte & 0x1F;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    utf8Length_ = 3;
    codePoint_ = byte & 0x0F;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    utf8Length_ = 4;
    codePoint_ = byte & 0x07;
  } else {
    return;  // a stray continuation or an impossible lead byte
  }
  utf8Remaining_ = utf8Length_ - 1;
  state_ = State::Utf8;
}

void InputDecoder::utf8(uint8_t byte, std::vector<InputEvent>& events) {
  if ((byte & 0xC0) != 0x80) {
    abandon(byte, events);
    return;
  }
  codePoint_ = codePoint_ << 6 | (byte & 0x3F);
  if (--utf8Remaining_ > 0) return;
  state_ = State::Ground;
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool surrogate = codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF;
  if (codePoint_ < kSmallest[utf8Length_] || codePoint_ > 0x10FFFF || surrogate) return;
  if (codePoint_ >= 0x80 && codePoint_ <= 0xFF && std::isalnum(static_cast<int>(codePoint_ - 0x80)))
    eightBitMetaSeen_ = true;
  const int code = cp437::fromUnicode(codePoint_);
  if (code > 0) emitKey(static_cast<uint16_t>(code), events);
}

void InputDecoder::escape(uint8_t byte, std::vector<InputEvent>& events) {
  if (byte == '[') return beginSequence(State::Csi);
  if (byte == 'O') return beginSequence(State::Ss3);
  if (byte == '_') {
    beginSequence(State::ApplicationString);
    stringEscape_ = false;
    return;
  }
  if (byte == kEsc) {
    emitKey(keys::Esc, events);  // the first of two Escs; the second may start a sequence
    restartRecord(byte);
    return;
  }
  state_ = State::Ground;
  if (byte >= 0x80) {
    ground(byte, events);  // Alt with a character beyond ASCII: the character alone
    return;
  }
  uint16_t code = 0;
  if (byte == 0x7F || byte == 0x08) {
    code = kAltBackspace;
  } else if (byte == '\r') {
    code = kAltEnter;
  } else if (byte >= 0x20) {
    code = keys::withAlt(byte);
  }
  endSequence(code, events);
}

void InputDecoder::beginSequence(State state) {
  state_ = state;
  parameters_.fill(-1);
  parameterCount_ = 0;
  privateMarker_ = 0;
  malformed_ = false;
  length_ = 0;
}

// Digits and separators of a parameter list; false for any other byte.
bool InputDecoder::collectParameter(uint8_t byte) {
  if (byte >= '0' && byte <= '9') {
    if (parameterCount_ == 0) parameterCount_ = 1;
    int& value = parameters_[parameterCount_ - 1];
    value = std::min((value < 0 ? 0 : value) * 10 + (byte - '0'), kMaxParameterValue);
    return true;
  }
  if (byte == ';' || byte == ':') {
    if (parameterCount_ == 0) parameterCount_ = 1;
    if (parameterCount_ == kMaxParameters) {
      malformed_ = true;
    } else {
      ++parameterCount_;
    }
    return true;
  }
  return false;
}

int InputDecoder::parameter(int index, int fallback) const {
  return index < parameterCount_ && parameters_[index] >= 0 ? parameters_[index] : fallback;
}

uint8_t InputDecoder::modifiers() const { return xtermModifiers(parameter(1, 1)); }

void InputDecoder::controlSequence(uint8_t byte, std::vector<InputEvent>& events) {
  if (byte < 0x20 || byte > 0x7E) {
    abandon(byte, events);
    return;
  }
  const bool first = length_ == 0;
  if (++length_ > kMaxSequenceLength) malformed_ = true;
  if (first && byte == '[') return beginSequence(State::LinuxFunction);
  if (first && byte == 'M') {
    if (matchRecorded().key != 0) {  // a terminal whose key string this is (F1 of cons25)
      state_ = State::Ground;
      return endSequence(0, events);
    }
    state_ = State::X10Mouse;
    x10Count_ = 0;
    return;
  }
  if (collectParameter(byte)) return;
  if (byte >= 0x3C && byte <= 0x3F) {
    if (first) {
      privateMarker_ = byte;
    } else {
      malformed_ = true;
    }
    return;
  }
  // rxvt ends Shift+Ins and friends with '$', which is otherwise an intermediate byte;
  // after '?' it is one, as in a mode report (CSI ? 1016 ; 2 $ y).
  if ((byte == '$' && privateMarker_ != '?') || isFinalByte(byte)) {
    state_ = State::Ground;
    if (!malformed_) finishControlSequence(byte, events);
    return;
  }
  malformed_ = true;  // intermediate bytes: no key we know has them
}

void InputDecoder::finishControlSequence(uint8_t final, std::vector<InputEvent>& events) {
  if (privateMarker_ == '<' && (final == 'M' || final == 'm')) return sgrMouse(final == 'm', events);
  // With a private marker it is a reply to a query, unless the terminal's own key string.
  endSequence(privateMarker_ == 0 ? keyOfControlSequence(final) : 0, events);
}

uint16_t InputDecoder::keyOfControlSequence(uint8_t final) const {
  switch (final) {
    case 'Z': return parameterCount_ == 0 ? keys::ShiftTab : 0;
    case 'a':
    case 'b':
    case 'c':
    case 'd':  // rxvt's Shift+arrows
      return parameterCount_ == 0 ? keys::cursor(cursorKeyOfLetter(final), keys::Shift) : 0;
    case '~': return tildeKey(parameter(0, -1), modifiers());
    case '$': return tildeKey(parameter(0, -1), keys::Shift);
    case '^': return tildeKey(parameter(0, -1), keys::Ctrl);
    case '@': return tildeKey(parameter(0, -1), keys::Ctrl | keys::Shift);
    default: break;
  }
  // CSI A .. CSI S take at most "1;modifier" as parameters.
  if (parameterCount_ > 2 || parameter(0, 1) != 1) return 0;
  if (const uint16_t which = final >= 'A' && final <= 'Z' ? cursorKeyOfLetter(final) : 0)
    return keys::cursor(which, modifiers());
  if (const int n = functionNumberOfLetter(final)) return keys::function(n, modifiers());
  return 0;
}

uint16_t InputDecoder::tildeKey(int number, uint8_t modifiers) const {
  if (parameterCount_ > 2) return 0;
  switch (number) {
    case 1:
    case 7: return keys::cursor(keys::Home, modifiers);
    case 2: return keys::cursor(keys::Insert, modifiers);
    case 3: return keys::cursor(keys::Delete, modifiers);
    case 4:
    case 8: return keys::cursor(keys::End, modifiers);
    case 5: return keys::cursor(keys::PageUp, modifiers);
    case 6: return keys::cursor(keys::PageDown, modifiers);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return keys::function(number - 10, modifiers);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return keys::function(number - 11, modifiers);
    case 23:
    case 24: return keys::function(number - 12, modifiers);
    default: return vt220ShiftedFunction(number, modifiers);
  }
}

// ESC _ ... ST (or BEL): a terminal's answer (kitty graphics), never typed; dropped whole,
// also when cut off. An Esc not followed by a backslash starts a sequence afresh.
void InputDecoder::applicationString(uint8_t byte, std::vector<InputEvent>& events) {
  const bool afterEsc = stringEscape_;
  stringEscape_ = byte == kEsc;
  if (afterEsc) {
    state_ = State::Ground;
    if (byte == '\\') return;
    restartRecord(kEsc);
    record(byte);
    escape(byte, events);
    return;
  }
  if (byte == 0x07 || (!stringEscape_ && ++length_ > kMaxStringLength)) state_ = State::Ground;
}

// SS3 takes exactly one character: ESC O 9 is complete, and unknown.
void InputDecoder::singleShift(uint8_t byte, std::vector<InputEvent>& events) {
  if (byte < 0x20 || byte > 0x7E) {
    abandon(byte, events);
    return;
  }
  state_ = State::Ground;
  uint16_t code = applicationKeypadKey(byte);
  if (const uint16_t which = cursorKeyOfLetter(byte)) {
    // rxvt sends Ctrl+arrows as ESC O a .. ESC O d.
    const bool rxvtCtrl = byte >= 'a' && byte <= 'd';
    code = keys::cursor(which, rxvtCtrl ? keys::Ctrl : keys::None);
  } else if (const int n = functionNumberOfLetter(byte)) {
    code = keys::function(n);
  }
  endSequence(code, events);
}

// Bytes that go on beginning one of the terminal's key strings wait for its end; at one
// that does not, what came before stands as it was, and the byte starts afresh.
void InputDecoder::keyString(uint8_t byte, std::vector<InputEvent>& events) {
  const KeyStrings::Match match = matchRecorded();
  if (match.longer) {
    if (match.key != 0) keyStringKey_ = match.key;
    return;
  }
  if (match.key != 0) {
    state_ = State::Ground;
    emitKey(match.key, events);
    return;
  }
  emitKey(keyStringKey_, events);
  abandon(byte, events);
}

void InputDecoder::linuxFunction(uint8_t byte, std::vector<InputEvent>& events) {
  if (byte < 0x20 || byte > 0x7E) {
    abandon(byte, events);
    return;
  }
  state_ = State::Ground;
  endSequence(byte >= 'A' && byte <= 'E' ? keys::function(byte - 'A' + 1) : 0, events);
}

// ESC [ M then button, column and row, each a byte offset by 32.
void InputDecoder::x10Mouse(uint8_t byte, std::vector<InputEvent>& events) {
  if (byte < 0x20) {
    abandon(byte, events);
    return;
  }
  x10Bytes_[x10Count_++] = byte;
  if (x10Count_ < 3) return;
  state_ = State::Ground;
  const int bits = x10Bytes_[0] - 32;
  const bool released = (bits & 3) == 3 && !(bits & 32);
  pointer(bits, x10Bytes_[1] - 33, x10Bytes_[2] - 33, released, events);
}

// ESC [ < button ; column ; row M (press, motion) or m (release); column and row from 1.
void InputDecoder::sgrMouse(bool released, std::vector<InputEvent>& events) {
  if (parameterCount_ != 3 || parameter(0, -1) < 0 || parameter(1, -1) < 0 || parameter(2, -1) < 0) return;
  pointer(parameter(0, 0), parameter(1, 1) - 1, parameter(2, 1) - 1, released, events);
}

void InputDecoder::pointer(int buttonBits, int column, int row, bool released, std::vector<InputEvent>& events) {
  if (buttonBits & (64 | 128)) return;  // wheel and extra buttons
  PointerReport report;
  report.column = static_cast<int16_t>(std::clamp(column, 0, columns_ - 1));
  report.row = static_cast<int16_t>(std::clamp(row, 0, rows_ - 1));
  const int button = kDriverButton[buttonBits & 3];
  if (released) {
    report.action = PointerReport::Release;
    if (button != kNoButton) {
      report.button = static_cast<uint8_t>(button);
      events.push_back(InputEvent::ofPointer(report));
      buttonsDown_ &= static_cast<uint8_t>(~(1u << button));
      return;
    }
    // X10 reports do not say which button went up: every button held did.
    for (uint8_t b = 0; b < 3; ++b) {
      if (!(buttonsDown_ & (1u << b))) continue;
      report.button = b;
      events.push_back(InputEvent::ofPointer(report));
    }
    buttonsDown_ = 0;
    return;
  }
  if (buttonBits & 32) {
    report.action = PointerReport::Motion;
  } else if (button == kNoButton) {
    return;
  } else {
    report.action = PointerReport::Press;
    report.button = static_cast<uint8_t>(button);
    buttonsDown_ |= static_cast<uint8_t>(1u << button);
  }
  events.push_back(InputEvent::ofPointer(report));
}

}  // namespace pc
