#include "tests/support/terminal/input_storm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/process/headless_run.h"
#include "tests/support/terminal/vterm_terminal.h"
#include "tests/support/text/text_cells.h"

// Random keys and mouse events against every toolkit program: presses and drags across
// windows, close boxes and resize corners, Tab, Esc, Enter, shifted arrows. However the
// storm went, the program must end cleanly (no crash, no sanitizer report, no leak) and
// closing its windows must give back exactly the screen they were opened over.
//
// PCSUITE_STORM_SECONDS sets how long each storm runs (default 3; the full storm is
// 30), PCSUITE_STORM_SEED the first seed (default 1); a failure names its seed.
namespace {

using test::CellPosition;
using test::HeadlessRun;
using test::InputStorm;
using test::StormEvent;
using test::TextCells;
using test::VtermTerminal;
using Clock = std::chrono::steady_clock;

struct StormProgram {
  const char* name;
  // Frames, close boxes, resize corners, entries and buttons of the first screen.
  std::vector<CellPosition> hotSpots;
  // Closing everything leaves one fill over the whole screen; but menubar's bar has no
  // save buffer and stays as last drawn, with whichever entry was lit at the end.
  bool barStays;
};

const StormProgram kPrograms[] = {
    {"windows",
     {{2, 2}, {4, 2}, {20, 2}, {53, 18}, {2, 18}, {5, 6}, {7, 6}, {26, 15}, {50, 5}, {52, 5}, {71, 16}},
     false},
    {"movewin", {{5, 5}, {7, 5}, {20, 5}, {36, 16}, {5, 16}, {36, 10}}, false},
    {"menubar", {{0, 0}, {7, 0}, {14, 0}, {2, 1}, {3, 2}, {3, 4}, {3, 6}, {16, 7}, {9, 3}, {16, 3}, {31, 10}}, true},
    {"filemenu", {{10, 5}, {12, 6}, {12, 7}, {12, 8}, {12, 9}, {12, 10}, {26, 11}, {31, 10}, {32, 10}}, false},
    {"options", {{23, 7}, {25, 7}, {40, 7}, {30, 11}, {30, 12}, {30, 13}, {36, 17}, {46, 17}, {54, 18}}, false},
    {"msgbox", {{2, 2}, {4, 2}, {73, 21}, {20, 8}, {22, 8}, {48, 16}, {56, 17}, {38, 10}}, false},
    {"msgbutton", {{0, 0}, {2, 0}, {61, 20}, {10, 5}, {9, 8}, {24, 13}, {25, 14}, {31, 10}, {32, 10}, {61, 14}}, false},
};

void PrintTo(const StormProgram& program, std::ostream* out) { *out << program.name; }

std::string programName(const testing::TestParamInfo<StormProgram>& info) { return info.param.name; }

int environmentNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

Clock::time_point stormDeadline() {
  return Clock::now() + std::chrono::seconds(environmentNumber("PCSUITE_STORM_SECONDS", 3));
}

uint32_t seedFor(const StormProgram& program, int round) {
  uint32_t programIndex = 0;
  while (std::string(kPrograms[programIndex].name) != program.name) ++programIndex;
  return static_cast<uint32_t>(environmentNumber("PCSUITE_STORM_SEED", 1)) + 7919u * programIndex +
         static_cast<uint32_t>(round);
}

std::vector<StormEvent> joined(std::vector<StormEvent> events, const std::vector<StormEvent>& more) {
  events.insert(events.end(), more.begin(), more.end());
  return events;
}

// The screen after the program was ended at once, as every storm must leave it.
std::optional<TextCells> closedScreen(const StormProgram& program, const test::HeadlessOptions& options,
                                      std::string& problem) {
  const HeadlessRun run = test::runHeadless(program.name, InputStorm::script(InputStorm::fullEnding()), options);
  std::optional<TextCells> picture = TextCells::fromDump(run.dump);
  if (!run.endedCleanly() || !picture) {
    problem = "ending the program at once: " + run.describe();
    return std::nullopt;
  }
  run.removeScript();
  return picture;
}

// Cells whose attribute a storm may change for good: the bar's lit entry.
std::vector<CellPosition> freeAttributes(const StormProgram& program) {
  std::vector<CellPosition> cells;
  if (program.barStays)
    for (int column = 0; column < 80; ++column) cells.push_back({column, 0});
  return cells;
}

std::string uniformityProblems(const TextCells& screen) {
  const TextCells::Cell fill = screen.at(79, 24);
  for (int row = 0; row < screen.rows(); ++row)
    for (int column = 0; column < screen.columns(); ++column)
      if (screen.at(column, row).glyph != fill.glyph || screen.at(column, row).attr != fill.attr)
        return "cell (" + std::to_string(column) + "," + std::to_string(row) + ") is not the desktop's fill";
  return "";
}

class HeadlessInputStorm : public testing::TestWithParam<StormProgram> {};

// Runs alternate between a machine with a mouse driver and one without, where the
// mouse events go nowhere and only the keys act.
TEST_P(HeadlessInputStorm, EndsCleanlyAndClosingLeavesTheDesktop) {
  const StormProgram& program = GetParam();
  test::HeadlessOptions withMouse, withoutMouse;
  withoutMouse.env = {{"VPC_MOUSE", "off"}};
  withMouse.keepScript = withoutMouse.keepScript = true;
  std::string problem;
  const std::optional<TextCells> closed[] = {closedScreen(program, withMouse, problem),
                                             closedScreen(program, withoutMouse, problem)};
  ASSERT_TRUE(closed[0] && closed[1]) << problem;
  if (!program.barStays) {
    EXPECT_EQ(uniformityProblems(*closed[0]), "");
  }

  constexpr int kGesturesPerRun = 600;
  const Clock::time_point deadline = stormDeadline();
  int runs = 0;
  for (; runs == 0 || Clock::now() < deadline; ++runs) {
    const uint32_t seed = seedFor(program, runs);
    const bool mouse = runs % 2 == 0;
    InputStorm storm(seed, program.hotSpots);
    const std::vector<StormEvent> events = joined(storm.gestures(kGesturesPerRun), InputStorm::fullEnding());
    const HeadlessRun run =
        test::runHeadless(program.name, InputStorm::script(events), mouse ? withMouse : withoutMouse);
    const std::string setting = std::string("seed ") + std::to_string(seed) + (mouse ? "" : ", VPC_MOUSE=off");
    ASSERT_TRUE(run.endedCleanly()) << setting << ": " << run.describe();
    const std::optional<TextCells> after = TextCells::fromDump(run.dump);
    ASSERT_TRUE(after) << setting << ": no screen dump\n" << run.describe();
    const std::string differences = after->differencesFrom(*closed[mouse ? 0 : 1], freeAttributes(program));
    ASSERT_TRUE(differences.empty()) << setting << ", script " << run.scriptPath << "\n" << differences << run.dump;
    run.removeScript();
  }
  RecordProperty("runs", runs);
  RecordProperty("scriptedGestures", runs * kGesturesPerRun);
}

INSTANTIATE_TEST_SUITE_P(Programs, HeadlessInputStorm, testing::ValuesIn(kPrograms), programName);

// The same kind of storm through a terminal, in rounds: each ends with the terminal's
// picture compared with a full redraw of the same screen (which a resize brings), then
// with the program ended and the terminal checked. A round may also end by itself
// (Exit, OK, the last window closed).
class PtyInputStorm : public testing::TestWithParam<StormProgram> {
 protected:
  static constexpr int kGesturesPerRound = 250;
  // One row more than the PC screen, so that the last picture printed at the end, line
  // by line, does not scroll its first row away.
  static constexpr int kRows = 26;

  bool start(VtermTerminal& term) {
    VtermTerminal::Options options;
    options.rows = kRows;
    return term.start(test::programPath(GetParam().name), {}, options) &&
           term.waitFor([&] { return term.bytesReceived() > 0 && !term.modes().echo; }) && term.waitSettled();
  }

  // The picture the terminal shows now against the same screen drawn afresh. False when
  // the program ended meanwhile, by the storm's last gestures.
  bool expectInStepWithAFullRedraw(VtermTerminal& term, uint32_t seed) {
    term.mouseMove(79, 24);  // off every control, so the hover counter stops counting
    const bool settled = term.waitSettled(100);
    if (!term.running()) return false;
    EXPECT_TRUE(settled) << "seed " << seed << ": the screen keeps changing\n" << term.describe();
    const TextCells shown = TextCells::fromTerminal(term);
    const uint64_t before = term.bytesReceived();
    term.resize(term.columns() + 1, term.rows());
    EXPECT_TRUE(term.waitFor([&] { return term.bytesReceived() > before; }) && term.waitSettled(100))
        << "no redraw after a resize\n"
        << term.describe();
    const std::string drift = TextCells::fromTerminal(term).differencesFrom(shown);
    EXPECT_TRUE(drift.empty()) << "seed " << seed << ": the terminal drifted from the screen\n"
                               << drift << term.describe();
    return term.running();
  }

  // Ends the program as a user would, without typing on once it has ended: what is typed
  // then is echoed by the terminal over the last picture.
  static void endProgram(VtermTerminal& term) {
    for (const auto& part : {InputStorm::ending(), InputStorm::releaseClick(), InputStorm::ending()}) {
      for (const StormEvent& event : part) InputStorm::send(term, event);
      if (term.waitExit(500)) return;
    }
  }

  // The terminal after the end; a program ended by us also shows the closed screen.
  void expectEndedCleanly(VtermTerminal& term, const TextCells* closed, uint32_t seed) const {
    ASSERT_TRUE(term.waitExit()) << "seed " << seed << "\n" << term.describe();
    EXPECT_TRUE(term.exitStatus().exited && term.exitStatus().code == 0) << "seed " << seed << "\n" << term.describe();
    EXPECT_TRUE(term.modes().echo && term.modes().canonical);
    EXPECT_EQ(term.mouseMode(), 0);
    EXPECT_TRUE(term.cursorVisible());
    EXPECT_FALSE(term.altScreen());
    EXPECT_TRUE(term.penIsDefault());
    if (!closed) return;
    const std::string differences = TextCells::fromTerminal(term).differencesFrom(*closed, freeAttributes(GetParam()));
    EXPECT_TRUE(differences.empty()) << "seed " << seed << ": the last picture\n" << differences << term.describe();
  }
};

TEST_P(PtyInputStorm, KeepsTheTerminalInStepAndEndsCleanly) {
  const StormProgram& program = GetParam();
  std::string problem;
  const std::optional<TextCells> closed = closedScreen(program, {}, problem);
  ASSERT_TRUE(closed) << problem;

  const Clock::time_point deadline = stormDeadline();
  int round = 0;
  int gestures = 0;
  for (; round == 0 || Clock::now() < deadline; ++round) {
    const uint32_t seed = seedFor(program, 1000 + round);
    InputStorm storm(seed, program.hotSpots);
    VtermTerminal term;
    ASSERT_TRUE(start(term)) << term.describe();
    for (int i = 0; i < kGesturesPerRound && term.running() && Clock::now() < deadline; ++i) {
      for (const StormEvent& event : storm.gesture()) InputStorm::send(term, event);
      term.pump(0);
      ++gestures;
    }
    bool endedByUs = false;
    if (term.running()) {
      for (const StormEvent& event : storm.releaseHeld()) InputStorm::send(term, event);
      endedByUs = expectInStepWithAFullRedraw(term, seed);
      if (endedByUs) endProgram(term);
    }
    // A round that ended by itself may have had storm keys echoed over its last picture.
    expectEndedCleanly(term, endedByUs ? &*closed : nullptr, seed);
    if (HasFailure()) return;
  }
  RecordProperty("rounds", round);
  RecordProperty("gestures", gestures);
}

INSTANTIATE_TEST_SUITE_P(Programs, PtyInputStorm, testing::ValuesIn(kPrograms), programName);

}  // namespace
