#include "platform/terminal/screen_view.h"

#include <gtest/gtest.h>

#include <array>

namespace pc {
namespace {

// Video memory and what the view is told of it; not to be copied (text points at cells).
struct Screen {
  std::array<uint8_t, kTextColumns * kTextRows * 2> cells{};
  TextScreen text{.cells = cells.data()};

  Screen() = default;
  Screen(const Screen&) = delete;
  void put(int column, int row, uint8_t ch) { cells[(row * kTextColumns + column) * 2] = ch; }
};

ScreenView activeView(Screen& screen) {
  ScreenView view;
  view.resize(80, 24);
  view.follow(screen.text);
  return view;
}

TEST(ScreenView, OnlyATerminalOneRowShortViewsPartOfTheScreen) {
  const struct {
    int columns, rows;
    bool active;
  } sizes[] = {{80, 24, true},   {132, 24, true}, {0, 24, true},   {80, 25, false},
               {100, 40, false}, {79, 24, false}, {80, 23, false}, {0, 0, false}};
  for (const auto& size : sizes) {
    ScreenView view;
    view.resize(size.columns, size.rows);
    EXPECT_EQ(view.active(), size.active) << size.columns << " x " << size.rows;
    EXPECT_EQ(view.pointerRow(23), 23) << "the view starts at the top";
    EXPECT_EQ(view.top(), size.active ? 1 : 0) << "a report on the last row turns an active view down";
  }
}

TEST(ScreenView, ThePointerPushesTheViewAtItsFirstAndLastRows) {
  Screen screen;
  ScreenView view = activeView(screen);
  const struct {
    int terminalRow;
    int screenRow;  // where the report points, as the user saw it
    int topAfter;
  } steps[] = {{10, 10, 0}, {22, 22, 0}, {23, 23, 1}, {23, 24, 1}, {12, 13, 1}, {0, 1, 0}, {0, 0, 0}};
  for (const auto& step : steps) {
    EXPECT_EQ(view.pointerRow(step.terminalRow), step.screenRow) << "terminal row " << step.terminalRow;
    EXPECT_EQ(view.top(), step.topAfter) << "terminal row " << step.terminalRow;
  }
  view.resize(80, 25);
  EXPECT_EQ(view.top(), 0) << "a terminal that grew shows the screen from the top";
}

TEST(ScreenView, FollowsAChangeThatReachesOneEdgeRowOnly) {
  Screen screen;
  ScreenView view = activeView(screen);
  const struct {
    const char* what;
    int firstRow, lastRow;  // rows changed, -1 for none
    int topAfter;
  } steps[] = {
      {"a prompt on the last row", 24, -1, 1},   {"a change in the middle", 12, -1, 1},
      {"both edge rows at once", 0, 24, 1},      {"a menu opening from the top", 0, 5, 0},
      {"the last row and the middle", 24, 9, 1},
  };
  for (const auto& step : steps) {
    for (int row : {step.firstRow, step.lastRow})
      if (row >= 0) screen.put(3, row, static_cast<uint8_t>(screen.cells[(row * kTextColumns + 3) * 2] + 1));
    view.follow(screen.text);
    EXPECT_EQ(view.top(), step.topAfter) << step.what;
  }
}

TEST(ScreenView, TheMouseCursorWinsOverTheTextCursorWhichWinsOverAChange) {
  Screen screen;
  ScreenView view = activeView(screen);
  screen.put(0, 0, 'x');
  screen.text.cursorRow = 24;  // console output goes on at the bottom
  view.follow(screen.text);
  EXPECT_EQ(view.top(), 1);
  screen.text.cursorColumn = 5;  // still on the last row: the view stays
  screen.put(0, 0, 'y');
  view.follow(screen.text);
  EXPECT_EQ(view.top(), 1);
  screen.put(0, 0, 'z');
  screen.text.cursorColumn = 7;  // the text cursor moves on the last row, but
  screen.text.mouseColumn = 4;
  screen.text.mouseRow = 0;  // the program put the pointer on the first row
  view.follow(screen.text);
  EXPECT_EQ(view.top(), 0);
  screen.text.cursorRow = 12;  // a cursor off the edge rows says nothing
  view.follow(screen.text);
  EXPECT_EQ(view.top(), 0);
}

TEST(ScreenView, AViewOfTheWholeScreenFollowsNothing) {
  Screen screen;
  ScreenView view;
  view.resize(80, 25);
  view.follow(screen.text);
  screen.put(0, 24, 'x');
  screen.text.cursorRow = 24;
  view.follow(screen.text);
  EXPECT_EQ(view.pointerRow(24), 24);
  EXPECT_EQ(view.top(), 0);
}

}  // namespace
}  // namespace pc
