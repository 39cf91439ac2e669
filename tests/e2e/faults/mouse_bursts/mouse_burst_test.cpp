#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/terminal/vterm_terminal.h"
#include "tests/support/text/text_cells.h"

// Over SSH, through tmux or from a fast hand, a press, its motions and its release can
// reach the program in one read. Each gesture, sent step by step with the program
// drawing in between and then as one write, must leave the same screen.
namespace {

using test::MouseButton;
using test::TextCells;
using test::VtermTerminal;

struct Step {
  enum Kind { Move, Press, Release } kind;
  int column = 0;
  int row = 0;
};

struct Gesture {
  const char* name;
  const char* program;
  const char* ready;  // text on the screen once the program waits for input
  std::vector<Step> steps;
};

void PrintTo(const Gesture& gesture, std::ostream* out) { *out << gesture.name; }

std::vector<Step> drag(int fromColumn, int fromRow, int toColumn, int toRow) {
  return {{Step::Move, fromColumn, fromRow}, {Step::Press}, {Step::Move, toColumn, toRow}, {Step::Release}};
}

std::vector<Step> click(int column, int row) { return {{Step::Move, column, row}, {Step::Press}, {Step::Release}}; }

const Gesture kGestures[] = {
    {"MovewinFrameDrag", "movewin", "", drag(15, 5, 25, 8)},
    {"MovewinCornerResize", "movewin", "", drag(36, 16, 46, 20)},
    {"WindowsClickRaises", "windows", "Window 3", click(40, 12)},
    {"WindowsFrameDrag", "windows", "Window 3", drag(60, 5, 55, 8)},
    {"WindowsCornerResize", "windows", "Window 3", drag(71, 16, 75, 20)},
    {"WindowsDragOntoAnother", "windows", "Window 3", drag(60, 10, 40, 10)},
    {"WindowsCloseBox", "windows", "Window 3", click(52, 5)},
    {"MenubarClickOpensAPulldown", "menubar", "File", click(16, 0)},
    {"MenubarPressDragAndReleaseChoose",
     "menubar",
     "File",
     {{Step::Move, 8, 0}, {Step::Press}, {Step::Move, 20, 2}, {Step::Move, 20, 3}, {Step::Release}}},
    {"MsgbuttonClickShowsTheMessage", "msgbutton", "Message Button", click(10, 5)},
    {"OptionsClickOnALabel", "options", "Compiler Options", click(38, 12)},
};

void send(VtermTerminal& term, const Step& step) {
  if (step.kind == Step::Move) term.mouseMove(step.column, step.row);
  if (step.kind != Step::Move) term.mouseButton(MouseButton::Left, step.kind == Step::Press);
}

// The screen after the gesture, none when the program did not get there; description
// receives what the terminal showed.
std::optional<TextCells> screenAfter(const Gesture& gesture, bool oneWrite, std::string& description) {
  VtermTerminal term;
  const bool started =
      term.start(test::programPath(gesture.program)) && term.waitForText(gesture.ready) && term.waitIdle();
  if (started) {
    term.holdInput(oneWrite);
    for (const Step& step : gesture.steps) {
      send(term, step);
      if (!oneWrite) term.waitIdle();
    }
    term.holdInput(false);
  }
  const bool settled = started && term.waitIdle(150);
  description = term.describe();
  if (!settled) return std::nullopt;
  return TextCells::fromTerminal(term);
}

class MouseBurst : public testing::TestWithParam<Gesture> {};

TEST_P(MouseBurst, SentAsOneWriteLeavesTheScreenItLeavesAtAHandsPace) {
  std::string pacedScreen;
  const std::optional<TextCells> paced = screenAfter(GetParam(), false, pacedScreen);
  ASSERT_TRUE(paced) << pacedScreen;
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::string burstScreen;
    const std::optional<TextCells> burst = screenAfter(GetParam(), true, burstScreen);
    ASSERT_TRUE(burst) << burstScreen;
    EXPECT_EQ(burst->differencesFrom(*paced), "") << "attempt " << attempt << "\npaced:\n"
                                                  << pacedScreen << "\nin one write:\n"
                                                  << burstScreen;
  }
}

INSTANTIATE_TEST_SUITE_P(Gestures, MouseBurst, testing::ValuesIn(kGestures),
                         [](const testing::TestParamInfo<Gesture>& info) { return info.param.name; });

// The driver keeps counts and a position, not a queue: a flood of clicks reaches the
// program as fast as it polls, and the key typed behind it, Alt-X, ends the program.
TEST(MouseFlood, TenThousandClicksNeitherLoseNorHoldBackTheKeyBehindThem) {
  VtermTerminal term;
  ASSERT_TRUE(term.start(test::programPath("menubar")) && term.waitForText("File") && term.waitSettled())
      << term.describe();
  std::string flood;
  for (int i = 0; i < 10000; ++i) flood += "\x1b[<0;61;21M\x1b[<0;61;21m";
  term.sendRaw(flood + "\x1bx");
  ASSERT_TRUE(term.waitExit()) << term.describe();
  EXPECT_EQ(term.exitStatus().code, 0);
}

}  // namespace
