/*
 * Drives a menu bar with the pull-downs File, Edit and View and compares the text screen, the
 * current target and the logged calls with what is expected. Making a bar entry the target opens
 * its pull-down, and the bar menu's openPulldown points to the open one or is null. Input comes as
 * direct setTarget calls, as keys or as mouse scripts; chosen() holds the labels of entries whose
 * action ran. Places are in character cells, as column, row and size, and attributes are two hex
 * digits a cell.
 */
#include "toolkit/menus/menu_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "tests/support/text/text_format.h"
#include "tests/support/text/video_text.h"
#include "tests/toolkit/menus/menu_fixture.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/menus/bar_menu.h"
#include "toolkit/menus/entry_list.h"
#include "toolkit/menus/menu.h"
#include "toolkit/menus/pulldown_menu.h"
#include "toolkit/menus/submenu_entry.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

using Labels = std::vector<std::string>;
using Log = std::vector<std::string>;

// Adds nothing to its base; gtest names a suite after the fixture class, so this gives the layout
// tests a name of their own.
class MenuBarLayoutTest : public MenuBarTest {};

TEST_F(MenuBarLayoutTest, TheBarTakesTheTopLineAndTheClientPanelTheRest) {
  EXPECT_EQ(placeOf(menuBar->window->client()), "0,0 80x25");
  EXPECT_EQ(placeOf(menuBar->barMenu->window->frame()), "0,0 80x1");
  EXPECT_EQ(placeOf(menuBar->clientPanel->window->frame()), "0,1 80x24");
  EXPECT_EQ(placeOf(entry(barList, "File")->window->frame()), "0,0 4x1");
  // Labels stand three blanks apart: File takes columns 0 to 3, so Edit starts at 4 + 3 = 7 and
  // View at 14.
  EXPECT_EQ(placeOf(entry(barList, "Edit")->window->frame()), "7,0 4x1");
  EXPECT_EQ(placeOf(entry(barList, "View")->window->frame()), "14,0 4x1");
  EXPECT_EQ(rowText(0), "File   Edit   View" + std::string(62, ' '));
  EXPECT_EQ(attrRun(0, 0, 80), repeated("30", 80, " "));
  for (int row = 1; row < 25; ++row) {
    EXPECT_EQ(attrRun(0, row, 80), repeated("04", 80, " ")) << "row " << row;
    EXPECT_EQ(charAt(0, row), 0xB1);
    EXPECT_EQ(charAt(79, row), 0xB1);
  }
  // A pull-down gets its entries when it is first opened, not when the bar is built.
  EXPECT_EQ(fileMenu->entriesInserted, 0);
  EXPECT_EQ(menuBar->barMenu->openPulldown, nullptr);
}

// Each pull-down opens below its bar entry: one frame line, close box, shadow below
// and to the right, entries in the cyan scheme.
TEST_F(MenuBarLayoutTest, EachPulldownOpensFramedAndShadedBelowItsEntry) {
  struct Case {
    const char* bar;
    int column;
    int entries;
    std::vector<std::string> labels;
  } const cases[] = {
      {"File", 0, 5, {"New", "Open", "Save", "Close", "Exit"}},
      {"Edit", 7, 3, {"Cut", "Copy", "Paste"}},
      {"View", 14, 2, {"Ascii", "Hex"}},
  };
  for (const Case& c : cases) {
    // Selecting the entry is enough to open its pull-down. The one from the previous round is
    // still open here and closes as part of the switch.
    entry(barList, c.bar)->setTarget(&e);
    PulldownMenu* open = menuBar->barMenu->openPulldown;
    ASSERT_NE(open, nullptr) << c.bar;
    // The upper frame line is on row 1 and the entries start on row 2, so File with five entries
    // has its lower line on row 7.
    const int bottom = 1 + c.entries + 1;
    EXPECT_EQ(placeOf(open->window->frame()), std::to_string(c.column) + ",1 17x" + std::to_string(c.entries + 2));
    EXPECT_EQ(rowText(1, c.column, 17), "┌┤◘├────────────┐") << c.bar;
    EXPECT_EQ(attrRun(c.column, 1, 17), repeated("31", 17, " ")) << c.bar;
    for (int i = 0; i < c.entries; ++i) {
      const std::string label = c.labels[i];
      std::string row = "│";
      row += label;
      // The padding is counted from the label alone, 15 - 3 = 12 blanks for "New", because the
      // frame character takes several bytes in the string.
      row.append(15 - label.size(), ' ');
      row += "│";
      EXPECT_EQ(rowText(2 + i, c.column, 17), row);
      EXPECT_EQ(attrRun(c.column + 1, 2 + i, 15), repeated("30", 15, " ")) << label;
      EXPECT_EQ(attrRun(c.column + 17, 2 + i, 2), "08 08") << label;
    }
    EXPECT_EQ(rowText(bottom, c.column, 17), "└───────────────┘") << c.bar;
    EXPECT_EQ(attrRun(c.column + 17, 1, 2), "04 04") << "the shadow starts one row down";
    // The lower shadow starts one column in and runs two past the frame: 17 - 1 + 2 = 18 cells.
    EXPECT_EQ(attrRun(c.column + 1, bottom + 1, 18), repeated("08", 18, " ")) << c.bar;
    EXPECT_EQ(charAt(c.column + 1, bottom + 1), 0xB1) << "the shadow keeps the characters";
    EXPECT_EQ(attrRun(c.column, bottom + 1, 1), "04");
    // The bar entry is the target and lit; the highlight is only as wide as the label.
    EXPECT_EQ(targetName(), c.bar);
    EXPECT_EQ(attrRun(c.column, 0, 5), "70 70 70 70 30");
  }
}

class PulldownOpeningTest : public MenuBarTest {};

// The first opening inserts the pull-down, and later ones go through reopenAt. Both get the bar
// entry's own place, 0,0 for File, and the frame appears one row lower. The pull-down that was
// open gets onEscape before the next one opens.
TEST_F(PulldownOpeningTest, APulldownIsInsertedOnceAndReopenedAfterwards) {
  SubmenuEntry* file = static_cast<SubmenuEntry*>(entry(barList, "File"));
  SubmenuEntry* edit = static_cast<SubmenuEntry*>(entry(barList, "Edit"));
  file->setTarget(&e);
  EXPECT_EQ(log, Log{"File insert 0,0"});
  EXPECT_EQ(fileMenu->entriesInserted, 1);
  EXPECT_EQ(fileMenu->opener, file);
  EXPECT_EQ(menuBar->barMenu->openPulldown, fileMenu);
  EXPECT_EQ(fileMenu->parent, menuBar->clientPanel);
  log.clear();
  edit->setTarget(&e);
  EXPECT_EQ(log, (Log{"File onEscape", "Edit insert 7,0"}));
  EXPECT_FALSE(fileMenu->visible);
  log.clear();
  file->setTarget(&e);
  EXPECT_EQ(log, (Log{"Edit onEscape", "File reopenAt 0,0"}));
  EXPECT_TRUE(fileMenu->visible);
  EXPECT_EQ(placeOf(fileMenu->window->frame()), "0,1 17x7");
  EXPECT_EQ(menuBar->barMenu->openPulldown, fileMenu);
  // Reopening also has to bring the pull-down to the top of the client panel's children, since
  // Edit was inserted after it.
  EXPECT_EQ(menuBar->clientPanel->children->top, fileMenu);
}

// A change of target closes the open pull-down, so an entry that is already active must ignore the
// call. Otherwise the log would show File closing and opening again.
TEST_F(PulldownOpeningTest, MakingTheActiveBarEntryTheTargetAgainChangesNothing) {
  SubmenuEntry* file = static_cast<SubmenuEntry*>(entry(barList, "File"));
  file->setTarget(&e);
  const std::string before = describeScreen();
  log.clear();
  e.next = 0x1234;
  file->setTarget(&e);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(describeScreen(), before);
  EXPECT_EQ(e.target, file);
}

TEST_F(PulldownOpeningTest, ClosingAPulldownRestoresEverythingUnderItAndItsShadow) {
  const std::string initial = describeScreen();
  for (const char* bar : {"File", "Edit", "View"}) {
    entry(barList, bar)->setTarget(&e);
    key(pc::keys::Enter);  // into the pull-down: the bar entry goes dark again
    key(pc::keys::Down);
    key(pc::keys::Esc);
    EXPECT_EQ(targetName(), "none") << bar;
    EXPECT_EQ(menuBar->barMenu->openPulldown, nullptr) << bar;
    EXPECT_EQ(describeScreen(), initial) << bar;
  }
  // Moving from one pull-down to the next leaves nothing of the first behind either.
  entry(barList, "File")->setTarget(&e);
  // Enter moves into File, and the two Rights pass through Edit to View. The single Esc then
  // closes View, so the other two must have been cleaned up on the way.
  key(pc::keys::Enter);
  key(pc::keys::Right);
  key(pc::keys::Right);
  key(pc::keys::Esc);
  EXPECT_EQ(describeScreen(), initial);
}

// The walk the menubar demo's user makes, from the start of the main loop on.
TEST_F(PulldownOpeningTest, TheKeyboardWalksTheBarAndItsPulldowns) {
  menuBar->setTarget(&e);  // as toolkitRun does: the desktop's top child
  struct Step {
    uint16_t key;
    const char* target;
    const PulldownMenu* open;
  } const steps[] = {
      {pc::keys::Tab, "bar", nullptr},
      {pc::keys::Tab, "File", fileMenu},
      {pc::keys::Up, "File", fileMenu},
      {pc::keys::Enter, "New", fileMenu},
      {pc::keys::Down, "Open", fileMenu},
      {pc::keys::Right, "Cut", editMenu},
      {pc::keys::Down, "Copy", editMenu},
      {pc::keys::Down, "Paste", editMenu},
      {pc::keys::Down, "Cut", editMenu},
      {pc::keys::Up, "Paste", editMenu},
      {pc::keys::Right, "Ascii", viewMenu},
      {pc::keys::Right, "Open", fileMenu},  // wraps to the first bar entry; File remembered Open
      {pc::keys::Left, "Ascii", viewMenu},  // and back from the first to the last
      {pc::keys::Left, "Paste", editMenu},
  };
  // The steps build on each other and cannot be reordered: File is re-entered at Open, and Edit at
  // Paste, because earlier steps left them there.
  for (const Step& step : steps) {
    key(step.key);
    EXPECT_EQ(targetName(), step.target) << "after key " << std::hex << step.key;
    EXPECT_EQ(menuBar->barMenu->openPulldown, step.open) << step.target;
    // At most one pull-down may be visible, and it must be the one openPulldown names; the first
    // step expects none.
    for (const PulldownMenu* p : {fileMenu, editMenu, viewMenu})
      EXPECT_EQ(p->visible != 0, p == step.open) << step.target;
  }
  key(pc::keys::Enter);
  EXPECT_EQ(chosen(), Labels{"Paste"});
}

TEST_F(PulldownOpeningTest, DownOnABarEntryEntersThePulldownWhereItWasLeft) {
  entry(barList, "Edit")->setTarget(&e);
  key(pc::keys::Down);
  EXPECT_EQ(targetName(), "Cut");
  // Up from the first entry wraps to the last, which makes the remembered entry differ from the
  // default one.
  key(pc::keys::Up);
  EXPECT_EQ(targetName(), "Paste");
  key(pc::keys::Esc);
  EXPECT_FALSE(editMenu->visible);
  // Closing keeps the pull-down's current entry, and that is where the next Down enters.
  EXPECT_EQ(editMenu->current, entry(editList, "Paste"));
  entry(barList, "Edit")->setTarget(&e);
  key(pc::keys::Down);
  EXPECT_EQ(targetName(), "Paste");
  EXPECT_EQ(activeLabel(editMenu), "Paste");
}

TEST_F(PulldownOpeningTest, ThePulldownsCloseBoxClosesIt) {
  entry(barList, "Edit")->setTarget(&e);
  key(pc::keys::Enter);
  // Edit's frame starts at column 7 and its close box is the third cell, so the click goes to
  // column 9 on row 1.
  slowScript("move 2 1\nmove 9 1\nclick left\n");
  EXPECT_FALSE(editMenu->visible);
  EXPECT_EQ(menuBar->barMenu->openPulldown, nullptr);
  EXPECT_EQ(targetName(), "other") << "the button, still down once the pulldown is gone, selects the desktop under it";
}

TEST_F(PulldownOpeningTest, PressDragAndReleaseChooseWithTheMouse) {
  // The press opens Edit, row 1 is its frame, and rows 2 and 3 are Cut and Copy. The release on
  // row 3 chooses, and the pull-down stays open afterwards.
  slowScript("move 8 0\npress left\nmove 8 1\nmove 8 2\nmove 8 3\nrelease left\n");
  EXPECT_EQ(chosen(), Labels{"Copy"});
  EXPECT_EQ(targetName(), "Copy");
  EXPECT_EQ(menuBar->barMenu->openPulldown, editMenu);
}

TEST_F(PulldownOpeningTest, AClickOnABarEntryOpensItsPulldownAndMovesIntoIt) {
  // The script is split at the release: the press opens File but leaves the target on the bar, and
  // the release moves it to the first entry without running an action.
  slowScript("move 1 0\npress left\n");
  EXPECT_EQ(targetName(), "File");
  EXPECT_EQ(menuBar->barMenu->openPulldown, fileMenu);
  slowScript("release left\n");
  EXPECT_EQ(targetName(), "New");
  EXPECT_TRUE(chosen().empty());
}

TEST_F(PulldownOpeningTest, DraggingAcrossTheBarSwitchesPulldowns) {
  // Row 3 is Open in File and Hex in View. The pointer passes over Open with the button down, yet
  // Hex alone is chosen, because the choice is made at the release.
  slowScript("move 1 0\npress left\nmove 1 3\nmove 1 0\nmove 15 0\nmove 15 3\nrelease left\n");
  EXPECT_FALSE(fileMenu->visible);
  EXPECT_TRUE(viewMenu->visible);
  EXPECT_EQ(chosen(), Labels{"Hex"});
  EXPECT_EQ(menuBar->barMenu->openPulldown, viewMenu);
}

// A submenu entry needs a bar inside a menu bar to open anything; anywhere else it is
// an entry that does nothing when chosen.
TEST_F(MenuTest, ASubmenuEntryOutsideAMenuBarOpensNothing) {
  EntryList* items = makeList({"Inner"});
  auto* pulldown = keep(new PulldownMenu(items, 10, 0x11, windowFlags, appPalette));
  auto* list = new EntryList;
  lists_.emplace_back(list);
  list->append(new SubmenuEntry("Alone", pulldown));
  auto* column = new Menu(list, 1, 0, 1, 10, 0, 0x11, 0x05, appPalette);
  column->insert(desktop, 5, 5);
  EntryList* bareList = makeList({});
  bareList->append(new SubmenuEntry("Bare", pulldown));
  auto* bar = new BarMenu(bareList, 20, 2, appPalette);  // a bar, but not in a menu bar
  bar->insert(desktop, 30, 0);
  const std::string before = describeScreen();
  // Both entries share one pull-down, so a single entriesInserted count shows that neither of them
  // opened it.
  for (MenuEntry* alone : {entry(list, "Alone"), entry(bareList, "Bare")}) {
    alone->setTarget(&e);
    EXPECT_EQ(targetName(), alone->label);
    key(pc::keys::Enter);
    key(pc::keys::Down);
    EXPECT_EQ(targetName(), alone->label);
    EXPECT_EQ(pulldown->entriesInserted, 0);
    // Takes the highlight off again; a lit entry would make the final screen comparison fail.
    alone->unselect(&e);
  }
  EXPECT_EQ(describeScreen(), before);
}

}  // namespace
}  // namespace test
