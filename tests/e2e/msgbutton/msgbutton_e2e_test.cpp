#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/terminal/vterm_terminal.h"

// msgbutton in a pseudo-terminal. The background panel's frame: (0, 0), 62 x 22.
// "Message Button": frame (4, 4), text at (6, 5). "Exit": frame (7, 7), text at
// (9, 8). The counter: frame (23, 13), client (24, 14) 6 x 1. The message panel,
// while open: frame (30, 10), 32 x 5, close box at (32, 10), text at (32, 11).
namespace {

using test::VtermTerminal;

constexpr int kCounterRow = 14;

bool startMsgbutton(VtermTerminal& term, bool mouse = true) {
  VtermTerminal::Options options;
  if (!mouse) options.env.emplace_back("VPC_MOUSE", "off");
  return term.start(test::programPath("msgbutton"), {}, options) && term.waitForText("Message Button") &&
         term.waitSettled();
}

bool messageShown(const VtermTerminal& term) { return term.rowText(11, 32, 14) == "Message Button"; }

// The number the counter shows (the digits from its first column), or -1 for none.
long counterValue(const VtermTerminal& term) {
  const std::string line = term.rowText(kCounterRow, 24, 6);
  try {
    return std::stol(line);
  } catch (...) {
    return -1;
  }
}

// User and system CPU time of a process so far, in seconds.
double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(content.substr(content.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) ticks += std::stol(field);  // utime, stime
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

TEST(MsgbuttonE2e, ShowsTheButtonsAndTheCounterOnTheShadedPanel) {
  VtermTerminal term;
  ASSERT_TRUE(startMsgbutton(term)) << term.describe();
  EXPECT_EQ(term.rowText(0, 0, 5), "╔┤◘├═") << "the panel starts selected";
  EXPECT_EQ(term.rowText(4, 4, 18), "┌────────────────┐") << term.describe();
  EXPECT_EQ(term.rowText(5, 4, 18), "│ Message Button │");
  EXPECT_EQ(term.rowText(8, 7, 8), "│ Exit │");
  EXPECT_EQ(term.rowText(13, 23, 8), "┌┤◘├───┐");
  EXPECT_EQ(term.rowText(kCounterRow, 23, 8), "│      │");
  EXPECT_EQ(term.cell(1, 1).cp437, 0xB1);
  EXPECT_EQ(term.attrAt(1, 1), 0x07);
  EXPECT_EQ(term.attrAt(6, 5), 0x0F) << "text in the monochrome scheme";
}

TEST(MsgbuttonE2e, MessageButtonOpensThePanelAndEscClosesItAtOnce) {
  VtermTerminal term;
  ASSERT_TRUE(startMsgbutton(term)) << term.describe();
  term.pressKeyAndSettle(VTERM_KEY_TAB);  // "Message Button"
  EXPECT_EQ(term.rowText(4, 4, 3), "╔══") << term.describe();
  term.pressKeyAndSettle(VTERM_KEY_ENTER);
  ASSERT_TRUE(term.waitFor([&] { return messageShown(term); })) << term.describe();
  EXPECT_EQ(term.rowText(10, 30, 5), "╔┤◘├═") << "the panel is the target";
  EXPECT_EQ(term.rowText(4, 4, 3), "┌──") << "the button gave up the target";

  term.pressKeyAndSettle(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(term.waitFor([&] { return !messageShown(term); })) << term.describe();
  EXPECT_EQ(term.cell(40, 12).cp437, 0xB1);
  // With no button held the next key is read at once: Tab, with no target, selects
  // the background panel.
  term.pressKeyAndSettle(VTERM_KEY_TAB);
  ASSERT_TRUE(term.waitFor([&] { return term.rowText(0, 0, 3) == "╔┤◘"; })) << term.describe();
  term.typeChar('x', VTERM_MOD_ALT);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().code, 0);
}

TEST(MsgbuttonE2e, TheCloseBoxClosesTheMessagePanelAndExitEnds) {
  VtermTerminal term;
  ASSERT_TRUE(startMsgbutton(term)) << term.describe();
  term.clickAndSettle(10, 5);
  ASSERT_TRUE(term.waitFor([&] { return messageShown(term); })) << term.describe();
  term.clickAndSettle(32, 10);
  ASSERT_TRUE(term.waitFor([&] { return !messageShown(term); })) << term.describe();
  EXPECT_TRUE(term.running());
  // The release of that click was swallowed, so the next click is a whole one.
  term.clickAndSettle(10, 8);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().code, 0);
}

TEST(MsgbuttonE2e, AltXWhileTheMessagePanelIsOpenEnds) {
  VtermTerminal term;
  ASSERT_TRUE(startMsgbutton(term)) << term.describe();
  term.clickAndSettle(10, 5);
  ASSERT_TRUE(term.waitFor([&] { return messageShown(term); })) << term.describe();
  term.typeChar('x', VTERM_MOD_ALT);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_TRUE(term.exitStatus().exited);
  EXPECT_EQ(term.exitStatus().code, 0);
  EXPECT_FALSE(messageShown(term)) << "the panel left the screen as it was";
}

TEST(MsgbuttonE2e, ExitFromTheKeyboardEnds) {
  VtermTerminal term;
  ASSERT_TRUE(startMsgbutton(term)) << term.describe();
  term.pressKeyAndSettle(VTERM_KEY_TAB);
  term.pressKeyAndSettle(VTERM_KEY_TAB);
  ASSERT_EQ(term.rowText(7, 7, 3), "╔══") << term.describe();
  term.pressKey(VTERM_KEY_ENTER);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().code, 0);
}

TEST(MsgbuttonE2e, TheCounterCountsWhileThePointerRestsOnItWithoutSpinningACore) {
  VtermTerminal term;
  ASSERT_TRUE(startMsgbutton(term)) << term.describe();
  term.mouseMove(26, kCounterRow);
  ASSERT_TRUE(term.waitFor([&] { return counterValue(term) >= 5; })) << term.describe();

  const double cpuBefore = cpuSeconds(term.pid());
  const long valueBefore = counterValue(term);
  const auto wallBefore = std::chrono::steady_clock::now();
  term.waitFor([] { return false; }, 1000);  // reads the screen for a second
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  const double cpu = cpuSeconds(term.pid()) - cpuBefore;
  const long counted = counterValue(term) - valueBefore;
  EXPECT_GT(counted, 0) << "still counting with the pointer at rest";
  RecordProperty("counts_per_second", static_cast<int>(counted / wall));
  RecordProperty("cpu_percent", static_cast<int>(100 * cpu / wall));
  // A loop that spun would take a whole core; the throttled idle loop takes a few percent.
  EXPECT_LT(cpu / wall, 0.5) << "CPU " << cpu << " s in " << wall << " s";

  term.mouseMove(40, 3);
  ASSERT_TRUE(term.waitSettled(300)) << "the count stops when the pointer leaves" << term.describe();
  const long stopped = counterValue(term);
  term.waitFor([] { return false; }, 300);
  EXPECT_EQ(counterValue(term), stopped);
  EXPECT_TRUE(term.running());
}

TEST(MsgbuttonE2e, WithoutAMouseDriverTheCounterNeverCounts) {
  VtermTerminal term;
  ASSERT_TRUE(startMsgbutton(term, false)) << term.describe();
  EXPECT_EQ(term.mouseMode(), 0);
  for (int tab = 0; tab < 3; ++tab) term.pressKeyAndSettle(VTERM_KEY_TAB);  // the buttons, then the counter
  term.waitFor([] { return false; }, 300);
  EXPECT_EQ(term.rowText(kCounterRow, 24, 6), "      ") << term.describe();
  term.typeChar('x', VTERM_MOD_ALT);
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().code, 0);
}

}  // namespace
