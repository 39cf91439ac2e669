/*
 * Checks how a check box draws its brackets, label and colours, and how the Enter key, a mouse
 * click and a direct onEnter call change its mark. The fixture puts a panel on the desktop, and
 * the tests insert boxes into it, so the expected screen positions are the panel's client origin
 * plus the box's offset. Key and click input passes through the desktop's event manager and the
 * shared theEvent, while other tests call the box directly.
 */
#include "toolkit/controls/check_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/text/video_text.h"
#include "tests/toolkit/controls/controls_fixture.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/panel.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

// Check boxes in a grey unframed panel whose client starts at (11, 6); a box
// inserted at row r of it sits at (13, 6 + r).
class CheckBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    host = new Panel(0, 0, grey());
    host->resize(50, 6);
    host->insert(desktop, 11, 6);
  }

  CheckBox* add(const char* label, int16_t row) {
    auto* box = new CheckBox(label, grey());
    box->insert(host, 2, row);
    return box;
  }

  // The key goes to the target held in theEvent, so a test calls setTarget on its box first.
  void pressEnter() {
    pc::headless::pushKey(static_cast<uint16_t>(KEY_ENTER));
    pass(desktop->children);  // reads the key
    pass(desktop->children);  // dispatches it
  }

  Panel* host = nullptr;
};

TEST_F(CheckBoxTest, TheLabelFollowsTheBracketsAndTheBoxIsAsWideAsItsText) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // 35 characters is the longest text shown whole. With five more the box still shows the first
  // 35, and "[ ] " makes it 39 columns wide.
  const std::string chars35 = "Check the ranges of every subscript";
  ASSERT_EQ(chars35.size(), 35u);
  const Case cases[] = {
      {"I/O Checking", "[ ] I/O Checking"},
      {"", "[ ] "},
      {chars35, "[ ] " + chars35},
      {chars35 + "!!!!!", "[ ] " + chars35},
  };
  int16_t row = 0;
  for (const Case& c : cases) {
    CheckBox* box = add(c.text.c_str(), row);
    EXPECT_EQ(std::string(box->label), c.shown);
    EXPECT_EQ(box->window->client()->width(), static_cast<int16_t>(c.shown.size()));
    // Reads one column more than the box has, to show that nothing is drawn past its end.
    EXPECT_EQ(rowText(6 + row, 13, static_cast<int>(c.shown.size()) + 1), c.shown + " ") << describeScreen();
    EXPECT_EQ(box->marked, 0);
    ++row;
  }
}

TEST_F(CheckBoxTest, EnterTogglesTheCrossAndTheMark) {
  CheckBox* box = add("Stack Checking", 1);
  box->setTarget(&theEvent);
  for (int16_t expected : {1, 0, 1}) {
    pressEnter();
    EXPECT_EQ(box->marked, expected);
    EXPECT_EQ(rowText(7, 13, 18), expected ? "[X] Stack Checking" : "[ ] Stack Checking");
  }
}

TEST_F(CheckBoxTest, APresetBoxIsDrawnMarkedAndEnterClearsIt) {
  struct Case {
    bool preset;
    const char* drawn;
    const char* afterEnter;
  };
  const Case cases[] = {
      {true, "[X] I/O Checking", "[ ] I/O Checking"},
      {false, "[ ] I/O Checking", "[X] I/O Checking"},
  };
  int16_t row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset ? "preset" : "not preset");
    auto* box = new CheckBox("I/O Checking", grey(), c.preset);
    box->insert(host, 2, row);
    EXPECT_EQ(box->marked, c.preset ? 1 : 0);
    EXPECT_EQ(rowText(6 + row, 13, 16), c.drawn) << describeScreen();
    // The mark and the drawing are checked before this, so they come from the preset alone and not
    // from activation.
    box->setTarget(&theEvent);
    pressEnter();
    EXPECT_EQ(box->marked, c.preset ? 0 : 1);
    EXPECT_EQ(rowText(6 + row, 13, 16), c.afterEnter);
    ++row;
  }
}

TEST_F(CheckBoxTest, ChoosingDoesNotNeedTheBoxToBeActive) {
  CheckBox* box = add("Range Checking", 0);
  ASSERT_EQ(box->active, 0);
  // Called directly, without setTarget, so the box is still inactive when it is chosen.
  box->onEnter(&theEvent);
  EXPECT_EQ(box->marked, 1);
  EXPECT_EQ(rowText(6, 13, 3), "[X]");
}

TEST_F(CheckBoxTest, ARepaintShowsTheBlankWhileTheBoxStaysMarked) {
  CheckBox* box = add("I/O Checking", 0);
  box->onEnter(&theEvent);
  box->redraw();
  EXPECT_EQ(rowText(6, 13, 16), "[ ] I/O Checking");
  EXPECT_EQ(box->marked, 1);
}

TEST_F(CheckBoxTest, OnlyTheBracketsAreLitWhileActive) {
  CheckBox* box = add("I/O Checking", 0);
  box->setTarget(&theEvent);
  // The run begins one column left of the 16-column box and ends one column after it: 1 plain
  // cell, 3 lit brackets, then 12 label columns and 2 more plain cells.
  EXPECT_EQ(attrRun(12, 6, 18), "70 0F 0F 0F " + uniform("70", 14));
  box->unselect(&theEvent);
  EXPECT_EQ(attrRun(12, 6, 18), uniform("70", 18));
}

TEST_F(CheckBoxTest, ReleasingTheButtonOverABoxThatIsNotTheTargetTogglesIt) {
  CheckBox* first = add("I/O Checking", 0);
  CheckBox* second = add("Stack Checking", 1);
  first->setTarget(&theEvent);
  // Column 20 of row 7 lies on the second box's label, so the click need not hit the brackets.
  script("click left 20 7\n");
  passUntilScriptDone(desktop->children);
  EXPECT_EQ(theEvent.target, second);
  EXPECT_EQ(second->marked, 1);
  EXPECT_EQ(first->marked, 0);
  EXPECT_EQ(rowText(7, 13, 3), "[X]");
  EXPECT_EQ(attrRun(13, 6, 3), uniform("70", 3)) << "the first box is unlit";
  EXPECT_EQ(attrRun(13, 7, 3), uniform("0F", 3));
}

}  // namespace
}  // namespace test
