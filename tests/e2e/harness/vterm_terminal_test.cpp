/*
 * Checks the VtermTerminal harness by running short shell scripts in it and comparing what it
 * reports with what the script is known to do. A test starts a shell, waits for a text, a cell or
 * the exit, and then reads the screen, modes, status or counters; the wait has to come first
 * because output arrives while the test runs. Scripts whose screen is examined alive end in a long
 * sleep, and the others are left to finish.
 */
#include "tests/support/terminal/vterm_terminal.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

// The harness against the plain shell tools, so that it is known to work before any
// program of the suite runs in it.
namespace {

using test::VtermTerminal;

// True means that the child was started, not that the script succeeded; a script's own failure
// shows up in its exit status.
bool startShell(VtermTerminal& term, const std::string& script, const VtermTerminal::Options& options = {}) {
  return term.start("/bin/sh", {"-c", script}, options);
}

// The screen's text from the first row on, as whitespace-separated words.
std::string words(const VtermTerminal& term) {
  // Splitting on whitespace drops the padding and row breaks, so expected texts need not know
  // where a long line wraps.
  std::istringstream in(term.screenText());
  std::string word, out;
  while (in >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

// Puts the pty in raw mode, runs setup, then prints the next count bytes read in hex and "end".
std::string hexEchoScript(int count, const std::string& setup = "") {
  // Raw mode comes before "ready", so keys sent after that word reach head at once, unechoed and
  // with Enter still 0d. The count must match the bytes expected: with fewer, "end" is never
  // printed. The -v makes od print repeated rows in full.
  return "stty raw -echo; printf 'ready '; " + setup + "head -c " + std::to_string(count) +
         " | od -An -tx1 -v | tr '\\n' ' '; printf end; sleep 30";
}

TEST(VtermTerminal, ReadsCharactersAsUnicodeAndCodePage437) {
  VtermTerminal term;
  // The octal escapes are the UTF-8 bytes of U+2554, U+00E9 and U+20AC, after a plain "a".
  ASSERT_TRUE(startShell(term, "printf 'a\\342\\225\\224\\303\\251\\342\\202\\254'; sleep 30"));
  // Column 3 is written last, so once it is filled the cells before it are too.
  ASSERT_TRUE(term.waitFor([&] { return term.cell(3, 0).ch != U' '; })) << term.describe();

  struct Case {
    int column;
    char32_t unicode;
    int cp437;
  };
  // The euro sign has no place in code page 437 and gives -1; the untouched column 4 reads as a
  // space.
  for (const Case& c : {Case{0, U'a', 0x61}, Case{1, U'\u2554', 0xC9}, Case{2, U'\u00E9', 0x82}, Case{3, U'\u20AC', -1},
                        Case{4, U' ', 0x20}}) {
    SCOPED_TRACE("column " + std::to_string(c.column));
    EXPECT_EQ(term.cell(c.column, 0).ch, c.unicode);
    EXPECT_EQ(term.cell(c.column, 0).cp437, c.cp437);
  }
  EXPECT_EQ(term.rowText(0, 0, 4), "a\u2554\u00E9\u20AC");
}

// An attribute holds the background in its high four bits and the foreground in the low four. ANSI
// and PC number red and blue the other way round, so "34;47" is 0x71, blue on light grey, and the
// added 7 swaps the halves to 0x17.
TEST(VtermTerminal, MapsTerminalColoursToPcColours) {
  struct Case {
    const char* sgr;
    uint8_t attr;
  };
  const Case cases[] = {
      {"0", 0x07},                             // terminal defaults: light grey on black
      {"31;44", 0x14},                         // ANSI red on ANSI blue: PC red 4 on PC blue 1
      {"33;46", 0x36},                         // yellow is the PC's brown, cyan its 3
      {"1;32", 0x0A},                          // bold on a dark colour shows bright
      {"97;101", 0xCF},                        // bright white on bright red
      {"7", 0x70},                             // reverse video of the defaults
      {"34;47;7", 0x17},                       // reverse swaps explicit colours too
      {"38;5;244", 0x08},                      // a 256-colour grey reads as the nearest PC colour, dark grey
      {"38;2;250;250;70;48;2;0;0;200", 0x1E},  // direct colours too: yellow on blue
  };
  std::string script = "printf '";
  // Each case prints one X in its own column and then resets, so no style carries over to the next
  // and case i can be read at column i.
  for (const Case& c : cases) script += std::string("\\033[") + c.sgr + "mX\\033[0m";
  script += "'; sleep 30";
  VtermTerminal term;
  ASSERT_TRUE(startShell(term, script));
  const int count = static_cast<int>(std::size(cases));
  ASSERT_TRUE(term.waitFor([&] { return term.cell(count - 1, 0).ch == U'X'; })) << term.describe();
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(cases[i].sgr);
    EXPECT_EQ(term.attrAt(i, 0), cases[i].attr);
  }
  // The first three cases again, read as one run of hex attributes.
  EXPECT_EQ(term.attrRun(0, 0, 3), "07 14 36");
  // The script's last sequence was a reset.
  EXPECT_TRUE(term.penIsDefault());
}

TEST(VtermTerminal, SendsKeysAsTheTerminalEncodesThem) {
  VtermTerminal term;
  // 28 is the sum of the bytes below: 3 for Up, 6 for Shift-Left, 3 for F1, 5 for F12, 3 for
  // Shift-Tab, 1 for Enter, 2 for Alt-X, 1 for Ctrl-A, 2 for the UTF-8 letter and 2 raw.
  ASSERT_TRUE(startShell(term, hexEchoScript(28)));
  ASSERT_TRUE(term.waitForText("ready")) << term.describe();
  term.pressKey(VTERM_KEY_UP);
  term.pressKey(VTERM_KEY_LEFT, VTERM_MOD_SHIFT);
  term.pressFunctionKey(1);
  term.pressFunctionKey(12);
  term.pressKey(VTERM_KEY_TAB, VTERM_MOD_SHIFT);
  term.pressKey(VTERM_KEY_ENTER);
  term.typeChar('x', VTERM_MOD_ALT);
  term.typeChar('a', VTERM_MOD_CTRL);
  term.typeText("\u00E9");
  term.sendRaw("\x1b[");
  ASSERT_TRUE(term.waitForText("end")) << term.describe();
  EXPECT_EQ(words(term),
            "ready 1b 5b 41 1b 5b 31 3b 32 44 1b 4f 50 1b 5b 32 34 7e 1b 5b 5a 0d 1b 78 01 c3 a9 1b 5b end")
      << term.describe();
}

TEST(VtermTerminal, SendsMouseReportsOnlyInTheModeTheProgramAsked) {
  VtermTerminal term;
  // The pause after "ready" leaves time for a click before the two modes are switched on. 37 bytes
  // are the motion report's 10 and three button reports of 9 each.
  ASSERT_TRUE(startShell(term, hexEchoScript(37, "sleep 0.3; printf '\\033[?1003h\\033[?1006hon '; ")));
  ASSERT_TRUE(term.waitForText("ready")) << term.describe();
  // Had it sent anything, those bytes would come first in the hex output and shift all that
  // follows.
  term.click(1, 1);  // mouse reporting still off: nothing goes out
  ASSERT_TRUE(term.waitForText("on")) << term.describe();
  EXPECT_EQ(term.mouseMode(), 3);
  // Cells count from 0 here but from 1 in the reports, so (4, 2) goes out as 5;3.
  term.mouseMove(4, 2);
  term.mouseButton(test::MouseButton::Left, true);
  term.mouseButton(test::MouseButton::Left, false);
  term.mouseButton(test::MouseButton::Right, true);
  ASSERT_TRUE(term.waitForText("end")) << term.describe();
  // ESC[<35;5;3M motion, ESC[<0;5;3M press, ESC[<0;5;3m release, ESC[<2;5;3M right press
  EXPECT_EQ(words(term),
            "ready on 1b 5b 3c 33 35 3b 35 3b 33 4d 1b 5b 3c 30 3b 35 3b 33 4d 1b 5b 3c 30 3b 35 3b 33 6d "
            "1b 5b 3c 32 3b 35 3b 33 4d end")
      << term.describe();
}

TEST(VtermTerminal, ReportsHowTheProgramEnded) {
  // A program that exits has its code and signal 0; one killed by a signal has code -1 and the
  // signal's number. A path that can't be run still starts a child, which ends with 127. The exec
  // puts sleep in the shell's place, so the signal reaches the very process whose end is reported.
  struct Case {
    std::string path;
    std::vector<std::string> args;
    int signal;  // sent once it runs, 0: none
    test::ExitStatus expected;
  };
  const Case cases[] = {
      {"/bin/sh", {"-c", "exit 7"}, 0, {true, 7, 0}},
      {"/bin/sh", {"-c", "exec sleep 30"}, SIGTERM, {false, -1, SIGTERM}},
      {"/bin/sh", {"-c", "exec sleep 30"}, SIGQUIT, {false, -1, SIGQUIT}},
      {"/nonexistent/program", {}, 0, {true, 127, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + (c.args.empty() ? "" : " " + c.args.back()) + " signal " + std::to_string(c.signal));
    VtermTerminal term;
    ASSERT_TRUE(term.start(c.path, c.args));
    EXPECT_GT(term.pid(), 0);
    if (c.signal) {
      // Shows that the program would not have ended by itself, so the end seen later is the
      // signal's doing.
      EXPECT_FALSE(term.waitExit(200));
      EXPECT_TRUE(term.running());
      term.sendSignal(c.signal);
    }
    ASSERT_TRUE(term.waitExit()) << term.describe();
    EXPECT_FALSE(term.running());
    EXPECT_EQ(term.exitStatus().exited, c.expected.exited);
    EXPECT_EQ(term.exitStatus().code, c.expected.code);
    EXPECT_EQ(term.exitStatus().signal, c.expected.signal);
  }
}

TEST(VtermTerminal, ReadsTheLineDisciplineModesEvenAfterTheEnd) {
  VtermTerminal cooked;
  ASSERT_TRUE(startShell(cooked, "printf ready; sleep 30"));
  ASSERT_TRUE(cooked.waitForText("ready"));
  EXPECT_TRUE(cooked.modes().echo);
  EXPECT_TRUE(cooked.modes().canonical);
  EXPECT_TRUE(cooked.modes().signals);

  VtermTerminal raw;
  // No sleep here: the shell is gone by the time its modes and its last output are read.
  ASSERT_TRUE(startShell(raw, "stty -echo -icanon -isig; printf ready"));
  ASSERT_TRUE(raw.waitExit()) << raw.describe();
  EXPECT_TRUE(raw.contains("ready")) << "output written just before the end is kept\n" << raw.describe();
  EXPECT_FALSE(raw.modes().echo);
  EXPECT_FALSE(raw.modes().canonical);
  EXPECT_FALSE(raw.modes().signals);
}

TEST(VtermTerminal, TracksCursorScreenBellAndPen) {
  VtermTerminal term;
  // The read holds the first state, alternate screen, hidden cursor and coloured pen, until the
  // test has looked at it and presses Enter.
  ASSERT_TRUE(startShell(term,
                         "printf '\\033[?1049h\\033[?25l\\033[3;5H\\a\\033[1;31mon'; read x; "
                         "printf '\\033[0m\\033[?25h\\033[?1049loff'; sleep 30"));
  ASSERT_TRUE(term.waitForText("on")) << term.describe();
  EXPECT_TRUE(term.altScreen());
  EXPECT_FALSE(term.cursorVisible());
  // The sequence 3;5H counts from 1, so "on" starts at column 4 of row 2 and leaves the cursor at
  // column 6.
  EXPECT_EQ(term.cursorColumn(), 6);
  EXPECT_EQ(term.cursorRow(), 2);
  EXPECT_EQ(term.bellCount(), 1);
  EXPECT_FALSE(term.penIsDefault());
  // Bold red shows as bright red, 12, on black.
  EXPECT_EQ(term.attrAt(4, 2), 0x0C);

  term.pressKey(VTERM_KEY_ENTER);
  ASSERT_TRUE(term.waitForText("off")) << term.describe();
  EXPECT_FALSE(term.altScreen());
  EXPECT_TRUE(term.cursorVisible());
  EXPECT_TRUE(term.penIsDefault());
  EXPECT_FALSE(term.contains("on")) << "the alternate screen's text is gone\n" << term.describe();
}

TEST(VtermTerminal, ResizeReachesTheProgram) {
  VtermTerminal term;
  // The shell runs a trap once its current command has ended, so the loop sleeps in short pieces
  // instead of one long one.
  ASSERT_TRUE(startShell(term, "trap 'stty size' WINCH; stty size; while :; do sleep 0.02; done"));
  ASSERT_TRUE(term.waitForText("25 80")) << term.describe();
  // Columns come first here, while stty prints rows first: 100 by 30 reads back as "30 100".
  term.resize(100, 30);
  EXPECT_EQ(term.columns(), 100);
  EXPECT_EQ(term.rows(), 30);
  ASSERT_TRUE(term.waitForText("30 100")) << term.describe();
  // A row's text has the full new width, blanks included.
  EXPECT_EQ(term.rowText(0).size(), 100u);
}

TEST(VtermTerminal, HangUpEndsTheProgram) {
  VtermTerminal term;
  // With exec the hang-up meets sleep itself, and the signal reported is the one that ended it.
  ASSERT_TRUE(startShell(term, "printf ready; exec sleep 30"));
  ASSERT_TRUE(term.waitForText("ready")) << term.describe();
  term.hangUp();
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().signal, SIGHUP);
}

TEST(VtermTerminal, StartsTheProgramWithTheSignalsAskedForIgnored) {
  struct Case {
    std::vector<int> ignored;
    bool survives;
  };
  for (const Case& c : {Case{{}, false}, Case{{SIGHUP}, true}}) {
    SCOPED_TRACE(c.survives ? "SIGHUP ignored" : "default SIGHUP");
    VtermTerminal::Options options;
    // An ignored signal stays ignored across exec, so the shell starts out with it ignored.
    options.ignoredSignals = c.ignored;
    VtermTerminal term;
    // The shell signals itself; with the default action it dies before it can print.
    ASSERT_TRUE(startShell(term, "kill -HUP $$; printf survived; sleep 30", options));
    if (c.survives) {
      EXPECT_TRUE(term.waitForText("survived")) << term.describe();
      EXPECT_TRUE(term.running());
    } else {
      ASSERT_TRUE(term.waitExit()) << term.describe();
      EXPECT_EQ(term.exitStatus().signal, SIGHUP);
    }
  }
}

TEST(VtermTerminal, MeasuresTheProcessorTimeOfTheProgram) {
  using std::chrono::milliseconds;
  VtermTerminal idle;
  ASSERT_TRUE(startShell(idle, "printf ready; exec sleep 30"));
  VtermTerminal busy;
  ASSERT_TRUE(startShell(busy, "printf ready; while :; do :; done"));
  ASSERT_TRUE(idle.waitForText("ready") && busy.waitForText("ready"));
  // Neither program writes after "ready", so these waits serve as a stretch of time in which one
  // spins and the other sleeps.
  busy.waitSettled(300);
  idle.waitSettled(300);
  EXPECT_LT(idle.cpuTime(), milliseconds(100)) << "sleeping";
  EXPECT_GT(busy.cpuTime(), milliseconds(150)) << "spinning";

  busy.sendSignal(SIGTERM);
  ASSERT_TRUE(busy.waitExit());
  // Once the program has ended its time is final, and a later reading must give the same value.
  const auto total = busy.cpuTime();
  EXPECT_GT(total, milliseconds(150)) << "after the end: the whole run";
  busy.waitSettled(50);
  EXPECT_EQ(busy.cpuTime(), total);
}

TEST(VtermTerminal, StallsTheProgramWhileNotReadingItsOutput) {
  VtermTerminal term;
  // A million bytes are far more than a pty buffers, so the writer has to stop until someone
  // reads.
  ASSERT_TRUE(startShell(term, "head -c 1000000 /dev/zero | tr '\\0' x; exit 7"));
  term.waitWithoutReading(400);
  EXPECT_LT(term.bytesReceived(), 1000000u);
  EXPECT_GE(term.unreadOutput(), 1024) << "the pty is full";
  // The writer is blocked in the full pty, not finished.
  std::ifstream stat("/proc/" + std::to_string(term.pid()) + "/stat");
  std::string pid, name, state;
  // The line starts with the process id, the name in parentheses and the state letter; "sh" holds
  // no space, so reading by words finds the state third. Z would mean a program that has ended.
  stat >> pid >> name >> state;
  EXPECT_NE(state, "Z") << "ended although nobody read its output";
  // Waiting for the end reads the output again, which frees the writer; the count below shows that
  // nothing was lost on the way.
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().code, 7);
  EXPECT_EQ(term.bytesReceived(), 1000000u);
}

TEST(VtermTerminal, SettlesOnlyWhenOutputStops) {
  VtermTerminal quiet;
  ASSERT_TRUE(startShell(quiet, "printf hello; sleep 30"));
  ASSERT_TRUE(quiet.waitForText("hello"));
  EXPECT_TRUE(quiet.waitSettled(50));
  EXPECT_EQ(quiet.bytesReceived(), 5u);
  EXPECT_GE(quiet.lastOutputTime(), quiet.startTime());

  VtermTerminal busy;
  ASSERT_TRUE(startShell(busy, "while :; do printf x; sleep 0.02; done"));
  ASSERT_TRUE(busy.waitForText("x"));
  // An x about every 20 ms never leaves the 400 ms of silence asked for, so the wait has to give
  // up and return false.
  EXPECT_FALSE(busy.waitSettled(400, 1200)) << busy.describe();
}

TEST(VtermTerminal, TellsOutputCutInsideAnEscapeSequence) {
  struct Case {
    const char* output;
    bool clean;
  };
  // The three unclean outputs stop inside a colour sequence, right after an escape, and in a title
  // that lacks its terminator. The scripts end at once, since the question is how the output stood
  // at the end.
  for (const Case& c : {Case{"text\\033[1;31mred\\033[0m", true}, Case{"text\\033[1;3", false},
                        Case{"text\\033", false}, Case{"text\\033]0;a title", false}}) {
    SCOPED_TRACE(c.output);
    VtermTerminal term;
    ASSERT_TRUE(startShell(term, std::string("printf '") + c.output + "'"));
    ASSERT_TRUE(term.waitExit()) << term.describe();
    EXPECT_EQ(term.outputEndsCleanly(), c.clean) << term.describe();
  }
}

TEST(VtermTerminal, GivesTheChildACleanEnvironment) {
  // Set in the test's own process to show that the child does not inherit them.
  setenv("VPC_DISPLAY", "headless", 1);
  setenv("LINES", "10", 1);
  VtermTerminal::Options options;
  options.term = "tmux-256color";
  options.env = {{"FOO", "bar"}, {"HOME", "/elsewhere"}};
  VtermTerminal term;
  ASSERT_TRUE(startShell(term,
                         "printf '%s|%s|%s|%s|%s' \"$TERM\" \"${VPC_DISPLAY-none}\" \"${LINES-none}\" \"$FOO\" "
                         "\"$HOME\"; sleep 30",
                         options));
  // The child has its environment by now; removing them keeps later tests in this process
  // unaffected.
  unsetenv("VPC_DISPLAY");
  unsetenv("LINES");
  ASSERT_TRUE(term.waitForText("/elsewhere")) << term.describe();
  EXPECT_EQ(term.screenText(0, 1), "tmux-256color|none|none|bar|/elsewhere");
}

}  // namespace
