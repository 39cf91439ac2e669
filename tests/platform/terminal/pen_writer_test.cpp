/*
 * Checks the exact bytes a PenWriter sends to go from one look to another. The writer remembers
 * the look it set last, so each case needs two changes in order: one to reach the starting look
 * and one to be measured.
 */
#include "platform/terminal/pen_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace pc {
namespace {

CellLook pen(uint8_t foreground, uint8_t background, bool bold = false) {
  CellLook look;
  look.foreground = foreground;
  look.background = background;
  look.bold = bold;
  return look;
}

// Renditions that follow each other in one change join into one sequence; strings that
// are not renditions are sent as they are.
TEST(PenWriter, JoinsTheRenditionsOfOneChange) {
  const TerminalCapabilities ansi = TerminalCapabilities::ansi();
  TerminalCapabilities oddColours = ansi;
  // A foreground string that is no rendition, so it cannot join with the background: colour 4 goes
  // out as F4 in its own sequence and the background follows separately.
  oddColours.setForeground = "\x1b]F%p1%d\x07";
  const struct {
    const char* what;
    const TerminalCapabilities* caps;
    CellLook from, to;
    std::string bytes;
  } cases[] = {
      {"both colours", &ansi, pen(7, 0), pen(4, 6), "\x1b[34;46m"},
      {"one colour", &ansi, pen(7, 0), pen(1, 0), "\x1b[31m"},
      {"bold and a colour", &ansi, pen(7, 0), pen(3, 0, true), "\x1b[1;33m"},
      {"bright colours", &ansi, pen(7, 0), pen(9, 14), "\x1b[91;106m"},
      {"after a reset", &ansi, pen(7, 0, true), pen(2, 5), "\x1b[m\x1b[32;45m"},
      {"a colour that is no rendition", &oddColours, pen(7, 0), pen(4, 6), "\x1b]F4\x07\x1b[46m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PenStrings strings(*c.caps);
    PenWriter writer(strings);
    std::string ignored;
    // These bytes are thrown away; the call is there to make the next one send just the
    // difference.
    writer.change(c.from, ignored);
    std::string out;
    writer.change(c.to, out);
    EXPECT_EQ(out, c.bytes);
  }
}

}  // namespace
}  // namespace pc
