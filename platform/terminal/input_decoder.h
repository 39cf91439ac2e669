#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/input_event.h"
#include "platform/terminal/key_strings.h"

namespace pc {

// Turns terminal input bytes into BIOS key codes and pointer reports. It keeps no
// clock: feed() is told when bytes arrived, expire() when the input was seen quiet,
// so the time-out that tells a lone Esc from the start of a sequence is an input.
// Unknown or malformed sequences are dropped whole, and so are the terminal's replies
// to queries (device attributes, mode reports, window sizes, graphics answers in an
// application program command); its memory is fixed whatever arrives. The terminal's
// own key strings, where given, decode as its entry says (KeyStrings tells which win).
class InputDecoder {
 public:
  // Terminals send a key's sequence in one write, so a short wait tells a lone Esc;
  // long enough for a sequence split by a slow link, short enough not to be felt.
  static constexpr int kEscapeTimeoutMs = 12;

  // Pointer reports are clamped to a screen of this many cells.
  explicit InputDecoder(int columns = 80, int rows = 25, KeyStrings keyStrings = {});

  // True while the bytes so far are an unfinished sequence (a lone Esc among them).
  bool pending() const { return state_ != State::Ground; }
  // When a pending sequence times out, in the caller's milliseconds.
  int64_t deadline() const { return deadline_; }
  // A character came that Alt with a letter or digit gives where the terminal sends Alt
  // as the eighth bit (U+00F8 for Alt-X): a stock xterm's way under tmux or screen.
  bool eightBitMetaSeen() const { return eightBitMetaSeen_; }

  // Decodes bytes that arrived at nowMs; what they complete is appended to events.
  void feed(std::string_view bytes, int64_t nowMs, std::vector<InputEvent>& events);
  // No byte came up to nowMs: a pending sequence whose time is up is resolved
  // (a lone Esc is the Esc key, ESC O is Alt+O, anything else unfinished is dropped).
  void expire(int64_t nowMs, std::vector<InputEvent>& events);
  // End of input: whatever is pending is resolved now.
  void flush(std::vector<InputEvent>& events);

 private:
  // KeyString: the built-in rules ended a sequence they do not know, and its bytes begin
  // one of the terminal's own key strings.
  enum class State : uint8_t { Ground, Escape, Csi, Ss3, LinuxFunction, X10Mouse, Utf8, ApplicationString, KeyString };
  static constexpr int kMaxParameters = 4;
  static constexpr int kMaxSequenceLength = 64;

  void step(uint8_t byte, std::vector<InputEvent>& events);
  void ground(uint8_t byte, std::vector<InputEvent>& events);
  void escape(uint8_t byte, std::vector<InputEvent>& events);
  void controlSequence(uint8_t byte, std::vector<InputEvent>& events);
  void singleShift(uint8_t byte, std::vector<InputEvent>& events);
  void linuxFunction(uint8_t byte, std::vector<InputEvent>& events);
  void x10Mouse(uint8_t byte, std::vector<InputEvent>& events);
  void utf8(uint8_t byte, std::vector<InputEvent>& events);
  void applicationString(uint8_t byte, std::vector<InputEvent>& events);
  void keyString(uint8_t byte, std::vector<InputEvent>& events);
  // Abandons the sequence under way and decodes byte afresh.
  void abandon(uint8_t byte, std::vector<InputEvent>& events);
  void resolvePending(std::vector<InputEvent>& events);
  // The bytes of the sequence under way, from its Esc, as far as a key string can be.
  void record(uint8_t byte);
  void restartRecord(uint8_t byte);
  KeyStrings::Match matchRecorded() const;
  // A sequence ended: builtIn is what the built-in rules make of it (0: nothing).
  void endSequence(uint16_t builtIn, std::vector<InputEvent>& events);

  void beginSequence(State state);
  bool collectParameter(uint8_t byte);
  int parameter(int index, int fallback) const;
  uint8_t modifiers() const;
  void finishControlSequence(uint8_t final, std::vector<InputEvent>& events);
  uint16_t keyOfControlSequence(uint8_t final) const;
  uint16_t tildeKey(int number, uint8_t modifiers) const;
  void sgrMouse(bool released, std::vector<InputEvent>& events);
  void pointer(int buttonBits, int column, int row, bool released, std::vector<InputEvent>& events);
  void emitKey(uint16_t code, std::vector<InputEvent>& events) const;

  int columns_;
  int rows_;
  KeyStrings keyStrings_;
  State state_ = State::Ground;
  int64_t deadline_ = 0;
  // The control sequence under way: numeric parameters (missing ones are -1), its
  // private marker ('<', '?', ...) and whether it is too odd to mean anything.
  std::array<int, kMaxParameters> parameters_{};
  int parameterCount_ = 0;
  uint8_t privateMarker_ = 0;
  bool malformed_ = false;
  int length_ = 0;
  std::array<uint8_t, 3> x10Bytes_{};
  int x10Count_ = 0;
  char32_t codePoint_ = 0;
  int utf8Remaining_ = 0;
  int utf8Length_ = 0;
  bool stringEscape_ = false;  // an Esc inside an application string: ST may follow
  bool eightBitMetaSeen_ = false;
  uint8_t buttonsDown_ = 0;  // from press and release reports, for X10 releases
  std::array<char, KeyStrings::kMaxLength> recorded_{};
  size_t recordedLength_ = 0;  // beyond kMaxLength: too long for any key string
  uint16_t keyStringKey_ = 0;  // KeyString: what the bytes so far are, should no longer string come
};

}  // namespace pc
