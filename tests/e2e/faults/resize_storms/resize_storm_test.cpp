#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/process/fixture_file.h"
#include "tests/support/process/headless_run.h"
#include "tests/support/terminal/vterm_terminal.h"
#include "tests/support/text/text_cells.h"

// A hundred resizes within a second, a third of them below 80 x 25, while the program
// works: a window dragged with the mouse, the scanner animating, pages turning. The
// program must live through it, and once the storm is over the terminal must show
// what the same input gives on the headless back end, and what a full redraw shows.
namespace {

using test::CellPosition;
using test::TextCells;
using test::VtermTerminal;

constexpr int kResizes = 100;
constexpr int kPauseMs = 9;  // 100 resizes and their redraws in about a second

struct TerminalSize {
  int columns;
  int rows;
};

// The place where the last resize leaves the terminal, and what must show there.
struct EndSize {
  const char* name;
  TerminalSize size;
};

const EndSize kEndSizes[] = {{"PcSize", {80, 25}}, {"Larger", {100, 30}}, {"Smaller", {60, 20}}};

void PrintTo(const EndSize& end, std::ostream* out) { *out << end.name; }

// Between 1 x 1 and 120 x 40; one in three below 80 x 25 in at least one direction.
TerminalSize randomSize(std::mt19937& random) {
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  if (pick(0, 2) == 0) return {pick(1, 79), pick(1, 40)};
  return {pick(80, 120), pick(25, 40)};
}

// Resizes the terminal kResizes times, running step(i) after the i-th, then settles at end.
void resizeStorm(VtermTerminal& term, TerminalSize end, const std::function<void(int)>& step) {
  std::mt19937 random(7);
  for (int i = 0; i < kResizes && term.running(); ++i) {
    const TerminalSize size = randomSize(random);
    term.resize(size.columns, size.rows);
    step(i);
    term.pump(kPauseMs);
  }
  term.resize(end.columns, end.rows);
}

// The part of the PC screen the terminal shows: on a smaller terminal the last visible
// row holds the notice instead.
TerminalSize pcArea(const VtermTerminal& term) {
  const bool small = term.columns() < 80 || term.rows() < 25;
  return {std::min(term.columns(), 80), std::min(term.rows(), 25) - (small ? 1 : 0)};
}

// After the storm: the terminal shows the headless screen, and a full redraw (after one
// more resize) shows the same.
void expectSettledOn(VtermTerminal& term, const std::string& dump, const std::vector<CellPosition>& pointer = {}) {
  ASSERT_TRUE(term.running()) << "ended in the storm\n" << term.describe();
  ASSERT_TRUE(term.waitSettled(150)) << term.describe();
  const std::optional<TextCells> expected = TextCells::fromDump(dump);
  ASSERT_TRUE(expected) << "no headless screen:\n" << dump;
  const TerminalSize area = pcArea(term);
  const TextCells shown = TextCells::fromTerminal(term, area.columns, area.rows);
  const std::string differences = shown.differencesFrom(expected->cropped(area.columns, area.rows), pointer);
  EXPECT_TRUE(differences.empty()) << differences << term.describe();
  if (area.rows < 25) {
    EXPECT_NE(term.rowText(area.rows).find("Terminal too small"), std::string::npos) << term.describe();
  }

  const uint64_t before = term.bytesReceived();
  term.resize(term.columns() + 1, term.rows());
  ASSERT_TRUE(term.waitFor([&] { return term.bytesReceived() > before; }) && term.waitSettled(150)) << term.describe();
  const std::string drift = TextCells::fromTerminal(term, area.columns, area.rows).differencesFrom(shown);
  EXPECT_TRUE(drift.empty()) << "a full redraw differs:\n" << drift << term.describe();
}

std::string headlessScreen(const std::string& program, const std::string& script,
                           const std::vector<std::string>& args = {}) {
  test::HeadlessOptions options;
  options.args = args;
  const test::HeadlessRun run = test::runHeadless(program, script, options);
  // The script runs out while the program waits for more: status 3, the screen dumped.
  EXPECT_TRUE(run.status.exited && run.status.code == 3 && run.errors.empty()) << run.describe();
  return run.dump;
}

class ResizeStorm : public testing::TestWithParam<EndSize> {};

// Window 1's top border is pressed and the outline dragged 12 cells right and 6 down
// in steps between the resizes; on release the window moves there.
TEST_P(ResizeStorm, WhileAWindowIsDragged) {
  const CellPosition from{20, 2};
  const auto pointerAt = [&](int step) { return CellPosition{from.column + std::min(step, 12), from.row + step / 2}; };
  constexpr int kSteps = 12;

  // The drag starts before the first move, as in the terminal, where the test waits for it.
  std::string script = "move 20 2\npress left\nidle 10\n";
  for (int step = 1; step <= kSteps; ++step)
    script += "move " + std::to_string(pointerAt(step).column) + " " + std::to_string(pointerAt(step).row) + "\n";
  script += "release left\nidle 5\n";
  const std::string expected = headlessScreen("windows", script);

  VtermTerminal term;
  ASSERT_TRUE(term.startAndSettle("windows")) << term.describe();
  term.mouseMove(from.column, from.row);
  term.mouseButton(test::MouseButton::Left, true);
  ASSERT_TRUE(term.waitSettled()) << term.describe();
  resizeStorm(term, GetParam().size, [&](int i) {
    if (i % 8 == 7 && i / 8 < kSteps) term.mouseMove(pointerAt(i / 8 + 1).column, pointerAt(i / 8 + 1).row);
  });
  term.mouseButton(test::MouseButton::Left, false);
  expectSettledOn(term, expected, {pointerAt(kSteps)});
}

// The scanner writes a cell every 10 ms through the storm; a key then stops it and the
// menu comes. On a terminal too small the key waits until the screen fits.
TEST_P(ResizeStorm, WhileTheScannerRuns) {
  const std::string expected = headlessScreen("textwin", "key Enter\nidle 30\nkey a\nidle 5\n");

  VtermTerminal term;
  ASSERT_TRUE(term.startAndSettle("textwin")) << term.describe();
  term.pressKey(VTERM_KEY_ENTER);
  ASSERT_TRUE(term.waitForText("scanner. Press")) << term.describe();
  const TerminalSize end = GetParam().size;
  resizeStorm(term, end, [](int) {});
  term.typeChar('a');
  if (end.columns < 80 || end.rows < 25) {
    EXPECT_FALSE(term.waitForText("Do Something", 300)) << "acted on while too small\n" << term.describe();
    term.resize(80, 25);
    ASSERT_TRUE(term.waitForText("Do Something")) << term.describe();
    term.resize(end.columns, end.rows);
  }
  ASSERT_TRUE(term.waitForText("Do Something")) << term.describe();
  expectSettledOn(term, expected);
}

const std::string& pagedFile() {
  static const test::FixtureFile file("resize_storm.txt",
                                      test::numberedLines(400, true, ": text that turns page after page"));
  return file.path();
}

// Pages and lines turned between the resizes, each key changing every text row.
TEST_P(ResizeStorm, WhilePagesTurn) {
  const char* const kKeys[] = {"PgDn", "Down", "PgDn", "Up", "PgDn", "End", "PgUp", "Home", "PgDn", "Down"};
  std::string script;
  for (const char* key : kKeys) script += std::string("key ") + key + "\n";
  const std::string expected = headlessScreen("browse", script + "idle 5\n", {pagedFile()});

  VtermTerminal term;
  ASSERT_TRUE(term.startAndSettle("browse", {pagedFile()})) << term.describe();
  resizeStorm(term, GetParam().size, [&](int i) {
    if (i % 10 != 5) return;
    const std::string key = kKeys[i / 10];
    if (key == "PgDn") term.pressKey(VTERM_KEY_PAGEDOWN);
    if (key == "PgUp") term.pressKey(VTERM_KEY_PAGEUP);
    if (key == "Down") term.pressKey(VTERM_KEY_DOWN);
    if (key == "Up") term.pressKey(VTERM_KEY_UP);
    if (key == "End") term.pressKey(VTERM_KEY_END);
    if (key == "Home") term.pressKey(VTERM_KEY_HOME);
  });
  expectSettledOn(term, expected);
}

INSTANTIATE_TEST_SUITE_P(EndingAt, ResizeStorm, testing::ValuesIn(kEndSizes),
                         [](const testing::TestParamInfo<EndSize>& info) { return std::string(info.param.name); });

}  // namespace
