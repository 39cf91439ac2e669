/*
 * Checks the sizes, drawing and input handling of dialogs, push buttons and message boxes. The
 * expected numbers build on each other: a dialog adds rows for its separator and buttons, a
 * message box takes its size from its text, and buttons are placed relative to the client area.
 * Tests of plain drawing insert a control and read the screen back, while the button row tests
 * send keys and clicks through the dialog's own event manager until Esc is posted.
 */
#include "toolkit/controls/dialog.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <string>

#include "tests/support/text/video_text.h"
#include "tests/toolkit/controls/controls_fixture.h"
#include "toolkit/controls/message_box.h"
#include "toolkit/controls/push_button.h"
#include "toolkit/core/event_manager.h"
#include "toolkit/core/panel.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

// 33 characters long; with a blank on either side it needs a client 35 columns wide.
constexpr char kDemoText[] = "This is a test of the MsgBox type";

// A separator row: the tees on the frame lines and the line between them.
std::string separator(int innerWidth) { return "├" + repeat("─", innerWidth) + "┤"; }

using DialogTest = ControlsTest;

TEST_F(DialogTest, EverySizeGainsTheSeparatorAndTheButtonRow) {
  struct Case {
    int16_t w, h;
    const char* client;
  };
  // The two extra rows are added whatever the height, so even a height of 0 gives a client of 2
  // rows.
  for (const Case& c : {Case{30, 5, "0,0 30x7"}, Case{1, 1, "0,0 1x3"}, Case{12, 0, "0,0 12x2"}}) {
    Dialog dialog(0x11, kDialogFlags, grey());
    dialog.resize(c.w, c.h);
    EXPECT_EQ(clientOf(&dialog), c.client) << c.w << "x" << c.h;
  }
}

TEST_F(DialogTest, InsertGivesTheSizeAgainSoTheInsertedDialogHasTwoMoreRows) {
  Dialog* dialog = openDialog(23, 7, 30, 5);
  // 5 rows become 7 in resize and 9 on insertion. The frame adds one cell on each side, giving
  // 32x11, and puts the client at (24, 8).
  EXPECT_EQ(clientOf(dialog), "24,8 30x9");
  EXPECT_EQ(frameOf(dialog), "23,7 32x11");
}

TEST_F(DialogTest, TheSeparatorJoinsTheFrameLinesAboveTheButtonRow) {
  openDialog(23, 7, 30, 5);  // frame rows 7 to 17: separator on 15, buttons on 16
  EXPECT_EQ(rowText(15, 23, 32), separator(30)) << describeScreen();
  EXPECT_EQ(attrRun(23, 15, 32), uniform("70", 32));
  EXPECT_EQ(rowText(14, 23, 32), "│" + std::string(30, ' ') + "│");
  EXPECT_EQ(rowText(16, 23, 32), "│" + std::string(30, ' ') + "│");
  EXPECT_EQ(rowText(17, 23, 3), "└──");
}

// An unframed grey panel on the desktop whose client starts at (11, 6).
Panel* openHost() {
  auto* host = new Panel(0, 0, grey());
  host->resize(40, 6);
  host->insert(desktop, 11, 6);
  return host;
}

TEST_F(DialogTest, PushButtonLabelsAreCentredBetweenTheBracketsAndCutToSixCharacters) {
  struct Case {
    const char* text;
    const char* label;
    const char* face;
  };
  // Kept in a named string because the table below stores only a pointer to its characters.
  const std::string tooLong = "Retry all of the files that were skipped";
  // The label sits in six columns, and an odd spare blank goes to the left: "A" leaves five, three
  // before it and two after.
  const Case cases[] = {
      {"", "", "<      >"},
      {"A", "A", "<   A  >"},
      {"OK", "OK", "<  OK  >"},
      {"Yes", "Yes", "<  Yes >"},
      {"Help", "Help", "< Help >"},
      {"Abort", "Abort", "< Abort>"},
      {"Cancel", "Cancel", "<Cancel>"},
      {"Options", "Option", "<Option>"},
      {tooLong.c_str(), "Retry ", "<Retry >"},
  };
  Panel* host = openHost();
  for (const Case& c : cases) {
    auto* button = new PushButton(c.text, grey());
    button->insert(host, 2, 1);
    EXPECT_STREQ(button->label, c.label);
    EXPECT_EQ(clientOf(button), "13,7 8x1");
    EXPECT_EQ(rowText(7, 13, 8), c.face) << "label \"" << c.text << "\"";
    EXPECT_EQ(attrRun(13, 7, 8), uniform("70", 8));
    // The buttons share one position, so this one has to go before the next is inserted.
    delete button;
  }
}

TEST_F(DialogTest, AnActivePushButtonIsLitInColourThreeAcrossItsRow) {
  Panel* host = openHost();
  auto* button = new PushButton("OK", grey());
  button->insert(host, 2, 1);
  button->setTarget(&theEvent);
  // Ten cells from column 12 cover the eight of the button and one neighbour on each side, which
  // must stay unlit.
  EXPECT_EQ(attrRun(12, 7, 10), "70 " + uniform("0F", 8) + " 70");
  button->unselect(&theEvent);
  EXPECT_EQ(attrRun(12, 7, 10), uniform("70", 10));

  // An inactive button leaves its colours alone.
  button->window->fillPlane(0, 0, 8, 1, 0x4E, 1);
  button->deactivate();
  EXPECT_EQ(attrRun(13, 7, 8), uniform("4E", 8));
}

// The options dialog's button row: OK and Cancel side by side at the right.
class ButtonRowTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    dialog = openDialog(23, 7, 30, 5);  // client at (24, 8), button row 16
    ok = new PushButton("OK", grey());
    cancel = new PushButton("Cancel", grey());
    // The inserted client has rows 0 to 8, so row 9 is just below it; the buttons end up on the
    // last row, screen row 16.
    ok->insert(dialog, 10, 9);
    cancel->insert(dialog, 20, 9);
  }

  Dialog* dialog = nullptr;
  PushButton* ok = nullptr;
  PushButton* cancel = nullptr;
};

TEST_F(ButtonRowTest, ButtonsBelowTheClientLandOnTheButtonRow) {
  EXPECT_EQ(frameOf(ok), "34,16 8x1");
  EXPECT_EQ(frameOf(cancel), "44,16 8x1");
  EXPECT_EQ(rowText(16, 23, 32), "│          <  OK  >  <Cancel>  │") << describeScreen();
}

TEST_F(ButtonRowTest, ChoosingEitherButtonHandsTheTargetToTheDialogAndPostsEsc) {
  struct Case {
    const char* name;
    bool startOnOk;
    bool chooseOk;
    const char* input;
  };
  const Case cases[] = {
      {"Enter on OK", true, true, "key Enter\n"},
      {"Enter on Cancel", false, false, "key Enter\n"},
      {"click on OK", false, true, "click left 36 16\n"},
      {"click on Cancel", true, false, "click left 50 16\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one dialog and one theEvent. Without this reset, the Esc of the previous
    // case would satisfy the wait at once and a button could stay lit.
    if (theEvent.target) theEvent.target->unselect(&theEvent);
    theEvent.code = theEvent.next = 0;
    (c.startOnOk ? ok : cancel)->setTarget(&theEvent);
    ASSERT_EQ(dialog->active, 0);
    script(c.input);
    // The dialog's own manager is polled here, since the buttons were inserted into the dialog and
    // not into the desktop.
    const bool posted = passUntil(dialog->children, [&] { return theEvent.code == KEY_ESC; });
    ASSERT_TRUE(posted) << describeScreen();
    EXPECT_EQ(theEvent.target, dialog);
    EXPECT_EQ(dialog->active, 1);
    EXPECT_EQ((c.chooseOk ? ok : cancel)->active, 0);
    // 18 cells from column 34 span both buttons and the two-column gap between them.
    EXPECT_EQ(attrRun(34, 16, 18), uniform("70", 18)) << "no button stays lit";
  }
}

class MessageBoxTest : public ControlsTest {};

TEST_F(MessageBoxTest, TheDemoTextGetsItsOwnWidthThreeRowsAndTheButtonRows) {
  auto* box = new MessageBox(kDemoText, 0x11, kDialogFlags, grey());
  // 33 characters plus 2 give the width, and three text rows plus the separator and button rows
  // give the height.
  EXPECT_EQ(clientOf(box), "0,0 35x5");
  // The area also holds the frame and the shadow: 35 + 2 + 2 = 39 columns and 5 + 2 + 1 = 8 rows.
  EXPECT_EQ(box->window->area()->width(), 39);
  EXPECT_EQ(box->window->area()->height(), 8);
  // The button exists from construction on but gets its parent only when the box is inserted.
  EXPECT_EQ(box->okButton->parent, nullptr);
  box->insert(desktop, 20, 8);

  // Inserted: two rows more, the text at (1, 1), the separator on client row 5 and
  // "OK" at (25, 6), the last client row.
  EXPECT_EQ(clientOf(box), "21,9 35x7");
  EXPECT_EQ(rowText(10, 21, 35), std::string(" ") + kDemoText + " ") << describeScreen();
  EXPECT_EQ(rowText(14, 20, 37), separator(35));
  EXPECT_EQ(box->okButton->parent, box);
  // The client starts at (21, 9), so offset (25, 6) is screen position (46, 15).
  EXPECT_EQ(frameOf(box->okButton), "46,15 8x1");
  EXPECT_EQ(rowText(15, 20, 37), "│" + std::string(25, ' ') + "<  OK  >  │");
  for (int row : {9, 11, 12, 13}) EXPECT_EQ(rowText(row, 21, 35), std::string(35, ' ')) << "row " << row;
}

TEST_F(MessageBoxTest, ALongTextShowsItsFirst39CharactersInABoxSizedToTheWholeText) {
  const std::string text = "A message of fifty characters, longer than the box";
  ASSERT_EQ(text.size(), 50u);
  auto* box = new MessageBox(text.c_str(), 0x11, kDialogFlags, grey());
  EXPECT_EQ(std::string(box->text), text.substr(0, 39));
  box->insert(desktop, 2, 2);
  // The width follows the full 50 characters plus 2, although only 39 of them are kept.
  EXPECT_EQ(box->window->client()->width(), 52);
  // The client starts at (3, 3) and the text at (1, 1) in it; the 40th column shows that the text
  // ends after 39.
  EXPECT_EQ(rowText(4, 4, 40), text.substr(0, 39) + " ");
}

TEST_F(MessageBoxTest, ABoxNeverInsertedReleasesItsButton) {
  // The first round lets the toolkit's own bookkeeping reach its size.
  delete new MessageBox(kDemoText, 0x11, kDialogFlags, grey());
  // uordblks is the number of heap bytes in use, so an equal figure after the delete means that
  // the box and its button were both released.
  const size_t before = mallinfo2().uordblks;
  delete new MessageBox(kDemoText, 0x11, kDialogFlags, grey());
  EXPECT_EQ(mallinfo2().uordblks, before);
}

}  // namespace
}  // namespace test
