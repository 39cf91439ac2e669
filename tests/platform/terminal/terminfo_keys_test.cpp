// Every key string of the terminals people use, as the installed terminfo database
// (ncurses-base and ncurses-term) has them, through the decoder as a program reads them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "platform/terminal/input_decoder.h"
#include "tests/support/terminal/installed_entry.h"
#include "tests/support/text/text_format.h"

namespace pc {
namespace {

// How a terminal numbers its function keys past F12. VT220: F13 to F20 are Shift+F3 to
// Shift+F10 (Shift+F1 and F2 give F11 and F12), then Shift+F11, Shift+F12, Ctrl+F1...
// Ctrl+F12 and Ctrl+Shift+F3, F4 (rxvt's numbering); xterm: F13 to F24 are Shift+F1 to
// F12, F25 to F36 Ctrl+F1 to F12.
enum class Layout { Xterm, Vt220 };

struct Terminal {
  const char* name;
  Layout layout;
};

constexpr Terminal kTerminals[] = {
    {"xterm", Layout::Xterm},        {"xterm-256color", Layout::Xterm},
    {"rxvt-unicode", Layout::Vt220}, {"Eterm", Layout::Vt220},
    {"screen", Layout::Xterm},       {"tmux", Layout::Xterm},
    {"linux", Layout::Vt220},        {"vt100", Layout::Xterm},
    {"vt220", Layout::Vt220},        {"st", Layout::Xterm},
    {"kitty", Layout::Xterm},        {"alacritty", Layout::Xterm},
    {"konsole", Layout::Xterm},      {"vte", Layout::Xterm},
    {"gnome", Layout::Xterm},        {"putty", Layout::Vt220},
    {"mlterm", Layout::Xterm},       {"mintty", Layout::Xterm},
    {"iterm2", Layout::Xterm},       {"ms-terminal", Layout::Xterm},
};

// The BIOS code of function key n (1 to 12) as Shift or Ctrl and the rest make it.
uint16_t shifted(int n) { return keys::function(n, keys::Shift); }
uint16_t withCtrl(int n) { return keys::function(n, keys::Ctrl); }

uint16_t functionKey(int number, Layout layout) {
  if (number <= 12) return keys::function(number);
  if (layout == Layout::Xterm) return number <= 24 ? shifted(number - 12) : withCtrl(number - 24);
  if (number <= 22) return shifted(number - 10);
  if (number <= 34) return withCtrl(number - 22);
  return withCtrl(number - 32);
}

// The key each capability names, whatever the terminal.
const std::map<std::string, uint16_t>& namedKeys() {
  static const std::map<std::string, uint16_t> table = {
      {"kcuu1", keys::Up},
      {"kcud1", keys::Down},
      {"kcuf1", keys::Right},
      {"kcub1", keys::Left},
      {"khome", keys::Home},
      {"kend", keys::End},
      {"kpp", keys::PageUp},
      {"knp", keys::PageDown},
      {"kich1", keys::Insert},
      {"kdch1", keys::Delete},
      {"kcbt", keys::ShiftTab},
      {"kUP", keys::ShiftUp},
      {"kDN", keys::ShiftDown},
      {"kRIT", keys::ShiftRight},
      {"kLFT", keys::ShiftLeft},
      {"kHOM", keys::ShiftHome},
      {"kEND", keys::ShiftEnd},
      {"kPRV", keys::ShiftPageUp},
      {"kNXT", keys::ShiftPageDown},
      {"kIC", 0x5230},
      {"kDC", 0x532E},
      {"kUP5", keys::CtrlUp},
      {"kDN5", keys::CtrlDown},
      {"kRIT5", keys::CtrlRight},
      {"kLFT5", keys::CtrlLeft},
      {"kHOM5", keys::CtrlHome},
      {"kEND5", keys::CtrlEnd},
      {"kPRV5", keys::CtrlPageUp},
      {"kNXT5", keys::CtrlPageDown},
      {"kIC5", keys::Insert},
      {"kDC5", keys::Delete},
  };
  return table;
}

uint16_t expectedKey(const std::string& capability, Layout layout) {
  if (capability.starts_with("kf")) return functionKey(std::stoi(capability.substr(2)), layout);
  const auto named = namedKeys().find(capability);
  return named == namedKeys().end() ? 0 : named->second;
}

std::vector<InputEvent> decode(const KeyStrings& keyStrings, const std::string& bytes, bool byteByByte) {
  InputDecoder decoder(80, 25, keyStrings);
  std::vector<InputEvent> events;
  if (byteByByte) {
    for (char b : bytes) decoder.feed(std::string(1, b), 0, events);
  } else {
    decoder.feed(bytes, 0, events);
  }
  decoder.expire(1000, events);
  return events;
}

TEST(TerminfoKeys, EveryKeyStringOfTheCommonEntriesDecodesAsTheKeyItNames) {
  for (const Terminal& terminal : kTerminals) {
    SCOPED_TRACE(terminal.name);
    const TerminalCapabilities caps = test::capsOf(terminal.name);
    ASSERT_FALSE(caps.keyStrings.empty()) << "no terminfo entry (ncurses-term has it)";
    const KeyStrings keyStrings(caps.keyStrings);
    for (const auto& [capability, bytes] : caps.keyStrings) {
      const uint16_t expected = expectedKey(capability, terminal.layout);
      ASSERT_NE(expected, 0) << "read a capability the test does not know: " << capability;
      for (const bool byteByByte : {false, true}) {
        const std::vector<InputEvent> events = decode(keyStrings, bytes, byteByByte);
        EXPECT_EQ(events, std::vector<InputEvent>{InputEvent::ofKey(expected)})
            << capability << "=" << test::visibleBytes(bytes) << (byteByByte ? " byte by byte" : "") << ": expected "
            << keys::name(expected) << ", got " << (events.empty() ? "nothing" : keys::name(events[0].key));
      }
    }
  }
}

}  // namespace
}  // namespace pc
