#include "platform/terminal/parameter_string.h"

#include <gtest/gtest.h>
// term.h defines a macro for every long capability name: it comes last.
#include <term.h>

#include <regex>
#include <string>

namespace pc {
namespace {

// The parameterised strings the platform expands, from the entries of terminals users
// have; ncurses' own expansion (padding removed, as ours drops it) is the reference.
TEST(ParameterStringTest, ExpandsEveryEntryAsNcursesDoes) {
  const char* kTerminals[] = {"xterm-256color", "xterm", "linux", "vt100", "screen", "tmux-256color", "ansi", "rxvt"};
  const char* kCapabilities[] = {"cup", "hpa", "cuf", "cub", "setaf", "setab"};
  const int kValues[][2] = {{0, 0}, {1, 2}, {7, 8}, {8, 15}, {15, 16}, {24, 79}, {200, 255}};
  const std::regex padding(R"(\$<[0-9.*/]*>)");
  int compared = 0;
  for (const char* terminal : kTerminals) {
    int error = 0;
    if (setupterm(terminal, -1, &error) != 0) continue;
    for (const char* name : kCapabilities) {
      const char* format = tigetstr(name);
      if (format == nullptr || format == reinterpret_cast<const char*>(-1)) continue;
      for (const auto& [a, b] : kValues) {
        const std::string expected = std::regex_replace(tiparm(format, a, b), padding, "");
        EXPECT_EQ(expandParameters(format, a, b), expected) << terminal << " " << name << " " << a << "," << b;
        ++compared;
      }
    }
    del_curterm(cur_term);
  }
  ASSERT_GT(compared, 0) << "no terminfo entry found to compare with";
}

TEST(ParameterStringTest, OperatorsOutsideTheEntries) {
  const struct {
    const char* format;
    int a, b;
    const char* expected;
  } kCases[] = {
      {"%p1%p2%*%d", 6, 7, "42"},
      {"%p1%p2%/%d;%p1%p2%m%d", 17, 5, "3;2"},
      {"%p1%{0}%/%d", 5, 0, "0"},
      {"%p1%c", 'A', 0, "A"},
      {"100%%", 0, 0, "100%"},
      {"%?%p1%p2%=%tsame%eother%;", 3, 3, "same"},
      {"%?%p1%!%tzero%;!", 0, 0, "zero!"},
      {"%p3%d", 1, 2, "0"},
  };
  for (const auto& c : kCases) EXPECT_EQ(expandParameters(c.format, c.a, c.b), c.expected) << c.format;
}

}  // namespace
}  // namespace pc
