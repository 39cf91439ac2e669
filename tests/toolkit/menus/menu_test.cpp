/*
 * Checks how Menu places and colours its entries and how keys move the target among them. Layout
 * tests build menus directly and compare window areas, then insert some and compare characters and
 * attributes on the emulated screen. Key tests start from an inserted column menu, feed keys
 * through the fixture's loop and read back the target and the active label. Menus that are never
 * inserted go through keep(), while inserted ones are released with the desktop.
 */
#include "toolkit/menus/menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "tests/support/text/video_text.h"
#include "tests/toolkit/menus/menu_fixture.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/menus/entry_list.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

using Labels = std::vector<std::string>;

// Where layout put each entry (its window's area) and how arrangeEntries sized it.
std::vector<std::string> entryPlaces(const EntryList* list) {
  std::vector<std::string> out;
  // Areas count from the menu's own origin until it is inserted and are screen cells afterwards:
  // the first entry of a framed menu goes from 0,0 to 11,6 when the menu is inserted at 10,5.
  list->forEach([&](MenuEntry& entry) { out.push_back(placeOf(entry.window->area())); });
  return out;
}

using MenuLayoutTest = MenuTest;

// Each entry starts at the previous start plus label width plus gap: 4 + 3 gives 0, 7 and 14. The
// last one ends at 18, which becomes the client width when only 10 was asked for, while 80 is
// kept. The column argument has no effect, as 0, 1 and 5 all end up as 3.
TEST_F(MenuLayoutTest, RowsOfOneAreSingleRowsWhateverTheColumns) {
  struct Case {
    int16_t columns, rows, gap, width;
    const char* client;
    std::vector<std::string> entries;
  } const cases[] = {
      {0, 1, 3, 80, "0,0 80x1", {"0,0 4x1", "7,0 4x1", "14,0 4x1"}},
      {1, 1, 3, 80, "0,0 80x1", {"0,0 4x1", "7,0 4x1", "14,0 4x1"}},
      {5, 1, 3, 10, "0,0 18x1", {"0,0 4x1", "7,0 4x1", "14,0 4x1"}},
      {0, 1, 0, 0, "0,0 12x1", {"0,0 4x1", "4,0 4x1", "8,0 4x1"}},
  };
  for (const Case& c : cases) {
    EntryList* list = makeList({"File", "Edit", "View"});
    Menu* menu = keep(new Menu(list, c.columns, c.rows, c.gap, c.width, 5, 0, 0, appPalette));
    const std::string what = std::to_string(c.columns) + " columns, gap " + std::to_string(c.gap);
    EXPECT_EQ(menu->isSingleRow(), 1) << what;
    EXPECT_EQ(menu->isSingleColumn(), 0) << what;
    EXPECT_EQ(menu->columns, 3) << what;
    EXPECT_EQ(menu->rows, 1) << what;
    EXPECT_EQ(placeOf(menu->window->client()), c.client) << what;
    EXPECT_EQ(entryPlaces(list), c.entries) << what;
  }
}

// The entry count decides the height: rows of 0 become 5, and a height of 0 or 9 still gives a
// client of 5 lines. A width of 15 is kept because it exceeds the longest label; 2 is raised to
// the 5 letters of "Close".
TEST_F(MenuLayoutTest, ColumnsOfOneStackTheEntriesAsWideAsTheMenu) {
  struct Case {
    int16_t rows, width, height;
    const char* client;
    const char* entrySize;
  } const cases[] = {
      {5, 15, 5, "0,0 15x5", "15x1"},
      {0, 15, 0, "0,0 15x5", "15x1"},
      {0, 2, 9, "0,0 5x5", "5x1"},  // the widest label; the height is the entries'
  };
  for (const Case& c : cases) {
    EntryList* list = makeList({"New", "Open", "Save", "Close", "Exit"});
    Menu* menu = keep(new Menu(list, 1, c.rows, 1, c.width, c.height, 0x11, 0x05, appPalette));
    const std::string what = "rows " + std::to_string(c.rows) + ", width " + std::to_string(c.width);
    EXPECT_EQ(menu->isSingleColumn(), 1) << what;
    EXPECT_EQ(menu->isSingleRow(), 0) << what;
    EXPECT_EQ(menu->rows, 5) << what;
    EXPECT_EQ(menu->columns, 1) << what;
    EXPECT_EQ(placeOf(menu->window->client()), c.client) << what;
    const std::string size = c.entrySize;
    EXPECT_EQ(entryPlaces(list),
              (std::vector<std::string>{"0,0 " + size, "0,1 " + size, "0,2 " + size, "0,3 " + size, "0,4 " + size}))
        << what;
  }
}

TEST_F(MenuLayoutTest, InsertingTheMenuInsertsItsEntriesWhereLayoutPutThem) {
  EntryList* list = makeList({"New", "Open", "Save", "Close", "Exit"});
  // Not passed to keep(), because the insertion below hands the menu to the desktop.
  Menu* menu = new Menu(list, 1, 5, 1, 15, 5, 0x11, 0x05, appPalette);
  EXPECT_EQ(menu->entriesInserted, 0);
  EXPECT_EQ(menu->children->top, nullptr);
  menu->insert(desktop, 10, 5);
  EXPECT_EQ(menu->entriesInserted, 1);
  // The frame takes one cell on each side, so a menu at 10,5 has its client at 11,6, and the 15
  // wide client makes a frame over columns 10 to 26.
  EXPECT_EQ(entryPlaces(list),
            (std::vector<std::string>{"11,6 15x1", "11,7 15x1", "11,8 15x1", "11,9 15x1", "11,10 15x1"}));
  EXPECT_EQ(screenText(5, 7),
            "▒▒▒▒▒▒▒▒▒▒┌───────────────┐▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n"
            "▒▒▒▒▒▒▒▒▒▒│New            │▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n"
            "▒▒▒▒▒▒▒▒▒▒│Open           │▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n"
            "▒▒▒▒▒▒▒▒▒▒│Save           │▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n"
            "▒▒▒▒▒▒▒▒▒▒│Close          │▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n"
            "▒▒▒▒▒▒▒▒▒▒│Exit           │▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n"
            "▒▒▒▒▒▒▒▒▒▒└───────────────┘▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
  // Column 10 is the frame, 11 to 25 the entry, 26 the frame again, and 27 and 28 the shadow.
  EXPECT_EQ(attrRun(10, 6, 19), "31 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 31 08 08");
  // Row 12 is the first below the frame, which ends at row 11. The shadow starts one column in, so
  // column 10 still has the desktop's 04.
  EXPECT_EQ(attrRun(10, 12, 19), "04 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08");
}

TEST_F(MenuLayoutTest, EntriesTakeTheMenusPaletteNotTheirOwn) {
  // Changed before the list is made, so that the entries start with a palette different from the
  // one the menu gets; otherwise a menu that left them alone would pass too.
  std::memcpy(appPalette, colorSchemes[2], sizeof appPalette);
  EntryList* list = makeList({"One", "Two"});
  EXPECT_EQ(entry(list, "One")->window->palette()[1], colorSchemes[2][1]);
  Menu* menu = new Menu(list, 1, 0, 1, 10, 0, 0x11, 0x05, colorSchemes[0]);
  // Checked before insertion: the constructor alone has to hand the palette on.
  list->forEach([](MenuEntry& item) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(item.window->palette()[i], colorSchemes[0][i]) << item.label << " " << i;
  });
  menu->insert(desktop, 0, 0);
  entry(list, "Two")->setTarget(&e);
  // With the frame at 0,0 the entries lie on rows 1 and 2 from column 1. "Two" is the target and
  // shows the active colour, "One" the plain one.
  EXPECT_EQ(attrRun(1, 1, 3), "1E 1E 1E");
  EXPECT_EQ(attrRun(1, 2, 3), "1B 1B 1B");
}

TEST_F(MenuLayoutTest, NeitherARowNorAColumnEndsTheProgram) {
  EntryList* list = makeList({"A", "B", "C", "D", "E", "F"});
  // The message goes to standard output; the death test reads standard error.
  auto rectangular = [list] {
    // Flushed first, or text already buffered would come out on standard error after the
    // redirection and mix with the expected message.
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    new Menu(list, 2, 3, 1, 10, 3, 0x11, 0x05, appPalette);
  };
  // The lambda runs in a child process, so the exit does not end the test program.
  EXPECT_EXIT(rectangular(), ::testing::ExitedWithCode(1), "Rectangular menus not supported\n");
}

// A column menu of five entries at (10, 5), without a close box, as the target.
class MenuKeysTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    list = makeList({"New", "Open", "Save", "Close", "Exit"});
    menu = new Menu(list, 1, 5, 1, 15, 5, 0x11, 0x05, appPalette);
    menu->insert(desktop, 10, 5);
    // The target is the menu itself, with no entry active; tests that start from an entry set it
    // themselves.
    menu->setTarget(&e);
  }

  EntryList* list = nullptr;
  Menu* menu = nullptr;
};

TEST_F(MenuKeysTest, EnterOnTheMenuGoesToTheLastEntryWhenNoneWasActive) {
  // This Enter only moves the target from the menu to an entry. No action runs, as the empty list
  // of chosen labels shows.
  key(pc::keys::Enter);
  EXPECT_EQ(targetName(), "Exit");
  EXPECT_EQ(activeLabel(menu), "Exit");
  EXPECT_TRUE(chosen().empty());
}

TEST_F(MenuKeysTest, ArrowsOfTheMenusDirectionGoRoundTheRing) {
  entry(list, "New")->setTarget(&e);
  struct Step {
    // The steps build on each other, each starting from the entry the previous one reached. Left
    // and Right run across the column and leave the target alone.
    uint16_t key;
    const char* target;
  } const steps[] = {
      {pc::keys::Up, "Exit"},    {pc::keys::Down, "New"},  {pc::keys::Down, "Open"}, {pc::keys::Down, "Save"},
      {pc::keys::Down, "Close"}, {pc::keys::Down, "Exit"}, {pc::keys::Down, "New"},  {pc::keys::Left, "New"},
      {pc::keys::Right, "New"},  {pc::keys::Up, "Exit"},   {pc::keys::Up, "Close"},
  };
  for (const Step& step : steps) {
    key(step.key);
    EXPECT_EQ(targetName(), step.target) << "after key " << std::hex << step.key;
    EXPECT_EQ(activeLabel(menu), step.target);
  }
}

TEST_F(MenuKeysTest, ArrowsLeaveTheirCodeOtherKeysAreCleared) {
  MenuEntry* save = entry(list, "Save");
  for (uint16_t code : {pc::keys::Up, pc::keys::Down, pc::keys::Left, pc::keys::Right}) {
    // Set again for each key, since Up and Down have moved the target away from "Save".
    save->setTarget(&e);
    e.code = static_cast<int16_t>(code);
    // Called directly instead of through key(), because a pass would replace the code before it
    // could be checked.
    menu->onKey(&e);
    EXPECT_EQ(static_cast<uint16_t>(e.code), code);
  }
  e.code = pc::keys::Enter;
  menu->onKey(&e);
  EXPECT_EQ(e.code, 0);
}

TEST_F(MenuKeysTest, TheMenuReturnsToTheEntryActiveWhenEscLeftIt) {
  entry(list, "New")->setTarget(&e);
  key(pc::keys::Down);
  key(pc::keys::Down);
  key(pc::keys::Esc);  // to the entry, which posts Esc to the menu: the menu lets go
  EXPECT_EQ(targetName(), "none");
  // The menu remembers "Save" in current although no entry is active any more; the Enter below
  // uses it, so the target does not go to the last entry.
  EXPECT_EQ(menu->current, entry(list, "Save"));
  EXPECT_EQ(activeLabel(menu), "");
  EXPECT_TRUE(menu->visible) << "without a close box the menu stays";
  menu->setTarget(&e);
  key(pc::keys::Enter);
  EXPECT_EQ(targetName(), "Save");
}

TEST_F(MenuKeysTest, ARowWrapsWithLeftAndRightOnly) {
  EntryList* row = makeList({"File", "Edit", "View"});
  auto* bar = new Menu(row, 0, 1, 3, 40, 1, 0, 0, appPalette);
  bar->insert(desktop, 0, 20);
  entry(row, "File")->setTarget(&e);
  struct Step {
    uint16_t key;
    const char* target;
  } const steps[] = {
      {pc::keys::Left, "View"}, {pc::keys::Right, "File"}, {pc::keys::Right, "Edit"}, {pc::keys::Up, "Edit"},
      {pc::keys::Down, "Edit"}, {pc::keys::Right, "View"}, {pc::keys::Right, "File"},
  };
  for (const Step& step : steps) {
    key(step.key);
    EXPECT_EQ(targetName(), step.target) << "after key " << std::hex << step.key;
  }
}

TEST_F(MenuKeysTest, DraggingTheMenuByItsFrameGivesTheTargetBackToItsEntry) {
  auto* pulldown = new Menu(makeList({"Cut", "Copy"}), 1, 0, 2, 10, 0, 0x11, windowFlags, appPalette);
  pulldown->insert(desktop, 40, 2);  // frame 40..51 x 2..5
  // The last entry of the list lies on top of the children, here "Copy".
  MenuEntry* copy = static_cast<MenuEntry*>(pulldown->children->top);
  copy->setTarget(&e);
  // The frame is gripped at 45,2, five cells right of its corner at 40,2. Releasing at 50,6 keeps
  // that distance, so the corner lands on 45,6 and "Copy", the second entry, on row 8 from column
  // 46.
  slowScript("move 45 2\npress left\nmove 50 6\nrelease left\n");
  EXPECT_EQ(placeOf(pulldown->window->frame()), "45,6 12x4");
  EXPECT_EQ(targetName(), "Copy");
  EXPECT_EQ(rowText(8, 46, 10), "Copy      ");
  EXPECT_EQ(attrRun(46, 8, 3), "70 70 70");
}

}  // namespace
}  // namespace test
