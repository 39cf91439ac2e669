/*
 * Runs the mousetest program on pointer and key scripts and checks its last screen, its exit code
 * and the order of the button events it wrote. Each run is a new process, so no case depends on
 * another. The event order comes from the console output through eventNames and joined, because
 * the screen shows just the latest name. With a mouse present, kQuit means that a press on the
 * quit label ended the program, and kScriptEnd that it was still running when the script was used
 * up.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process/headless_run.h"

namespace {

constexpr int kQuit = 0;       // the quit press ends the program
constexpr int kScriptEnd = 3;  // the script ran out while the program waited

// The event names the program wrote, in order, each repeat collapsed into one.
std::vector<std::string> eventNames(const std::string& output) {
  static const char* const kNames[] = {"LPressed", "RPressed", "LStill Down", "RStill Down", "LMouseUp", "RMouseUp"};
  std::vector<std::string> names;
  std::istringstream lines(output);
  std::string line;
  // Trailing blanks are stripped first, because a name has to match the whole line; lines with
  // other text, such as the labels, match none and are dropped.
  while (std::getline(lines, line)) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    for (const char* name : kNames) {
      // Compares with the last name kept, so LStill Down written ten times in a row counts once,
      // but would be listed again after a different event.
      if (line == name && (names.empty() || names.back() != line)) names.push_back(line);
    }
  }
  return names;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

TEST(Mousetest, WithoutADriverSaysSoOnTheScreenAsItWasAndEndsWithZero) {
  const test::HeadlessRun run = test::runHeadless("mousetest", "", {.env = {{"VPC_MOUSE", "off"}}});
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_EQ(run.output, "Mouse not detected.\n");
  ASSERT_TRUE(run.screen.has_value());
  // The text has 19 characters; the twentieth cell shows that a blank follows.
  EXPECT_EQ(run.screen->text(0, 0, 20), "Mouse not detected. ");
  for (int row = 1; row < 25; ++row) EXPECT_EQ(run.screen->text(0, row), std::string(80, ' ')) << "row " << row;
}

TEST(Mousetest, DrawsItsLabelsAndTheStartingPosition) {
  const test::HeadlessRun run = test::runHeadless("mousetest", "idle 3\n");
  EXPECT_EQ(run.exitCode(), kScriptEnd);
  ASSERT_TRUE(run.screen.has_value());
  const test::TextCells& screen = *run.screen;
  EXPECT_EQ(screen.text(0, 0, 33), "Press here to disable mouse      ");
  EXPECT_EQ(screen.text(33, 11, 15), " Press here to ");
  EXPECT_EQ(screen.text(33, 12, 14), " quit program ");
  EXPECT_EQ(screen.text(0, 20, 32), "Current Button Event : No event ");
  EXPECT_EQ(screen.text(0, 22, 34), "Mouse location (X,Y) :(0,0)       ");
  EXPECT_EQ(screen.attrRun(0, 20, 3), "07 07 07");
}

TEST(Mousetest, NamesButtonEventsAsTheyCome) {
  struct Case {
    const char* script;
    const char* names;
  };
  // The middle button has no names of its own: holding it shows up as RStill Down, without a press
  // or a release. In the last case the right button, still held after LMouseUp, is not named
  // again.
  const Case cases[] = {
      {"press left\nidle 3\nrelease left\nidle 3", "LPressed, LStill Down, LMouseUp"},
      {"press right\nidle 3\nrelease right\nidle 3", "RPressed, RStill Down, RMouseUp"},
      {"click left 5 5\nidle 3", "LPressed, LStill Down, LMouseUp"},  // held as a hand holds it
      {"press middle\nidle 3\nrelease middle\nidle 3", "RStill Down"},
      {"press left\nidle 2\npress right\nidle 2\nrelease left\nidle 2\nrelease right\nidle 2",
       "LPressed, LStill Down, RPressed, RStill Down, LMouseUp, RMouseUp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // The move takes the pointer off both labels first, so that a press there neither disables the
    // mouse nor quits.
    const test::HeadlessRun run = test::runHeadless("mousetest", std::string("move 10 5\n") + c.script);
    EXPECT_EQ(run.exitCode(), kScriptEnd);
    EXPECT_EQ(joined(eventNames(run.output)), c.names);
  }
}

TEST(Mousetest, TheNameStaysWhileThePointerMovesAndThePositionFollowsIt) {
  const test::HeadlessRun run =
      test::runHeadless("mousetest", "click left 5 5\nidle 2\nmove 72 19\nmove 3 4\nidle 2\n");
  ASSERT_TRUE(run.screen.has_value());
  EXPECT_EQ(run.screen->text(0, 20, 34), "Current Button Event :LMouseUp    ");
  // The last screen shows only the final position, so the one passed on the way is looked for in
  // the output.
  EXPECT_NE(run.output.find("(72,19)"), std::string::npos);
  // the five spaces after the value clear what a longer one left
  EXPECT_EQ(run.screen->text(0, 22, 34), "Mouse location (X,Y) :(3,4)       ");
}

TEST(Mousetest, ALeftPressOnTheDisableLabelWaitsForAKey) {
  struct Case {
    const char* click;
    bool disables;
  };
  // The label text fills columns 0 to 26 of row 0: a click on column 26 still counts, while column
  // 27 and row 1 are just outside.
  const Case cases[] = {
      {"click left 26 0", true}, {"click left 0 0", true},   {"click left 27 0", false},
      {"click left 5 1", false}, {"click right 5 0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    // The script holds no key, so a disabled mouse stays disabled and its prompt is still there at
    // the end.
    const test::HeadlessRun run = test::runHeadless("mousetest", std::string(c.click) + "\nidle 3\n");
    EXPECT_EQ(run.exitCode(), kScriptEnd);
    ASSERT_TRUE(run.screen.has_value());
    EXPECT_EQ(run.screen->text(0, 0, 33),
              c.disables ? "Press any key to re-enable mouse " : "Press here to disable mouse      ");
  }
}

TEST(Mousetest, AKeyReenablesTheMouseAndClicksMadeMeanwhileWait) {
  // The release of the disabling click and the right click made while disabled wait
  // in the driver's counters; after the key, presses are named before releases.
  const test::HeadlessRun run = test::runHeadless(
      "mousetest", "click left 10 0\nidle 2\nclick right 60 20\nidle 2\nkey x\nidle 3\nclick left 40 12\n");
  EXPECT_EQ(run.exitCode(), kQuit);
  ASSERT_TRUE(run.screen.has_value());
  EXPECT_EQ(run.screen->text(0, 0, 33), "Press here to disable mouse      ");
  // The last LPressed is the click at 40 12 on the quit label. It has no LMouseUp after it because
  // the press itself ends the program.
  EXPECT_EQ(joined(eventNames(run.output)), "LPressed, RPressed, LMouseUp, RMouseUp, LPressed");
}

TEST(Mousetest, OnlyALeftPressOnTheQuitLabelEndsTheProgram) {
  struct Case {
    const char* click;
    bool quits;
  };
  // The active area is columns 34 to 46 of rows 11 and 12. The blanks drawn around the text at
  // columns 33 and 47 do not belong to it, and each miss lies one cell outside or uses the right
  // button.
  const Case cases[] = {
      {"click left 34 11", true},  {"click left 46 12", true},   {"click left 40 12", true},
      {"click left 33 11", false}, {"click left 47 11", false},  {"click left 34 10", false},
      {"click left 34 13", false}, {"click right 34 11", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    const test::HeadlessRun run = test::runHeadless("mousetest", std::string(c.click) + "\nidle 3\n");
    EXPECT_EQ(run.exitCode(), c.quits ? kQuit : kScriptEnd);
  }
}

TEST(Mousetest, APressHeldIntoTheQuitLabelDoesNotQuit) {
  // The button goes down at 5 5 and is already held when the pointer reaches 40 11 inside the
  // label, so what counts is where the press happened.
  const test::HeadlessRun run =
      test::runHeadless("mousetest", "move 5 5\npress left\nidle 2\nmove 40 11\nidle 2\nrelease left\nidle 2\n");
  EXPECT_EQ(run.exitCode(), kScriptEnd);
}

}  // namespace
