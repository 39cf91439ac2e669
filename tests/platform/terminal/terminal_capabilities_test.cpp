/*
 * Checks how a terminal's name, its terminfo entry and the environment become the capabilities
 * used for drawing. The padding, colour family and codeset rules are tested as functions of plain
 * strings, with no terminal involved. The other tests go through capsOf and rely on the terminfo
 * entries installed on the machine, so a missing entry can fail them.
 */
#include "platform/terminal/terminal_capabilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/terminal/installed_entry.h"

namespace pc {
namespace {

using test::capsOf;

// A mark is dropped only if it is well formed: a number, which may start with its decimal point,
// then optional * or / flags and the closing bracket. Anything else that starts with $< is
// ordinary text and must come through unchanged, as $<2a> does.
TEST(TerminalCapabilities, PaddingIsDroppedAndEverythingElseKept) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"\x1b[%i%p1%d;%p2%dH$<5>", "\x1b[%i%p1%d;%p2%dH"},
      {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},
      {"\x1b[K$<3>x", "\x1b[Kx"},
      {"a$<2*>b$<1.5/>c$<10*/>d$<.5>", "abcd"},
      {"\x1b[?5h$<100/>\x1b[?5l", "\x1b[?5h\x1b[?5l"},
      {"$5 costs $<x>, $<3 and $<", "$5 costs $<x>, $<3 and $<"},
      {"$<2a>", "$<2a>"},
  };
  for (const auto& c : cases) EXPECT_EQ(TerminalCapabilities::withoutPadding(c.text), c.expected) << c.text;
}

// Every string the encoder may send, as read from the terminfo entry.
std::vector<std::string> stringsOf(const TerminalCapabilities& caps) {
  // The last five are expanded with sample arguments, so the padding check covers finished
  // sequences as well as the raw strings. A string capability left out of this list goes
  // unchecked.
  return {
      caps.cursorAddress,  caps.columnAddress,    caps.cursorRight,      caps.cursorLeft,        caps.carriageReturn,
      caps.lineDown,       caps.setForeground,    caps.setBackground,    caps.resetAttributes,   caps.boldOn,
      caps.underlineOn,    caps.reverseOn,        caps.clearAll,         caps.clearToLineEnd,    caps.enterAltScreen,
      caps.leaveAltScreen, caps.hideCursor,       caps.showCursor,       caps.autoWrapOff,       caps.autoWrapOn,
      caps.ringBell,       caps.enterLineDrawing, caps.leaveLineDrawing, caps.enableLineDrawing, caps.scrollRegion,
      caps.scrollForward,  caps.scrollReverse,    caps.insertLine,       caps.deleteLine,        caps.moveTo(3, 4),
      caps.right(2),       caps.region(2, 9),     caps.forwardBy(3),     caps.reverseBy(3)};
}

TEST(TerminalCapabilities, TerminfoEntriesGiveTheirColoursLineDrawingAndNoPadding) {
  const struct {
    const char* term;
    int colours;
    const char* brightForeground;  // colour 9, bright red
    const char* brightBackground;  // colour 12, bright blue
  } cases[] = {
      {"vt100", 0, "", ""},
      {"vt220", 0, "", ""},
      {"linux", 8, "\x1b[31m", "\x1b[44m"},
      {"xterm", 16, "\x1b[91m", "\x1b[104m"},
      {"screen", 16, "\x1b[91m", "\x1b[104m"},
      {"rxvt", 16, "\x1b[91m", "\x1b[104m"},
      {"xterm-256color", 256, "\x1b[91m", "\x1b[104m"},
      {"tmux-256color", 256, "\x1b[91m", "\x1b[104m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    const TerminalCapabilities caps = capsOf(c.term);
    EXPECT_EQ(caps.colours, c.colours);
    // Entries without colours have no sequences to compare, but the line drawing and padding
    // checks below still apply to them.
    if (c.colours >= 8) {
      // On an 8-colour terminal the pen turns bright colours into their dark halves plus bold.
      const int bright = c.colours == 8 ? 1 : 9;
      EXPECT_EQ(caps.foreground(bright), c.brightForeground);
      // With 16 colours or more, background 12 is 100 + (12 - 8) = 104. With 8 colours its dark
      // half is 12 - 8 = 4, which gives 40 + 4 = 44.
      EXPECT_EQ(caps.background(c.colours == 8 ? 4 : 12), c.brightBackground);
    }
    EXPECT_FALSE(caps.lineDrawingMap.empty());
    EXPECT_FALSE(caps.enterLineDrawing.empty());
    EXPECT_FALSE(caps.leaveLineDrawing.empty());
    // A mark left in a string would reach the terminal as visible characters.
    for (const std::string& s : stringsOf(caps)) EXPECT_EQ(s.find("$<"), std::string::npos) << s;
  }
}

// The value itself does not matter: both 1 and yes bring the colours down to 0. The unknown
// terminal shows that the fallback capabilities obey the setting too.
TEST(TerminalCapabilities, NoColorLeavesNoColoursWhenSetAndNotEmpty) {
  EXPECT_EQ(capsOf("xterm-256color", "1").colours, 0);
  EXPECT_EQ(capsOf("xterm", "yes").colours, 0);
  EXPECT_EQ(capsOf("xterm-256color", "").colours, 256);
  EXPECT_EQ(capsOf("no-such-terminal", "1").colours, 0) << "also without a terminfo entry";
}

// A family name must be the whole name or end at a separator: xterm-color counts, xtermish does
// not. The front part decides, so screen.linux takes the bright colours although linux alone does
// not.
TEST(TerminalCapabilities, TerminalFamiliesThatTakeAixtermBrightColours) {
  const struct {
    const char* term;
    bool takes;
  } cases[] = {
      {"xterm", true},        {"xterm-color", true}, {"screen.linux", true}, {"tmux", true},
      {"rxvt-unicode", true}, {"vte", true},         {"konsole", true},      {"kitty", true},
      {"alacritty", true},    {"Eterm", true},       {"linux", false},       {"vt100", false},
      {"ansi", false},        {"xtermish", false},   {"cons25", false},      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TerminalCapabilities::takesAixtermColours(c.term), c.takes) << c.term;
}

TEST(TerminalCapabilities, TheLocaleCodesetFollowsLcAllThenLcCtypeThenLang) {
  const struct {
    // Listed from strongest to weakest. In the last case all three are set and LC_ALL gives
    // ISO-8859-15; a plain C there also overrides a UTF-8 LANG.
    const char *lcAll, *lcCtype, *lang;
    // The part after the dot, spelled as given (utf8 stays utf8) and without a modifier such as
    // @euro. A name with no codeset, even an unknown one, gives ANSI_X3.4-1968, which is ASCII.
    const char* codeset;
  } cases[] = {
      {"", "", "en_US.UTF-8", "UTF-8"},
      {"", "", "C.utf8", "utf8"},
      {"", "", "de_DE.ISO-8859-1", "ISO-8859-1"},
      {"", "", "fr_FR.ISO-8859-15@euro", "ISO-8859-15"},
      {"", "", "C", "ANSI_X3.4-1968"},
      {"", "", "POSIX", "ANSI_X3.4-1968"},
      {"", "", "", "ANSI_X3.4-1968"},
      {"", "", "xx_NOWHERE", "ANSI_X3.4-1968"},
      {"C", "", "en_US.UTF-8", "ANSI_X3.4-1968"},
      {"", "en_GB.ISO-8859-1", "en_US.UTF-8", "ISO-8859-1"},
      {"de_DE.ISO-8859-15", "en_GB.ISO-8859-1", "en_US.UTF-8", "ISO-8859-15"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TerminalCapabilities::localeCodeset(c.lcAll, c.lcCtype, c.lang), c.codeset)
        << "LC_ALL=" << c.lcAll << " LC_CTYPE=" << c.lcCtype << " LANG=" << c.lang;
}

}  // namespace
}  // namespace pc
