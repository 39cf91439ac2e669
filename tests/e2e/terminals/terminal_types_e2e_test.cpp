#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/terminal/vterm_terminal.h"

// The programs in the terminals users have: vt100-class entries with padding, the
// Linux console, screen, 8-colour xterm, the C locale, NO_COLOR, small windows.
// options' dialog is the witness: its frame at (23, 7), the boxes' frame on rows 10-14,
// the lit "OK" (bright white) at (34, 16), a shadow cell (dark grey on black) at (55, 12).
namespace {

using test::VtermTerminal;

struct TerminalType {
  const char* term;
  const char* lang;
  bool colours;
  bool brightAsBold;  // bright foregrounds shown as bold (8 colours or none)
};

void PrintTo(const TerminalType& type, std::ostream* out) { *out << type.term << " in " << type.lang; }

const TerminalType kTypes[] = {
    {"xterm-256color", "C.UTF-8", true, false},
    {"tmux-256color", "C.UTF-8", true, false},
    {"xterm", "C.UTF-8", true, false},
    {"xterm", "C", true, false},
    {"screen", "C", true, false},
    {"linux", "C", true, true},
    {"vt100", "C", false, true},
    {"vt220", "C", false, true},
    {"xterm", "de_DE.ISO-8859-1", true, false},
};

// In the C locale a terminal gets ASCII only, and options shows no glyph that Latin-1 has;
// libvterm shows the line-drawing set as these.
bool isAsciiOrLineDrawing(char32_t ch) {
  static constexpr std::u32string_view kLineDrawing =
      U"\u25C6\u2592\u00B0\u00B1\u2518\u2510\u250C\u2514\u253C\u2500\u251C\u2524\u2534\u252C\u2502\u2A7D\u2A7E"
      U"\u03C0\u2260\u00A3\u00B7";
  return (ch >= 0x20 && ch < 0x7F) || kLineDrawing.find(ch) != std::u32string_view::npos;
}

::testing::AssertionResult showsOnlyWhatTheLocaleHas(const VtermTerminal& term, bool utf8) {
  for (int row = 0; row < term.rows(); ++row) {
    for (int column = 0; column < term.columns(); ++column) {
      const char32_t ch = term.cell(column, row).ch;
      if (ch == U'\uFFFD' || (!utf8 && !isAsciiOrLineDrawing(ch)))
        return ::testing::AssertionFailure()
               << "U+" << std::hex << static_cast<uint32_t>(ch) << std::dec << " at (" << column << ", " << row << ")\n"
               << term.describe();
    }
  }
  if (term.contains("$<")) return ::testing::AssertionFailure() << "padding shown\n" << term.describe();
  return ::testing::AssertionSuccess();
}

class TerminalTypes : public testing::TestWithParam<TerminalType> {};

TEST_P(TerminalTypes, TheDialogShowsInTheTerminalsOwnCharactersAndColours) {
  const TerminalType& type = GetParam();
  const bool utf8 = std::string_view(type.lang).ends_with("UTF-8");
  VtermTerminal::Options options;
  options.term = type.term;
  options.env = {{"LANG", type.lang}};
  VtermTerminal term;
  ASSERT_TRUE(term.start(test::programPath("options"), {}, options)) << term.describe();
  ASSERT_TRUE(term.waitForText("Compiler Options")) << term.describe();
  ASSERT_TRUE(term.waitSettled());

  EXPECT_EQ(term.rowText(7, 23, 6), utf8 ? "┌┤◘├──" : "┌┤#├──") << term.describe();
  EXPECT_EQ(term.rowText(10, 28, 22), "┌────────────────────┐");
  EXPECT_EQ(term.rowText(11, 28, 22), "│ [ ] I/O Checking   │");
  EXPECT_EQ(term.rowText(14, 28, 22), "└────────────────────┘");
  EXPECT_EQ(term.cell(2, 0).ch, U'▒');
  EXPECT_TRUE(showsOnlyWhatTheLocaleHas(term, utf8));

  const test::TerminalCell lit = term.cell(34, 16);
  EXPECT_EQ(lit.pcForeground, 15) << term.describe();
  EXPECT_EQ(lit.bold, type.brightAsBold);
  const test::TerminalCell shadow = term.cell(55, 12);
  if (type.colours) EXPECT_EQ(shadow.pcForeground, 8) << "the shadow is dark grey";
  else EXPECT_EQ(shadow.ch, U' ') << "the shadow is invisible, as on the monochrome adapter";

  term.typeChar('x', VTERM_MOD_ALT);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_TRUE(term.penIsDefault());
  EXPECT_FALSE(term.altScreen());
  EXPECT_EQ(term.cell(2, 0).ch, U'▒') << "the last picture stays\n" << term.describe();
  EXPECT_TRUE(showsOnlyWhatTheLocaleHas(term, utf8));
  EXPECT_TRUE(term.outputEndsCleanly());
}

INSTANTIATE_TEST_SUITE_P(Everywhere, TerminalTypes, testing::ValuesIn(kTypes),
                         [](const testing::TestParamInfo<TerminalType>& info) {
                           std::string name;
                           for (const char* c : {info.param.term, info.param.lang})
                             for (; *c; ++c)
                               if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

TEST(NoColor, DrawsAsTheMonochromeAdapterShowsWithoutAnyColour) {
  VtermTerminal::Options options;
  options.env = {{"NO_COLOR", "1"}};
  VtermTerminal term;
  ASSERT_TRUE(term.start(test::programPath("options"), {}, options)) << term.describe();
  ASSERT_TRUE(term.waitForText("Compiler Options")) << term.describe();
  ASSERT_TRUE(term.waitSettled());
  for (int row = 0; row < term.rows(); ++row) {
    for (int column = 0; column < term.columns(); ++column) {
      const test::TerminalCell cell = term.cell(column, row);
      // The default pen, bold, or reverse video: no colour of the program's own.
      const bool plain = (cell.pcForeground == 7 || cell.pcForeground == 15) && cell.pcBackground == 0;
      const bool reverse = cell.reverse && cell.pcForeground == 0 && cell.pcBackground == 7;
      ASSERT_TRUE(plain || reverse) << "(" << column << ", " << row << ")\n" << term.describe();
    }
  }
  EXPECT_EQ(term.cell(34, 16).bold, true) << "the lit OK is bright";
  EXPECT_EQ(term.cell(55, 12).ch, U' ') << "the shadow is invisible, as on the monochrome adapter";
}

TEST(SmallTerminal, TheNoticeWrapsToTheWidth) {
  VtermTerminal::Options options;
  options.columns = 40;
  options.rows = 10;
  VtermTerminal term;
  ASSERT_TRUE(term.start(test::programPath("options"), {}, options)) << term.describe();
  ASSERT_TRUE(term.waitForText("80 x 25")) << term.describe();
  ASSERT_TRUE(term.waitSettled());
  EXPECT_EQ(term.screenText(8, 2), "Terminal too small: enlarge it to\n80 x 25") << term.describe();
}

// Text from untrusted input, escape sequences in it, comes back to the terminal as glyphs:
// a name typed at a console sample (standard input a file), and a file name the viewer
// cannot find (standard input not a terminal, so the console library writes the message).
TEST(ConsoleText, UntrustedTextReachesTheTerminalAsGlyphs) {
  const std::string input = std::string(testing::TempDir()) + "hostile-trip-" + std::to_string(getpid());
  std::ofstream(input) << "1\n\x1b[41;33mEVIL\x1b]2;pwned\x07 d 1 100 10\n";
  const struct {
    const char* what;
    std::vector<std::string> command;
    const char* shown;
    int bells;
  } cases[] = {
      {"trips",
       {"-c", "exec \"$0\" < \"$1\"", test::programPath("trips"), input},
       "The \u2190[41;33mEVIL\u2190]2;pwned trip is ok",
       1},
      {"browse",
       {"-c", "exec \"$0\" \"$1\" < /dev/null", test::programPath("browse"), "\x1b[41mEVIL\x1b]2;pwned\x07"},
       "Can't find the file \u2190[41mEVIL\u2190]2;pwned",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VtermTerminal term;
    ASSERT_TRUE(term.start("/bin/sh", c.command)) << term.describe();
    ASSERT_TRUE(term.waitExit()) << term.describe();
    std::string text = term.screenText();
    std::erase(text, '\n');  // full rows wrap the text
    EXPECT_NE(text.find(c.shown), std::string::npos) << term.describe();
    EXPECT_EQ(term.bellCount(), c.bells);
    EXPECT_TRUE(term.penIsDefault());
    for (int row = 0; row < term.rows(); ++row)
      for (int column = 0; column < term.columns(); ++column)
        ASSERT_EQ(term.attrAt(column, row), 0x07) << "(" << column << ", " << row << ")\n" << term.describe();
  }
  std::remove(input.c_str());
}

}  // namespace
