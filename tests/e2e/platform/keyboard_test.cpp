/*
 * Checks that keys typed into a terminal reach the program as the right BIOS codes, by running
 * keyecho and reading the codes it prints. KeyboardUnder lets the emulated terminal encode the
 * keys and compares with a fixed table, one key at a time and then in a burst. KeyStringsOf
 * instead sends the raw key strings of a terminfo entry and takes the expected code from an
 * InputDecoder built with the same entry. In the loops a running count is kept in step with the
 * program's own key number, so that a code is read only after its key has arrived.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>

#include "platform/terminal/input_decoder.h"
#include "tests/support/terminal/installed_entry.h"
#include "tests/support/terminal/keyecho_screen.h"

// Keys as a real terminal encodes them, read back as the BIOS codes the program gets,
// under the terminal types whose key strings differ.
namespace {

using test::VtermTerminal;

// The code is four hex digits as keyecho prints them, the scan code first and the character
// second: "1E61" is scan code 1E with 61, the letter a. Keys without a character end in 00, as Up
// does with "4800".
struct KeyCase {
  const char* name;
  std::function<void(VtermTerminal&)> press;
  const char* code;
};

// The lambdas capture by copy because they are stored in tables and run long after this call has
// returned.
std::function<void(VtermTerminal&)> key(VTermKey k, VTermModifier mod = VTERM_MOD_NONE) {
  return [=](VtermTerminal& t) { t.pressKey(k, mod); };
}
std::function<void(VtermTerminal&)> fn(int n) {
  return [=](VtermTerminal& t) { t.pressFunctionKey(n); };
}
std::function<void(VtermTerminal&)> chr(char32_t c, VTermModifier mod = VTERM_MOD_NONE) {
  return [=](VtermTerminal& t) { t.typeChar(c, mod); };
}

// The keys are pressed in this order within one program run. Shifted arrows carry the keypad digit
// as their character (Shift+Up is 48 with 38, the digit 8), and the accented letter has scan code
// 00 with its code page 437 value, 82.
const KeyCase kKeys[] = {
    {"Up", key(VTERM_KEY_UP), "4800"},
    {"Down", key(VTERM_KEY_DOWN), "5000"},
    {"Left", key(VTERM_KEY_LEFT), "4B00"},
    {"Right", key(VTERM_KEY_RIGHT), "4D00"},
    {"Shift+Up", key(VTERM_KEY_UP, VTERM_MOD_SHIFT), "4838"},
    {"Shift+Down", key(VTERM_KEY_DOWN, VTERM_MOD_SHIFT), "5032"},
    {"Shift+Left", key(VTERM_KEY_LEFT, VTERM_MOD_SHIFT), "4B34"},
    {"Shift+Right", key(VTERM_KEY_RIGHT, VTERM_MOD_SHIFT), "4D36"},
    {"Ctrl+Left", key(VTERM_KEY_LEFT, VTERM_MOD_CTRL), "7300"},
    {"Home", key(VTERM_KEY_HOME), "4700"},
    {"End", key(VTERM_KEY_END), "4F00"},
    {"PgUp", key(VTERM_KEY_PAGEUP), "4900"},
    {"PgDn", key(VTERM_KEY_PAGEDOWN), "5100"},
    {"Ins", key(VTERM_KEY_INS), "5200"},
    {"Del", key(VTERM_KEY_DEL), "5300"},
    {"F1", fn(1), "3B00"},
    {"F2", fn(2), "3C00"},
    {"F3", fn(3), "3D00"},
    {"F4", fn(4), "3E00"},
    {"F5", fn(5), "3F00"},
    {"F6", fn(6), "4000"},
    {"F7", fn(7), "4100"},
    {"F8", fn(8), "4200"},
    {"F9", fn(9), "4300"},
    {"F10", fn(10), "4400"},
    {"F11", fn(11), "8500"},
    {"F12", fn(12), "8600"},
    {"Alt+X", chr('x', VTERM_MOD_ALT), "2D00"},
    {"Alt+S", chr('s', VTERM_MOD_ALT), "1F00"},
    {"Esc", key(VTERM_KEY_ESCAPE), "011B"},
    {"Tab", key(VTERM_KEY_TAB), "0F09"},
    {"Shift+Tab", key(VTERM_KEY_TAB, VTERM_MOD_SHIFT), "0F00"},
    {"Enter", key(VTERM_KEY_ENTER), "1C0D"},
    {"Backspace", key(VTERM_KEY_BACKSPACE), "0E08"},
    {"a", chr('a'), "1E61"},
    {"A", chr('A'), "1E41"},
    {"1", chr('1'), "0231"},
    {"Space", chr(' '), "3920"},
    {"Ctrl+A", chr('a', VTERM_MOD_CTRL), "1E01"},
    {"Esc again", key(VTERM_KEY_ESCAPE), "011B"},
    {"e acute, a code page 437 character", chr(U'\u00E9'), "0082"},
};

// The code on the key line "keys #N CODE NAME".
std::string codeOf(const std::string& line) {
  // The words are split at blanks: "keys #3 4B00 Left" gives "4B00". A line with fewer than three
  // words gives "", which matches no expected code.
  std::istringstream in(line);
  std::string word, number, code;
  in >> word >> number >> code;
  return code;
}

// The parameter is the terminal type the program is started under.
class KeyboardUnder : public testing::TestWithParam<const char*> {
 protected:
  VtermTerminal::Options options() const {
    VtermTerminal::Options o;
    o.term = GetParam();
    return o;
  }
};

TEST_P(KeyboardUnder, EveryKeyGivesItsBiosCode) {
  VtermTerminal term;
  ASSERT_TRUE(test::startKeyecho(term, {}, options())) << term.describe();
  unsigned count = 0;
  for (const KeyCase& c : kKeys) {
    SCOPED_TRACE(c.name);
    c.press(term);
    // Waiting after each key also keeps a lone Esc apart from the next key: Esc directly followed
    // by a character is how terminals send Alt with that character.
    ASSERT_TRUE(test::waitForKeyCount(term, ++count)) << term.describe();
    EXPECT_EQ(codeOf(test::keyLine(term)), c.code) << test::keyLine(term);
  }
}

TEST_P(KeyboardUnder, KeysTypedInABurstArriveInOrder) {
  VtermTerminal term;
  ASSERT_TRUE(test::startKeyecho(term, {}, options())) << term.describe();
  struct Burst {
    std::function<void(VtermTerminal&)> press;
    const char* code;
  };
  // There is no lone Esc in the burst, since its byte would run into the next key's bytes and
  // could be read as the start of an Alt or function key.
  const Burst burst[] = {{key(VTERM_KEY_UP, VTERM_MOD_SHIFT), "4838"},
                         {chr('q'), "1071"},
                         {fn(10), "4400"},
                         {chr('x', VTERM_MOD_ALT), "2D00"},
                         {key(VTERM_KEY_HOME), "4700"},
                         {key(VTERM_KEY_TAB, VTERM_MOD_SHIFT), "0F00"},
                         {chr('z'), "2C7A"},
                         {key(VTERM_KEY_ENTER), "1C0D"}};
  // Nothing is awaited between the presses, so the bytes of several keys can be waiting when the
  // program reads.
  for (const Burst& b : burst) b.press(term);
  const unsigned count = std::size(burst);
  ASSERT_TRUE(test::waitForKeyCount(term, count)) << term.describe();
  for (unsigned i = 0; i < count; ++i) {
    // The key list starts on row 8 with the oldest key: i = 0 is entry 1 with "4838" on row 8, and
    // the eighth, Enter, is on row 15.
    const std::string line = term.rowText(8 + static_cast<int>(i), 0, 8);
    // Only the length of the expected entry is compared, so what follows it on the row doesn't
    // matter.
    EXPECT_EQ(line.substr(0, test::keyEntry(i + 1, burst[i].code).size()), test::keyEntry(i + 1, burst[i].code))
        << term.describe();
  }
  EXPECT_TRUE(term.waitSettled());
  // The key line shows the latest key, so a stray key with another code after Enter would replace
  // "1C0D".
  EXPECT_EQ(codeOf(test::keyLine(term)), "1C0D") << "no key beyond the burst\n" << term.describe();
}

// The program reads the key strings of its terminal's entry: each one gives the key the
// decoder makes of it with that entry (what the key is, the decoder's tests check).
class KeyStringsOf : public testing::TestWithParam<const char*> {};

TEST_P(KeyStringsOf, EveryKeyStringOfTheEntryGivesItsKey) {
  const pc::TerminalCapabilities caps = test::capsOf(GetParam());
  // An empty list would skip the loop below and let the test pass without trying a key.
  ASSERT_FALSE(caps.keyStrings.empty()) << "no terminfo entry (ncurses-term has it)";
  VtermTerminal::Options options;
  options.term = GetParam();
  VtermTerminal term;
  ASSERT_TRUE(test::startKeyecho(term, {}, options)) << term.describe();
  unsigned count = 0;
  for (const auto& [capability, bytes] : caps.keyStrings) {
    // A new decoder for each string keeps leftover state from one string out of the next.
    pc::InputDecoder decoder(80, 25, pc::KeyStrings(caps.keyStrings));
    std::vector<pc::InputEvent> events;
    decoder.feed(bytes, 0, events);
    // Exactly one event is required, since events[0] supplies the expected code and the count goes
    // up by one per string.
    ASSERT_EQ(events.size(), 1u) << capability;
    char code[8];
    // The codes are compared as text, so the zero padding and capitals must match the program's:
    // 0x11B becomes "011B".
    std::snprintf(code, sizeof code, "%04X", events[0].key);
    // The entry's own bytes are sent, not the emulator's encoding of the key, which may differ
    // from the entry's.
    term.sendRaw(bytes);
    ASSERT_TRUE(test::waitForKeyCount(term, ++count)) << capability << "\n" << term.describe();
    EXPECT_EQ(codeOf(test::keyLine(term)), code) << capability;
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, KeyStringsOf,
                         testing::Values("xterm", "xterm-256color", "rxvt-unicode", "Eterm", "screen", "tmux", "linux",
                                         "vt100", "vt220", "st", "kitty", "alacritty", "konsole", "vte", "gnome",
                                         "putty", "mlterm", "mintty", "iterm2", "ms-terminal"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           // googletest allows no hyphen in a test name, so "xterm-256color"
                           // becomes "xterm_256color".
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

INSTANTIATE_TEST_SUITE_P(Terminals, KeyboardUnder, testing::Values("xterm-256color", "tmux-256color"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // Four characters give "xter" and "tmux", cutting off the hyphen; a
                           // terminal added here must differ from the others within its first
                           // four.
                           return std::string(info.param).substr(0, 4);
                         });

}  // namespace
