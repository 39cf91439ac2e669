#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <tuple>

#include "tests/support/vterm_terminal.h"

// Signals and a hang-up against the suite's text programs while they run: the terminal
// gets its modes back, the last picture stays, nothing is left half-written.
namespace {

using test::VtermTerminal;

struct Program {
  const char* name;
  bool takesFile;  // the viewers show the file named on their command line
};

const Program kPrograms[] = {{"textwin", false}, {"mousetest", false}, {"twowins", false}, {"winlines", false},
                             {"windows", false}, {"movewin", false},  {"browse", true},    {"flipview", true}};

void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

std::string sampleFile() {
  static const std::string path = [] {
    const std::string p = testing::TempDir() + "exit_sample_" + std::to_string(getpid()) + ".txt";
    std::ofstream out(p);
    for (int line = 1; line <= 60; ++line) out << "line " << line << " of a file shown while a signal comes\n";
    return p;
  }();
  return path;
}

bool startAndWaitForTheScreen(VtermTerminal& term, const Program& program) {
  std::vector<std::string> args;
  if (program.takesFile) args.push_back(sampleFile());
  if (!term.start(test::programPath(program.name), args)) return false;
  if (!term.waitFor([&] { return term.bytesReceived() > 0 && !term.modes().echo; })) return false;
  term.waitSettled(60, 1000);  // some programs animate: then the signal comes mid-picture
  return true;
}

bool screenShowsSomething(const VtermTerminal& term) {
  return term.screenText().find_first_not_of(" \n") != std::string::npos;
}

class SignalDuringRun : public testing::TestWithParam<std::tuple<Program, int>> {};

TEST_P(SignalDuringRun, RestoresTheTerminal) {
  const auto& [program, sig] = GetParam();
  VtermTerminal term;
  ASSERT_TRUE(startAndWaitForTheScreen(term, program)) << term.describe();
  ASSERT_TRUE(term.running()) << term.describe();

  term.sendSignal(sig);
  ASSERT_TRUE(term.waitExit()) << term.describe();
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

INSTANTIATE_TEST_SUITE_P(Programs, SignalDuringRun,
                         testing::Combine(testing::ValuesIn(kPrograms),
                                          testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSEGV)),
                         [](const testing::TestParamInfo<std::tuple<Program, int>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  signalName(std::get<1>(info.param));
                         });

class HangUpDuringRun : public testing::TestWithParam<Program> {};

TEST_P(HangUpDuringRun, EndsTheProgramAtOnce) {
  VtermTerminal term;
  ASSERT_TRUE(startAndWaitForTheScreen(term, GetParam())) << term.describe();
  term.hangUp();
  EXPECT_TRUE(term.waitExit(2000)) << "still running after the terminal closed\n" << term.describe();
}

INSTANTIATE_TEST_SUITE_P(Programs, HangUpDuringRun, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

}  // namespace
