/*
 * Checks the rectangle arithmetic that drawing relies on: edges, hit tests, fitting and clipping.
 * Right and bottom are inclusive, so a rectangle at column 10 that is 20 wide ends at 29. Fitting
 * works in the coordinates the rectangle itself is placed in, while clipping works in local ones
 * that start at (0, 0). Methods that adjust values do so through reference arguments, so the tests
 * pass copies and compare them afterwards.
 */
#include "toolkit/display/rect.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Plain position and size for the case tables; the tests build a Rect from it or compare against
// its fields.
struct Box {
  int left, top, width, height;
};

TEST(RectGeometry, RightAndBottomFollowEveryChange) {
  Rect r(10, 5, 20, 8);
  EXPECT_EQ(r.right(), 29);
  EXPECT_EQ(r.bottom(), 12);
  r.moveTo(-2, -1);
  EXPECT_EQ(r.right(), 17);
  EXPECT_EQ(r.bottom(), 6);
  r.resize(0, -3);  // stored as given
  EXPECT_EQ(r.width(), 0);
  EXPECT_EQ(r.height(), -3);
  // Right is left + width - 1, here -2 + 0 - 1 = -3, so a rectangle without cells ends before it
  // starts.
  EXPECT_EQ(r.right(), -3);
  EXPECT_EQ(r.bottom(), -5);
  r.moveTo(32760, 0);
  r.resize(20, 1);  // 16-bit arithmetic wraps
  // 32760 + 20 - 1 is 32779, which does not fit in 16 bits and becomes 32779 - 65536 = -32757.
  EXPECT_EQ(r.right(), -32757);
}

TEST(RectGeometry, ContainsItsRightColumnAndBottomRowOnly) {
  const Rect r(10, 5, 20, 8);
  struct Case {
    int16_t x, y;
    bool inside;
  };
  // The first four points are the corner cells, all inside; the others lie one step beyond an
  // edge.
  const Case cases[] = {
      {10, 5, true},   {29, 12, true},  {29, 5, true}, {10, 12, true},
      {30, 12, false}, {29, 13, false}, {9, 5, false}, {10, 4, false},
  };
  for (const Case& c : cases) EXPECT_EQ(r.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(RectGeometry, IntersectsSharingOneCellButNeverItself) {
  const Rect r(10, 5, 20, 8);
  // The same object is told apart by its address, not its values: an equal rectangle stored
  // elsewhere does intersect.
  EXPECT_FALSE(r.intersects(&r));
  const Rect same(10, 5, 20, 8);
  EXPECT_TRUE(r.intersects(&same));

  struct Case {
    Box other;
    bool meets;
  };
  const Case cases[] = {
      {{29, 12, 5, 5}, true},   // shares the bottom-right corner cell
      {{0, 0, 11, 6}, true},    // shares the top-left corner cell
      {{30, 5, 5, 5}, false},   // just right of it
      {{10, 13, 5, 5}, false},  // just below it
      {{12, 6, 2, 2}, true},    // inside
  };
  for (const Case& c : cases) {
    const Rect other(c.other.left, c.other.top, c.other.width, c.other.height);
    EXPECT_EQ(r.intersects(&other), c.meets) << c.other.left << "," << c.other.top;
    // The test is repeated with the roles exchanged, since the answer must not depend on which
    // rectangle is asked.
    EXPECT_EQ(other.intersects(&r), c.meets);
  }
}

TEST(RectGeometry, ClampSizeGivesOneUpToTheRectanglesSize) {
  const Rect r(0, 0, 20, 8);
  struct Case {
    int16_t w, h, wantW, wantH;
  };
  // Width and height are limited separately: 5 by -3 keeps its width of 5 and has its height
  // raised to 1.
  const Case cases[] = {{0, 0, 1, 1}, {30, 10, 20, 8}, {5, -3, 5, 1}, {20, 8, 20, 8}, {7, 3, 7, 3}};
  for (const Case& c : cases) {
    int16_t w = c.w, h = c.h;
    r.clampSize(w, h);
    EXPECT_EQ(w, c.wantW) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.wantH) << c.w << "x" << c.h;
  }
}

TEST(RectGeometry, FitRectShiftsTheRectangleInside) {
  const Rect r(10, 5, 20, 8);  // right 29, bottom 12
  struct Case {
    Box in, out;
  };
  const Case cases[] = {
      {{25, 6, 10, 3}, {20, 6, 10, 3}},  // over the right edge: right edges meet
      {{2, 1, 4, 4}, {10, 5, 4, 4}},     // left of and above: to the top-left
      {{28, 11, 5, 5}, {25, 8, 5, 5}},   // over the bottom-right corner
      {{0, 0, 50, 50}, {10, 5, 20, 8}},  // too large: clamped to the rectangle
      {{12, 6, 0, 0}, {12, 6, 1, 1}},
  };
  // The size is clamped before the position is shifted. For the first case the last column that
  // fits is 29 - 10 + 1 = 20, so x goes from 25 to 20.
  for (const Case& c : cases) {
    int16_t x = c.in.left, y = c.in.top, w = c.in.width, h = c.in.height;
    r.fitRect(x, y, w, h);
    EXPECT_EQ(x, c.out.left) << "from " << c.in.left << "," << c.in.top;
    EXPECT_EQ(y, c.out.top) << "from " << c.in.left << "," << c.in.top;
    EXPECT_EQ(w, c.out.width);
    EXPECT_EQ(h, c.out.height);
  }
}

// fitRect clamps through the virtual slot, so an override takes effect inside it.
TEST(RectGeometry, FitRectClampsThroughTheVirtualSlot) {
  struct Fixed : Rect {
    using Rect::Rect;
    void clampSize(int16_t& w, int16_t& h) const override { w = h = 2; }
  };
  const Fixed r(0, 0, 20, 8);
  int16_t x = 25, y = 0, w = 10, h = 10;
  r.fitRect(x, y, w, h);
  EXPECT_EQ(w, 2);
  // With the overridden width of 2, x ends at 19 - 2 + 1 = 18. The base clamp would have left the
  // width at 10 and put x at 10.
  EXPECT_EQ(x, 18);
}

// One run of cells before and after clipping, used for both rows and columns; refused cases leave
// the wanted values at zero.
struct ClipCase {
  int16_t x, y, len;
  bool ok;
  int16_t wantX = 0, wantY = 0, wantLen = 0;  // checked when ok
};

std::ostream& operator<<(std::ostream& out, const ClipCase& c) {
  return out << "(" << c.x << ", " << c.y << ", " << c.len << ")";
}

TEST(RectClipping, ClipRowOnATenByFourRectangle) {
  const Rect r(5, 3, 10, 4);  // clipping is local: the position does not matter
  const ClipCase cases[] = {
      {0, 0, 5, true, 0, 0, 5},    {-3, 0, 6, true, 0, 0, 3}, {8, 0, 5, true, 8, 0, 2}, {9, 3, 1, true, 9, 3, 1},
      {-2, 1, 20, true, 0, 1, 10}, {10, 0, 1, false},         {0, -1, 3, false},        {0, 4, 3, false},
      {-5, 1, 5, false},           {0, 0, 0, false},          {3, 3, -2, false},
  };
  for (const ClipCase& c : cases) {
    int16_t x = c.x, y = c.y, len = c.len;
    // A refused run has no defined result here, so its values are not compared. For an accepted
    // one, cells cut off on the left also shorten the length: (-2, 1, 20) loses 2, then is cut
    // from 18 to 10.
    ASSERT_EQ(r.clipRow(x, y, len), c.ok) << c;
    if (!c.ok) continue;
    EXPECT_EQ(x, c.wantX) << c;
    EXPECT_EQ(y, c.wantY) << c;
    EXPECT_EQ(len, c.wantLen) << c;
  }
}

TEST(RectClipping, ClipColumnOnATenByFourRectangle) {
  const Rect r(5, 3, 10, 4);
  const ClipCase cases[] = {
      {0, 0, 4, true, 0, 0, 4}, {2, -2, 5, true, 2, 0, 3}, {2, 3, 5, true, 2, 3, 1},
      {9, 1, 2, true, 9, 1, 2}, {10, 0, 1, false},         {-1, 0, 1, false},
      {2, 4, 1, false},         {2, -4, 4, false},         {2, 0, 0, false},
  };
  for (const ClipCase& c : cases) {
    int16_t x = c.x, y = c.y, len = c.len;
    // The same rules turned by 90 degrees: (2, -2, 5) loses the two cells above row 0 and becomes
    // (2, 0, 3), while (2, -4, 4) ends at row -1 and is refused.
    ASSERT_EQ(r.clipColumn(x, y, len), c.ok) << c;
    if (!c.ok) continue;
    EXPECT_EQ(x, c.wantX) << c;
    EXPECT_EQ(y, c.wantY) << c;
    EXPECT_EQ(len, c.wantLen) << c;
  }
}

TEST(RectClipping, EmptyOrNegativeRectanglesClipEverythingAway) {
  const Box boxes[] = {{0, 0, 0, 3}, {0, 0, 3, 0}, {0, 0, -2, -2}};
  for (const Box& b : boxes) {
    const Rect r(b.left, b.top, b.width, b.height);
    int16_t x = 0, y = 0, len = 1;
    EXPECT_FALSE(r.clipRow(x, y, len)) << b.width << "x" << b.height;
    // The arguments are set again because the row call takes them by reference and may have
    // changed them.
    x = 0, y = 0, len = 1;
    EXPECT_FALSE(r.clipColumn(x, y, len)) << b.width << "x" << b.height;
  }
}

}  // namespace
