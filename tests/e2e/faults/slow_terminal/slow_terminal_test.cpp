#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/process/fixture_file.h"
#include "tests/support/process/headless_run.h"
#include "tests/support/terminal/vterm_terminal.h"
#include "tests/support/text/text_cells.h"

// A terminal that stops reading for a while (a stalled ssh link, a suspended terminal
// window) and then reads on: the program's writes block, keys typed meanwhile must all
// be handled in order, and once the terminal reads again it must show the right screen.
namespace {

using test::TextCells;
using test::VtermTerminal;

struct Key {
  const char* scriptName;
  VTermKey key;
  VTermModifier mod;
};

// Each key redraws most of browse's page; in all far more than a pty holds.
std::vector<Key> pagingKeys() {
  std::vector<Key> keys;
  const auto add = [&](int times, Key key) { keys.insert(keys.end(), times, key); };
  add(25, {"PgDn", VTERM_KEY_PAGEDOWN, VTERM_MOD_NONE});
  add(9, {"Up", VTERM_KEY_UP, VTERM_MOD_NONE});
  add(12, {"PgUp", VTERM_KEY_PAGEUP, VTERM_MOD_NONE});
  add(30, {"Down", VTERM_KEY_DOWN, VTERM_MOD_NONE});
  add(20, {"PgDn", VTERM_KEY_PAGEDOWN, VTERM_MOD_NONE});
  add(4, {"PgUp", VTERM_KEY_PAGEUP, VTERM_MOD_NONE});
  return keys;
}

std::string script(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& key : keys) out += std::string("key ") + key.scriptName + "\n";
  return out + "idle 5\n";
}

void type(VtermTerminal& term, const std::vector<Key>& keys) {
  for (const Key& key : keys) term.pressKey(key.key, key.mod);
}

// Long lines, so that every page is some kilobytes of output; under the viewer's 65,520 bytes.
const std::string& longLinedFile() {
  static const test::FixtureFile file("slow_terminal.txt", [] {
    std::string lines;
    for (int line = 1; line <= 780; ++line) {
      std::string text = "line " + std::to_string(line) + " ";
      while (text.size() < 79) text += static_cast<char>('a' + (line + text.size()) % 26);
      lines += text + "\n";
    }
    return lines;
  }());
  return file.path();
}

std::string headlessScreen(const std::string& program, const std::string& input, const std::vector<std::string>& args) {
  test::HeadlessOptions options;
  options.args = args;
  const test::HeadlessRun run = test::runHeadless(program, input, options);
  EXPECT_TRUE(run.status.exited && run.status.code == 3 && run.errors.empty()) << run.describe();
  return run.dump;
}

void expectShows(VtermTerminal& term, const std::string& dump) {
  ASSERT_TRUE(term.running()) << term.describe();
  ASSERT_TRUE(term.waitSettled(200, 20000)) << term.describe();
  const std::optional<TextCells> expected = TextCells::fromDump(dump);
  ASSERT_TRUE(expected) << dump;
  const std::string differences = TextCells::fromTerminal(term).differencesFrom(*expected);
  EXPECT_TRUE(differences.empty()) << differences << term.describe();
}

struct Stall {
  const char* name;
  int ms;
};

void PrintTo(const Stall& stall, std::ostream* out) { *out << stall.name; }

class StalledTerminal : public testing::TestWithParam<Stall> {};

// A short stall the program waits out, and one longer than it waits for a write: then it
// drops what it could not write and draws everything again once the terminal reads.
TEST_P(StalledTerminal, HandlesEveryKeyTypedMeanwhileAndShowsTheRightPage) {
  const std::vector<Key> keys = pagingKeys();
  const std::string expected = headlessScreen("browse", script(keys), {longLinedFile()});

  VtermTerminal term;
  ASSERT_TRUE(term.startAndSettle("browse", {longLinedFile()})) << term.describe();
  const uint64_t before = term.bytesReceived();
  type(term, keys);
  term.waitWithoutReading(GetParam().ms);
  EXPECT_GE(term.unreadOutput(), 1024) << "the program's output did not back up";
  EXPECT_EQ(term.bytesReceived(), before);
  expectShows(term, expected);
}

INSTANTIATE_TEST_SUITE_P(Stalls, StalledTerminal,
                         testing::Values(Stall{"Short", 700}, Stall{"BeyondTheWriteTimeout", 4000}),
                         [](const testing::TestParamInfo<Stall>& info) { return std::string(info.param.name); });

// Keys typed after the stall ended go on from where the stalled ones left the program.
TEST(StalledTerminal, GoesOnWithKeysTypedAfterwards) {
  std::vector<Key> keys = pagingKeys();
  const std::vector<Key> later = {{"End", VTERM_KEY_END, VTERM_MOD_NONE},
                                  {"Up", VTERM_KEY_UP, VTERM_MOD_NONE},
                                  {"PgUp", VTERM_KEY_PAGEUP, VTERM_MOD_NONE}};
  std::vector<Key> all = keys;
  all.insert(all.end(), later.begin(), later.end());
  const std::string expected = headlessScreen("browse", script(all), {longLinedFile()});

  VtermTerminal term;
  ASSERT_TRUE(term.startAndSettle("browse", {longLinedFile()})) << term.describe();
  type(term, keys);
  term.waitWithoutReading(700);
  ASSERT_TRUE(term.waitSettled(150, 20000)) << term.describe();
  type(term, later);
  expectShows(term, expected);
}

// Window 1, the largest window, moved by the keyboard while the terminal is stalled:
// each step redraws it and what it uncovers. (Keys and mouse are not mixed here: a click
// while keys wait in the type-ahead buffer is seen when the buffer is empty, on the PC as
// here, so where it falls among them depends on timing.)
TEST(StalledTerminal, MovesAWindowByEveryKeyTypedMeanwhile) {
  std::vector<Key> moves;
  const auto add = [&](int times, VTermKey key, const char* name) {
    moves.insert(moves.end(), times, {name, key, VTERM_MOD_SHIFT});
  };
  add(20, VTERM_KEY_RIGHT, "Shift+Right");
  add(5, VTERM_KEY_DOWN, "Shift+Down");
  add(12, VTERM_KEY_LEFT, "Shift+Left");
  add(3, VTERM_KEY_UP, "Shift+Up");
  add(6, VTERM_KEY_RIGHT, "Shift+Right");
  // Window 1 is selected by a click on its client first.
  const std::string expected =
      headlessScreen("windows", "move 10 5\npress left\nidle 5\nrelease left\nidle 5\n" + script(moves), {});

  VtermTerminal term;
  ASSERT_TRUE(term.startAndSettle("windows", {})) << term.describe();
  term.click(10, 5);
  ASSERT_TRUE(term.waitSettled()) << term.describe();
  const uint64_t before = term.bytesReceived();
  type(term, moves);
  term.waitWithoutReading(700);
  EXPECT_GE(term.unreadOutput(), 1024) << "the program's output did not back up";
  EXPECT_EQ(term.bytesReceived(), before);
  term.mouseMove(79, 24);  // the headless pointer leaves no cursor: keep the terminal's out of the way
  ASSERT_TRUE(term.waitSettled(150, 20000)) << term.describe();
  const std::optional<TextCells> screen = TextCells::fromDump(expected);
  ASSERT_TRUE(screen) << expected;
  const std::string differences = TextCells::fromTerminal(term).differencesFrom(*screen, {{79, 24}});
  EXPECT_TRUE(differences.empty()) << differences << term.describe();
}

// SIGTERM while the terminal is stalled: the terminal gets its modes back once it reads.
TEST(StalledTerminal, EndsCleanlyOnASignalMeanwhile) {
  VtermTerminal term;
  ASSERT_TRUE(term.startAndSettle("browse", {longLinedFile()})) << term.describe();
  type(term, pagingKeys());
  term.waitWithoutReading(300);
  term.sendSignal(SIGTERM);
  term.waitWithoutReading(700);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().signal, SIGTERM);
  EXPECT_TRUE(term.modes().echo && term.modes().canonical);
  EXPECT_EQ(term.mouseMode(), 0);
  EXPECT_TRUE(term.cursorVisible());
  EXPECT_TRUE(term.penIsDefault());
  EXPECT_FALSE(term.altScreen());
  EXPECT_TRUE(term.outputEndsCleanly()) << term.describe();
}

}  // namespace
