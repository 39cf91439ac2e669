/*
 * Checks the arithmetic that moves a viewer's top line on a 23-line page. maxTopFor gives the
 * highest top line for a file, and applyPagingKey uses it to move top and tell whether to redraw.
 * The last test chains both on one file to show how the rules combine.
 */
#include "programs/common/viewer_common/paging.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"

namespace {

namespace keys = pc::keys;

// The result is the line count less the page, but not below 0: 30 lines give 7, and 23 lines fit
// on one page.
TEST(Paging, MaxTopLeavesAFullLastPage) {
  const struct {
    int32_t lineCount, maxTop;
  } cases[] = {{1, 0}, {23, 0}, {24, 1}, {30, 7}, {46, 23}, {5000, 4977}, {65520, 65497}};
  for (const auto& c : cases) EXPECT_EQ(viewer::maxTopFor(c.lineCount, 23), c.maxTop) << c.lineCount << " lines";
}

// Moves by a page are held within 0 and maxTop: PgUp from 50 gives 27, and PgDn from 80 gives 100,
// not 103. Home and PgDn ask for a redraw even when top stays put, while End and Down do nothing
// unless maxTop is at least 23.
TEST(Paging, KeysMoveTheTopLineByTheirRules) {
  const struct {
    const char* what;
    uint16_t key;
    int32_t top, maxTop;
    bool redraw;
    int32_t newTop;
  } cases[] = {
      {"Home from anywhere", keys::Home, 40, 100, true, 0},
      {"Home at the top still redraws", keys::Home, 0, 0, true, 0},
      {"End on a long file", keys::End, 3, 100, true, 100},
      {"End needs maxTop of 23", keys::End, 0, 22, false, 0},
      {"End at maxTop 23", keys::End, 0, 23, true, 23},
      {"PgUp by a page", keys::PageUp, 50, 100, true, 27},
      {"PgUp to the top", keys::PageUp, 23, 100, true, 0},
      {"PgUp near the top", keys::PageUp, 5, 100, true, 0},
      {"PgDn by a page", keys::PageDown, 0, 100, true, 23},
      {"PgDn onto the last page", keys::PageDown, 80, 100, true, 100},
      {"PgDn exactly to maxTop", keys::PageDown, 77, 100, true, 100},
      {"PgDn on a 30-line file", keys::PageDown, 0, 7, true, 7},
      {"PgDn on a short file", keys::PageDown, 0, 0, true, 0},
      {"Up", keys::Up, 7, 7, true, 6},
      {"Up at the top", keys::Up, 0, 7, false, 0},
      {"Down", keys::Down, 0, 23, true, 1},
      {"Down at maxTop", keys::Down, 23, 23, false, 23},
      {"Down needs maxTop of 23", keys::Down, 0, 7, false, 0},
      {"Left is no paging key", keys::Left, 5, 100, false, 5},
      {"Alt-S is no paging key", keys::AltS, 5, 100, false, 5},
  };
  for (const auto& c : cases) {
    // The key changes top in place, so each case works on a copy.
    int32_t top = c.top;
    EXPECT_EQ(viewer::applyPagingKey(c.key, top, c.maxTop, 23), c.redraw) << c.what;
    EXPECT_EQ(top, c.newTop) << c.what;
  }
}

TEST(Paging, A30LineFilePagesDownAndStepsBackUp) {
  const int32_t maxTop = viewer::maxTopFor(30, 23);
  int32_t top = 0;
  ASSERT_TRUE(viewer::applyPagingKey(keys::PageDown, top, maxTop, 23));
  EXPECT_EQ(top, 7) << "lines 8 to 30 on the page";
  // With a maxTop of 7, below a page, Down and End are dead; only PgDn reached this line, and Up
  // still leaves it.
  EXPECT_FALSE(viewer::applyPagingKey(keys::Down, top, maxTop, 23));
  EXPECT_FALSE(viewer::applyPagingKey(keys::End, top, maxTop, 23));
  // Seven presses go from 7 to 0, and the one after the loop has nowhere to go.
  for (int32_t expected = 6; expected >= 0; --expected) {
    ASSERT_TRUE(viewer::applyPagingKey(keys::Up, top, maxTop, 23));
    EXPECT_EQ(top, expected);
  }
  EXPECT_FALSE(viewer::applyPagingKey(keys::Up, top, maxTop, 23));
}

}  // namespace
