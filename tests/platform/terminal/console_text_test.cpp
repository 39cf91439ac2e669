/*
 * Renders text for a terminal in a given codeset and plays the bytes into a virtual terminal, so
 * that what is checked is mostly the resulting screen and not the exact bytes. One ConsoleText may
 * render several texts, and what an earlier one switched on in the terminal holds for the later
 * ones.
 */
#include "platform/terminal/console_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/terminal/line_drawing_caps.h"
#include "tests/support/terminal/vterm_screen.h"

namespace pc {
namespace {

TerminalCapabilities inCodeset(const char* codeset) { return test::capsWith(codeset, test::kVt100LineDrawing); }

// Names typed at a console sample come back to the terminal as glyphs: no escape
// sequence, no colour, no title; only CR, LF, BS, TAB and BEL act.
TEST(ConsoleText, ShowsEveryByteAsItsGlyphAndActsOnlyOnLineControls) {
  const std::string hostile = "The \x1b[41;33mEVIL\x1b]2;pwned\x07 trip\r\nab\bc\td\x9b";
  const struct {
    const char* codeset;
    const char* firstRow;
    const char* secondRow;
  } cases[] = {
      {"UTF-8", "The \u2190[41;33mEVIL\u2190]2;pwned trip", "ac      d\u00A2"},
      {"ANSI_X3.4-1968", "The <[41;33mEVIL<]2;pwned trip", "ac      dc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codeset);
    ConsoleText console(inCodeset(c.codeset));
    const std::string bytes = console.render(hostile);
    test::VtermScreen vterm(80, 5);
    vterm.write(bytes);
    EXPECT_EQ(vterm.trimmedRow(0), c.firstRow);
    // The backspace lets c overwrite b, and the tab then moves from column 2 to column 8, where d
    // lands.
    EXPECT_EQ(vterm.trimmedRow(1), c.secondRow);
    EXPECT_EQ(vterm.bellCount(), 1);
    // The first row's text fills exactly these 30 columns; -1 stands for the terminal's default
    // colour.
    for (int column = 0; column < 30; ++column) {
      EXPECT_EQ(vterm.cell(column, 0).foreground, -1) << column;
      EXPECT_EQ(vterm.cell(column, 0).background, -1) << column;
    }
    EXPECT_EQ(bytes.find('\x1b'), std::string::npos);
  }
}

TEST(ConsoleText, LineDrawingIsEnabledOnceAndLeftAtTheEndOfEachText) {
  ConsoleText console(inCodeset("ANSI_X3.4-1968"));
  test::VtermScreen vterm(80, 5);
  const std::string first = console.render("\xda\xc4\xbf ok");
  const std::string second = console.render("\xc0\xd9");
  // Both texts must reach the same terminal in this order, since the second relies on the enabling
  // string sent with the first.
  vterm.write(first + "\r\n" + second + " x");
  EXPECT_EQ(vterm.trimmedRow(0), "\u250C\u2500\u2510 ok");
  EXPECT_EQ(vterm.trimmedRow(1), "\u2514\u2518 x");
  EXPECT_TRUE(first.starts_with(test::kVt100LineDrawing.enable));
  EXPECT_EQ(second.find(test::kVt100LineDrawing.enable), std::string::npos);
}

}  // namespace
}  // namespace pc
