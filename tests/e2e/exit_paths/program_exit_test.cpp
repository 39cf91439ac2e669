/*
 * Runs each listed text program in an emulated terminal, waits until it has drawn, then either
 * sends it a signal or closes the terminal under it. Both parameterised tests go through the same
 * start helper, which needs a fresh terminal for each case and must return true before anything is
 * sent. After a signal the terminal still exists, so its modes and picture are checked; after a
 * hang-up only the way the process ended and the processor time it used are.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/process/fixture_file.h"
#include "tests/support/terminal/vterm_terminal.h"

// Signals and a hang-up against the suite's text programs while they run: the terminal
// gets its modes back, the last picture stays, nothing is left half-written.
namespace {

using test::VtermTerminal;

struct Program {
  const char* name;
  bool takesFile;  // the viewers show the file named on their command line
};

const Program kPrograms[] = {{"textwin", false}, {"mousetest", false}, {"twowins", false},   {"winlines", false},
                             {"windows", false}, {"movewin", false},   {"menubar", false},   {"filemenu", false},
                             {"options", false}, {"msgbox", false},    {"msgbutton", false}, {"browse", true},
                             {"flipview", true}};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Program; failures then print the name instead of raw bytes.
void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

// The function-local static is built on first use and lives until the process ends, so the cases
// of one process share a single file.
const std::string& sampleFile() {
  static const test::FixtureFile file("exit_sample.txt",
                                      test::numberedLines(60, true, " of a file shown while a signal comes"));
  return file.path();
}

bool startAndWaitForTheScreen(VtermTerminal& term, const Program& program, const VtermTerminal::Options& options = {}) {
  std::vector<std::string> args;
  if (program.takesFile) args.push_back(sampleFile());
  if (!term.start(test::programPath(program.name), args, options)) return false;
  // Output alone could come before the program has changed the terminal's modes; echo being off as
  // well shows that it has, so the later check that echo is back means something.
  if (!term.waitFor([&] { return term.bytesReceived() > 0 && !term.modes().echo; })) return false;
  // The result is not checked, so a screen that never comes to rest does not fail the start.
  term.waitSettled(60, 1000);  // some programs animate: then the signal comes mid-picture
  return true;
}

// A screen of only spaces and line breaks, or an empty text, counts as showing nothing.
bool screenShowsSomething(const VtermTerminal& term) {
  return term.screenText().find_first_not_of(" \n") != std::string::npos;
}

// Processor time the program used after `since`, measured from the point it was taken.
std::chrono::milliseconds cpuSince(const VtermTerminal& term, std::chrono::microseconds since) {
  // The cast drops fractions: 499.9 ms becomes 499 and still passes a limit of 500.
  return std::chrono::duration_cast<std::chrono::milliseconds>(term.cpuTime() - since);
}

class SignalDuringRun : public testing::TestWithParam<std::tuple<Program, int>> {};

TEST_P(SignalDuringRun, RestoresTheTerminal) {
  const auto& [program, sig] = GetParam();
  VtermTerminal term;
  ASSERT_TRUE(startAndWaitForTheScreen(term, program)) << term.describe();
  ASSERT_TRUE(term.running()) << term.describe();

  term.sendSignal(sig);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  // A program that catches the signal must still die by it: for SIGTERM, a plain exit with status
  // 143 would not do.
  EXPECT_EQ(term.exitStatus().signal, sig) << "ended by the signal's own action\n" << term.describe();
  EXPECT_TRUE(term.modes().echo);
  EXPECT_TRUE(term.modes().canonical);
  EXPECT_EQ(term.mouseMode(), 0);
  EXPECT_TRUE(term.cursorVisible());
  EXPECT_TRUE(term.penIsDefault());
  EXPECT_FALSE(term.altScreen());
  EXPECT_TRUE(screenShowsSomething(term)) << "the last picture stays\n" << term.describe();
  EXPECT_TRUE(term.outputEndsCleanly()) << "nothing left half-written\n" << term.describe();
}

std::string signalName(int sig) {
  switch (sig) {
    case SIGTERM: return "TERM";
    case SIGINT: return "INT";
    case SIGHUP: return "HUP";
    case SIGQUIT: return "QUIT";
    case SIGSEGV: return "SEGV";
    default: return std::to_string(sig);
  }
}

// 13 programs times 5 signals give 65 cases, with names such as textwin_TERM.
INSTANTIATE_TEST_SUITE_P(Programs, SignalDuringRun,
                         testing::Combine(testing::ValuesIn(kPrograms),
                                          testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSEGV)),
                         [](const testing::TestParamInfo<std::tuple<Program, int>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + signalName(std::get<1>(info.param));
                         });

// The terminal closes under the program: it must end at once, by the hang-up signal or,
// when it runs with SIGHUP ignored (nohup), on finding its input gone; never by a
// crash, and without spinning meanwhile.
struct HangUp {
  const char* name;
  bool ignoreSignal;
};

void PrintTo(const HangUp& hangUp, std::ostream* out) { *out << hangUp.name; }

class HangUpDuringRun : public testing::TestWithParam<std::tuple<Program, HangUp>> {};

TEST_P(HangUpDuringRun, EndsTheProgramAtOnce) {
  const auto& [program, hangUp] = GetParam();
  VtermTerminal::Options options;
  // An ignored signal stays ignored across exec, so the program starts as it would under nohup.
  if (hangUp.ignoreSignal) options.ignoredSignals = {SIGHUP};
  VtermTerminal term;
  ASSERT_TRUE(startAndWaitForTheScreen(term, program, options)) << term.describe();
  // Taken before the hang-up, so that start-up and drawing do not count against the limit.
  const auto cpuBefore = term.cpuTime();
  term.hangUp();
  ASSERT_TRUE(term.waitExit(2000)) << "still running after the terminal closed\n" << term.describe();
  if (hangUp.ignoreSignal) {
    // Only a normal exit is required here; the status code is left open.
    EXPECT_TRUE(term.exitStatus().exited) << term.describe();
  } else {
    EXPECT_EQ(term.exitStatus().signal, SIGHUP) << term.describe();
  }
  EXPECT_LT(cpuSince(term, cpuBefore), std::chrono::milliseconds(500)) << "busy after the hang-up";
}

INSTANTIATE_TEST_SUITE_P(Programs, HangUpDuringRun,
                         testing::Combine(testing::ValuesIn(kPrograms),
                                          testing::Values(HangUp{"Signalled", false}, HangUp{"UnderNohup", true})),
                         [](const testing::TestParamInfo<std::tuple<Program, HangUp>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
