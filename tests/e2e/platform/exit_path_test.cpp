#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <ostream>

#include "tests/support/terminal/keyecho_screen.h"

// Every way a program can end gives the terminal its modes back and leaves the last
// picture on the normal screen.
namespace {

using test::VtermTerminal;

struct WayOut {
  const char* name;
  std::vector<std::string> args;
  std::function<void(VtermTerminal&)> trigger;
  test::ExitStatus expected;
};

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

std::function<void(VtermTerminal&)> endKey() {
  return [](VtermTerminal& t) { t.typeChar('q', VTERM_MOD_CTRL); };
}
std::function<void(VtermTerminal&)> signal(int sig) {
  return [=](VtermTerminal& t) { t.sendSignal(sig); };
}

const WayOut kWaysOut[] = {
    {"normal end", {}, endKey(), {true, 0, 0}},
    {"exit(1) from inside", {"--on-end", "exit"}, endKey(), {true, 1, 0}},
    {"crash signal", {"--on-end", "crash"}, endKey(), {false, -1, SIGSEGV}},
    {"abort", {"--on-end", "abort"}, endKey(), {false, -1, SIGABRT}},
    {"SIGTERM", {}, signal(SIGTERM), {false, -1, SIGTERM}},
    {"SIGINT", {}, signal(SIGINT), {false, -1, SIGINT}},
    {"Ctrl-C typed", {}, [](VtermTerminal& t) { t.typeChar('c', VTERM_MOD_CTRL); }, {false, -1, SIGINT}},
    {"SIGHUP", {}, signal(SIGHUP), {false, -1, SIGHUP}},
    {"SIGQUIT", {}, signal(SIGQUIT), {false, -1, SIGQUIT}},
    {"SIGTERM while blocked in a key read", {"--blocking"}, signal(SIGTERM), {false, -1, SIGTERM}},
    // Signals no key sends, whose default action ends the program too: timers, limits
    // (ulimit -t sends SIGXCPU), other programs' notices.
    {"SIGUSR1", {}, signal(SIGUSR1), {false, -1, SIGUSR1}},
    {"SIGUSR2", {}, signal(SIGUSR2), {false, -1, SIGUSR2}},
    {"SIGALRM", {}, signal(SIGALRM), {false, -1, SIGALRM}},
    {"SIGXCPU", {}, signal(SIGXCPU), {false, -1, SIGXCPU}},
    {"SIGXFSZ", {}, signal(SIGXFSZ), {false, -1, SIGXFSZ}},
    {"SIGVTALRM", {}, signal(SIGVTALRM), {false, -1, SIGVTALRM}},
    {"SIGPROF", {}, signal(SIGPROF), {false, -1, SIGPROF}},
    {"SIGPWR", {}, signal(SIGPWR), {false, -1, SIGPWR}},
    {"SIGIO", {}, signal(SIGIO), {false, -1, SIGIO}},
    {"SIGSYS", {}, signal(SIGSYS), {false, -1, SIGSYS}},
    {"SIGTRAP", {}, signal(SIGTRAP), {false, -1, SIGTRAP}},
    {"SIGSTKFLT", {}, signal(SIGSTKFLT), {false, -1, SIGSTKFLT}},
    {"SIGPIPE", {}, signal(SIGPIPE), {false, -1, SIGPIPE}},
    {"SIGRTMIN", {}, signal(SIGRTMIN), {false, -1, SIGRTMIN}},
    {"SIGRTMAX", {}, signal(SIGRTMAX), {false, -1, SIGRTMAX}},
    {"SIGXCPU while blocked in a key read", {"--blocking"}, signal(SIGXCPU), {false, -1, SIGXCPU}},
};

class ExitPath : public testing::TestWithParam<WayOut> {};

TEST_P(ExitPath, RestoresTheTerminal) {
  const WayOut& way = GetParam();
  VtermTerminal term;
  ASSERT_TRUE(test::startKeyecho(term, way.args)) << term.describe();
  ASSERT_FALSE(term.modes().echo) << "the program runs in raw mode";
  ASSERT_FALSE(term.modes().canonical);
  ASSERT_EQ(term.mouseMode(), 3);
  ASSERT_FALSE(term.cursorVisible());

  way.trigger(term);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().exited, way.expected.exited) << term.describe();
  EXPECT_EQ(term.exitStatus().code, way.expected.code);
  EXPECT_EQ(term.exitStatus().signal, way.expected.signal);

  const test::TerminalModes modes = term.modes();
  EXPECT_TRUE(modes.echo);
  EXPECT_TRUE(modes.canonical);
  EXPECT_TRUE(modes.signals);
  EXPECT_EQ(term.mouseMode(), 0) << "mouse reporting off";
  EXPECT_TRUE(term.cursorVisible());
  EXPECT_TRUE(term.penIsDefault()) << "colours reset";
  EXPECT_FALSE(term.altScreen());
  EXPECT_TRUE(term.contains(test::kTitle)) << "the last picture stays\n" << term.describe();
  EXPECT_TRUE(term.outputEndsCleanly()) << "nothing left half-written";
}

INSTANTIATE_TEST_SUITE_P(WaysOut, ExitPath, testing::ValuesIn(kWaysOut),
                         [](const testing::TestParamInfo<WayOut>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// In the pty the program leads its own session, so the stop itself is discarded as for
// any orphaned process group; what Ctrl-Z and SIGCONT do to the terminal is the same.
// The program leads its own session in the harness, so the kernel discards the stop
// that Ctrl-Z asks for: the program must take its screen back at once rather than
// wait, handed back, for a SIGCONT that never comes. A SIGCONT later redraws again.
TEST(Suspend, CtrlZWhoseStopIsDiscardedTakesTheScreenBackAtOnce) {
  VtermTerminal term;
  ASSERT_TRUE(test::startKeyecho(term)) << term.describe();
  term.typeChar('a');
  ASSERT_TRUE(test::waitForKeyCount(term, 1)) << term.describe();
  ASSERT_TRUE(term.waitSettled());
  const std::string screen = term.screenText();

  term.typeChar('z', VTERM_MOD_CTRL);
  ASSERT_TRUE(term.waitSettled());
  EXPECT_TRUE(term.waitFor([&] { return !term.modes().echo && term.mouseMode() == 3 && term.altScreen(); }))
      << term.describe();
  EXPECT_EQ(term.screenText(), screen) << "the whole screen is drawn again\n" << term.describe();

  term.sendSignal(SIGCONT);
  ASSERT_TRUE(term.waitSettled());
  EXPECT_FALSE(term.modes().canonical);
  EXPECT_EQ(term.screenText(), screen) << term.describe();
  term.typeChar('b');
  EXPECT_TRUE(test::waitForKeyCount(term, 2)) << term.describe();
}

TEST(HangUp, EndsTheProgramAtOnce) {
  for (const char* mode : {"", "--blocking"}) {
    SCOPED_TRACE(*mode ? mode : "polling");
    VtermTerminal term;
    ASSERT_TRUE(test::startKeyecho(term, *mode ? std::vector<std::string>{mode} : std::vector<std::string>{}))
        << term.describe();
    term.hangUp();
    EXPECT_TRUE(term.waitExit(2000)) << "still running after the terminal closed\n" << term.describe();
  }
}

}  // namespace
