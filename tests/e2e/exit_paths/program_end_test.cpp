#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/process/fixture_file.h"
#include "tests/support/terminal/vterm_terminal.h"

// The suite's own ways out: the normal end of each program, the fatal messages that end
// a program from inside with status 1, and the terminal closing while a program is busy
// with something other than waiting for a key. After each the terminal has its modes
// back, the last picture stays and nothing is left half-written.
namespace {

using test::MouseButton;
using test::VtermTerminal;
using Action = std::function<void(VtermTerminal&)>;

const std::string& sampleFile() {
  static const test::FixtureFile file("end_sample.txt",
                                      test::numberedLines(60, true, " of a file shown until the end"));
  return file.path();
}

void altX(VtermTerminal& term) { term.typeCharAndSettle(U'x', VTERM_MOD_ALT); }

void expectTerminalGivenBack(VtermTerminal& term) {
  EXPECT_TRUE(term.modes().echo);
  EXPECT_TRUE(term.modes().canonical);
  EXPECT_EQ(term.mouseMode(), 0);
  EXPECT_TRUE(term.cursorVisible());
  EXPECT_TRUE(term.penIsDefault());
  EXPECT_FALSE(term.altScreen());
}

struct Run {
  const char* name;
  const char* program;
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> env;
  Action act;             // after the first screen: what ends the program
  int status;             // its exit status
  const char* lastWords;  // text the last picture shows; "" for a cleared screen
};

void PrintTo(const Run& run, std::ostream* out) { *out << run.name; }

bool start(VtermTerminal& term, const Run& run) {
  VtermTerminal::Options options;
  options.env = run.env;
  // One row more than the PC screen: the last picture, printed line by line with the
  // prompt to come below it, then keeps its first row on the screen.
  options.rows = 26;
  if (!term.start(test::programPath(run.program), run.args, options)) return false;
  return term.waitFor([&] { return term.bytesReceived() > 0 && (!term.modes().echo || !term.running()); }) &&
         term.waitSettled();
}

void expectEndsAsRun(const Run& run) {
  VtermTerminal term;
  ASSERT_TRUE(start(term, run)) << term.describe();
  run.act(term);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_TRUE(term.exitStatus().exited) << term.describe();
  EXPECT_EQ(term.exitStatus().code, run.status) << term.describe();
  expectTerminalGivenBack(term);
  if (*run.lastWords) {
    EXPECT_TRUE(term.contains(run.lastWords)) << "the last picture stays\n" << term.describe();
  } else {
    EXPECT_EQ(term.screenText().find_first_not_of(" \n"), std::string::npos) << "cleared\n" << term.describe();
  }
  EXPECT_TRUE(term.outputEndsCleanly()) << "nothing left half-written\n" << term.describe();
}

const Action kNothing = [](VtermTerminal&) {};

void throughTextwin(VtermTerminal& term) {
  term.pressKey(VTERM_KEY_ENTER);  // the window back home, the scanner starts
  term.waitForText("scanner. Press");
  term.typeChar(U'a');  // the scanner stops, the menu comes
  term.waitForText("Do Something");
  term.pressKey(VTERM_KEY_ENTER);
  term.waitForText("Sorry");
  term.typeChar(U'a');  // the menu scrolls and the program ends
}

// Any key advances the window demos by one step.
Action steps(int count) {
  return [count](VtermTerminal& term) {
    for (int step = 0; step < count; ++step) term.typeCharAndSettle(U' ');
  };
}

Action pressing(VTermKey k) {
  return [k](VtermTerminal& term) { term.pressKeyAndSettle(k); };
}

Action clicking(int x, int y) {
  return [x, y](VtermTerminal& term) { term.click(x, y); };
}

void exitFromTheMenuBar(VtermTerminal& term) {
  term.pressKeyAndSettle(VTERM_KEY_TAB);  // the bar menu, then its first entry: File opens
  term.pressKeyAndSettle(VTERM_KEY_TAB);
  term.pressKeyAndSettle(VTERM_KEY_DOWN);  // into the pull-down, on New
  term.pressKeyAndSettle(VTERM_KEY_UP);    // round to Exit
  term.pressKeyAndSettle(VTERM_KEY_ENTER);
}

void exitFromTheFileMenu(VtermTerminal& term) {
  term.pressKeyAndSettle(VTERM_KEY_TAB);  // the first entry
  term.pressKeyAndSettle(VTERM_KEY_UP);   // round to Exit
  term.pressKeyAndSettle(VTERM_KEY_ENTER);
}

const char* const kLightShades = "\u2591\u2591\u2591";
const char* const kMediumShades = "\u2592\u2592\u2592";

const Run kNormalEnds[] = {
    {"textwin", "textwin", {}, {}, throughTextwin, 0, "*** The End ***"},
    {"mousetest", "mousetest", {}, {}, clicking(34, 11), 0, "quit program"},
    {"twowins", "twowins", {}, {}, steps(6), 0, "Window 2"},
    {"winlines", "winlines", {}, {}, steps(3), 0, "Line 1"},
    {"windows", "windows", {}, {}, altX, 0, kLightShades},
    {"movewin_closed", "movewin", {}, {}, pressing(VTERM_KEY_ESCAPE), 0, kLightShades},
    {"menubar_exit", "menubar", {}, {}, exitFromTheMenuBar, 0, "File   Edit   View"},
    {"filemenu_exit", "filemenu", {}, {}, exitFromTheFileMenu, 0, kMediumShades},
    {"options_ok", "options", {}, {}, pressing(VTERM_KEY_ENTER), 0, kMediumShades},
    {"msgbox", "msgbox", {}, {}, pressing(VTERM_KEY_ESCAPE), 0, kMediumShades},
    {"msgbutton_exit", "msgbutton", {}, {}, clicking(9, 8), 0, ""},
    {"browse", "browse", {sampleFile()}, {}, pressing(VTERM_KEY_ESCAPE), 0, ""},
    {"flipview", "flipview", {sampleFile()}, {}, pressing(VTERM_KEY_ESCAPE), 0, ""},
};

const Run kFatalEnds[] = {
    {"toolkit_without_the_mouse_it_requires",
     "toolkitfatal",
     {"--mouse"},
     {{"VPC_MOUSE", "off"}},
     kNothing,
     1,
     "Unable to initialize mouse."},
    {"toolkit_rectangular_menu",
     "toolkitfatal",
     {"--rectangular-menu"},
     {},
     kNothing,
     1,
     "Rectangular menus not supported"},
    {"browse_missing_file", "browse", {"no-such-file.txt"}, {}, kNothing, 1, "Can't find the file no-such-file.txt"},
    {"browse_without_arguments", "browse", {}, {}, kNothing, 1, "Incorrect number of arguments"},
    {"flipview_missing_file", "flipview", {"no-such-file.txt"}, {}, kNothing, 1, "no-such-file.txt"},
    // The graphics programs leave the terminal as it is and print their messages on it.
    {"graphics_without_a_display",
     "gscroll",
     {},
     {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
     kNothing,
     1,
     "Graphics error: "},
    {"graphics_without_the_mouse_it_requires",
     "gmenus",
     {},
     {{"VPC_DISPLAY", "headless"}, {"VPC_MOUSE", "off"}},
     kNothing,
     1,
     "Unable to initialize mouse."},
};

std::string runName(const testing::TestParamInfo<Run>& info) { return info.param.name; }

class NormalEnd : public testing::TestWithParam<Run> {};

TEST_P(NormalEnd, GivesTheTerminalBack) { expectEndsAsRun(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Programs, NormalEnd, testing::ValuesIn(kNormalEnds), runName);

class FatalMessage : public testing::TestWithParam<Run> {};

TEST_P(FatalMessage, StaysOnTheScreenWithStatusOne) { expectEndsAsRun(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Programs, FatalMessage, testing::ValuesIn(kFatalEnds), runName);

// The terminal closes while the program is in one of its other loops: a drag that polls
// only the mouse, a write blocked on a full terminal, the scanner's timed waits, a modal
// dialog, the wait for a button release after Esc.
struct Busy {
  const char* name;
  const char* program;
  std::vector<std::string> args;
  Action busy;
};

void PrintTo(const Busy& busy, std::ostream* out) { *out << busy.name; }

void dragging(VtermTerminal& term) {
  term.mouseMove(20, 2);  // Window 1's top border
  term.mouseButton(MouseButton::Left, true);
  term.waitSettled();
  term.mouseMove(25, 4);
  term.waitSettled();
}

void blockedOnOutput(VtermTerminal& term) {
  for (int i = 0; i < 200; ++i) term.pressKey(i % 2 ? VTERM_KEY_PAGEUP : VTERM_KEY_PAGEDOWN);
  term.waitWithoutReading(500);
}

void scanning(VtermTerminal& term) {
  term.pressKey(VTERM_KEY_ENTER);
  term.waitForText("scanner. Press");
}

void waitingForARelease(VtermTerminal& term) {
  term.click(10, 5);  // "Message Button" opens its panel
  term.waitSettled();
  term.pressKey(VTERM_KEY_ESCAPE);
  term.waitSettled();
}

const Busy kBusy[] = {
    {"windows_dragging", "windows", {}, dragging},
    {"browse_output_blocked", "browse", {sampleFile()}, blockedOnOutput},
    {"textwin_scanning", "textwin", {}, scanning},
    {"options_dialog", "options", {}, pressing(VTERM_KEY_TAB)},
    {"msgbutton_waiting_for_a_release", "msgbutton", {}, waitingForARelease},
};

class HangUpWhileBusy : public testing::TestWithParam<std::tuple<Busy, bool>> {};

TEST_P(HangUpWhileBusy, EndsTheProgramAtOnce) {
  const auto& [busy, ignoreSignal] = GetParam();
  VtermTerminal::Options options;
  if (ignoreSignal) options.ignoredSignals = {SIGHUP};
  VtermTerminal term;
  ASSERT_TRUE(term.start(test::programPath(busy.program), busy.args, options)) << term.describe();
  ASSERT_TRUE(term.waitFor([&] { return term.bytesReceived() > 0 && !term.modes().echo; }) && term.waitSettled())
      << term.describe();
  busy.busy(term);
  ASSERT_TRUE(term.running()) << term.describe();
  const auto cpuBefore = term.cpuTime();
  term.hangUp();
  ASSERT_TRUE(term.waitExit(2000)) << "still running after the terminal closed\n" << term.describe();
  if (ignoreSignal) {
    EXPECT_TRUE(term.exitStatus().exited) << term.describe();
  } else {
    EXPECT_EQ(term.exitStatus().signal, SIGHUP) << term.describe();
  }
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(term.cpuTime() - cpuBefore),
            std::chrono::milliseconds(500))
      << "busy after the hang-up";
}

INSTANTIATE_TEST_SUITE_P(Loops, HangUpWhileBusy, testing::Combine(testing::ValuesIn(kBusy), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<Busy, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_UnderNohup" : "_Signalled");
                         });

}  // namespace

namespace {

// A SIGCONT that follows no stop must not enter the alternate screen a second time: the
// terminal would save the cursor again (hidden, mid-screen) and restore that at the end,
// leaving the cursor hidden and the last picture in the wrong place.
TEST(ContinueWithoutAStop, LeavesTheEndAsAlways) {
  VtermTerminal::Options options;
  options.rows = 26;
  VtermTerminal term;
  ASSERT_TRUE(term.start(test::programPath("movewin"), {}, options)) << term.describe();
  ASSERT_TRUE(term.waitFor([&] { return term.bytesReceived() > 0 && !term.modes().echo; }) && term.waitSettled());
  term.mouseMove(40, 20);
  term.waitSettled();
  term.sendSignal(SIGCONT);  // as `kill -CONT` does to a program that was never stopped
  term.waitSettled();
  altX(term);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  expectTerminalGivenBack(term);
  std::string desktopRow;
  for (int column = 0; column < 80; ++column) desktopRow += "\u2591";
  EXPECT_EQ(term.rowText(0), desktopRow) << "the last picture from its first cell\n" << term.describe();
}

}  // namespace
