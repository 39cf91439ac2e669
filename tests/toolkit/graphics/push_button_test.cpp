/*
 * Checks TextButton and IconButton from construction to being chosen: their size, the pixels of
 * their faces, how labels are stored and when the action runs. The callbacks only count their
 * calls in two globals, which SetUp sets to zero for each test. A face appears when the button is
 * inserted in the desktop, so tests of painting insert first and then compare pixels with what the
 * graphics library draws itself. Tests of choosing send scripted input and read the action count.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/graphics/graphics.h"
#include "tests/support/toolkit/graphics_fixture.h"
#include "toolkit/core/event.h"
#include "toolkit/graphics/graphics_toolkit.h"
#include "toolkit/graphics/icon_button.h"
#include "toolkit/graphics/text_button.h"
#include "toolkit/windows/look_and_feel.h"
#include "toolkit/windows/window.h"

namespace test {
namespace {

int actionRuns = 0;
void countRun(Panel&, Event&) { ++actionRuns; }

int paints = 0;
// Marks a single pixel, the client's top-left corner, so a test can tell both that the painter ran
// and where the client begins.
void paintDot(Panel& button) {
  ++paints;
  const Canvas* c = button.window->client();
  putpixel(c->left(), c->top(), WHITE);
}

// Buttons in gbuttons' scheme 7: client 0x30, black text on cyan.
class PushButtonTest : public GraphicsToolkitTest {
 protected:
  void SetUp() override {
    GraphicsToolkitTest::SetUp();
    actionRuns = 0;
    paints = 0;
  }

  TextButton* textButton(const char* text, int16_t w, int16_t h, int16_t x, int16_t y) {
    auto* button = new TextButton(text, "roman", 0x33, SAVE_UNDER, colorSchemes[7], countRun);
    button->resize(w, h);
    button->insert(desktop, x, y);
    return button;
  }
};

TEST_F(PushButtonTest, ButtonsStartWithATwentyFivePixelClient) {
  IconButton icon(paintDot, 0x33, SAVE_UNDER, colorSchemes[7], countRun);
  TextButton text("Exit", "roman", 0x33, SAVE_UNDER, colorSchemes[7], countRun);
  EXPECT_EQ(icon.window->client()->width(), 25);
  EXPECT_EQ(icon.window->client()->height(), 25);
  EXPECT_EQ(text.window->client()->width(), 25);
  EXPECT_EQ(text.window->client()->height(), 25);
  EXPECT_EQ(paints, 0) << "nothing is drawn before insert";
}

// The label is drawn at its normal size, justified centred on (width / 2 + 2,
// height / 2) of the client: exactly the pixels the library draws there.
TEST_F(PushButtonTest, TheLabelIsCentredTwoPixelsRightOfTheMiddle) {
  // The client is 100 by 50, so the label's centre is 52 right and 25 down from its corner. The
  // test wipes the client and draws the label again without choosing a font, so it depends on the
  // button leaving its own text style selected.
  TextButton* button = textButton("Press", 100, 50, 150, 125);
  const Canvas* client = button->window->client();
  const Pixels face = screenPixels();
  setfillstyle(SOLID_FILL, CYAN);
  bar(client->left(), client->top(), client->right(), client->bottom());
  setcolor(BLACK);
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  outtextxy(static_cast<int16_t>(client->left() + 52), static_cast<int16_t>(client->top() + 25), "Press");
  EXPECT_EQ(screenPixels(), face) << firstDifference(screenPixels(), face);
  // Rules out two blank faces that match because neither shows a label.
  EXPECT_GT(countColour(client->left(), client->top(), client->right(), client->bottom(), BLACK), 50);
}

TEST_F(PushButtonTest, AfterAButtonPaintsTextIsCentredOnItsPosition) {
  textButton("Press", 100, 50, 150, 125);
  setcolor(WHITE);
  outtextxy(400, 400, "Later");
  int l, t, r, b;
  // colourBounds gives "none" when the colour is absent, so the parse must yield all four numbers
  // before they are compared.
  ASSERT_EQ(std::sscanf(colourBounds(0, 0, 639, 479, WHITE).c_str(), "%d,%d %d,%d", &l, &t, &r, &b), 4);
  EXPECT_LT(l, 400);
  EXPECT_GT(r, 400);
  EXPECT_LT(t, 400);
}

TEST_F(PushButtonTest, AnEmptyLabelPaintsNothingAndKeepsTheOldFace) {
  TextButton* empty = textButton("", 60, 30, 20, 20);
  const Canvas* client = empty->window->client();
  EXPECT_EQ(countColour(client->left(), client->top(), client->right(), client->bottom(), CYAN), 60 * 30)
      << "only the cleared client";
  TextButton* press = textButton("Press", 100, 50, 150, 125);
  const Pixels face = screenPixels();
  // The stored label becomes empty, but the client is not cleared, so the old text stays on the
  // screen.
  press->setLabel("", "roman");
  EXPECT_EQ(press->label[0], '\0');
  EXPECT_EQ(screenPixels(), face);
}

TEST_F(PushButtonTest, LabelsAndFontNamesKeepTheirFirstSeventyNineCharacters) {
  const std::string longText(200, 'x');
  TextButton button(longText.c_str(), longText.c_str(), 0x33, SAVE_UNDER, colorSchemes[7], countRun);
  EXPECT_EQ(std::string(button.label), longText.substr(0, 79));
  EXPECT_EQ(std::string(button.fontName), longText.substr(0, 79));
  // The leading y takes one of the 79 places, leaving 78 for the x characters.
  button.setLabel(("y" + longText).c_str(), "roman");
  EXPECT_EQ(std::string(button.label), "y" + longText.substr(0, 78));
  EXPECT_EQ(std::string(button.fontName), "roman");
  // Source and destination overlap here: the text moves one place to the left within the same
  // array, and the font name is copied onto itself. The copy has to cope with both.
  button.setLabel(button.label + 1, button.fontName);
  EXPECT_EQ(std::string(button.label), longText.substr(0, 78)) << "a copy from within itself";
  EXPECT_EQ(std::string(button.fontName), "roman");
}

TEST_F(PushButtonTest, SetLabelRepaintsTheFace) {
  TextButton* button = textButton("Press", 100, 50, 150, 125);
  const Pixels before = screenPixels();
  button->setLabel("Press Again", "roman");
  EXPECT_EQ(std::string(button->label), "Press Again");
  EXPECT_NE(screenPixels(), before);
  button->setLabel("Press", "roman");
  // The old face comes back exactly only if repainting also removes the wider text in between.
  EXPECT_EQ(screenPixels(), before) << firstDifference(screenPixels(), before);
}

TEST_F(PushButtonTest, AnIconButtonsFaceIsItsPainters) {
  auto* icon = new IconButton(paintDot, 0x33, SAVE_UNDER, colorSchemes[7], countRun);
  icon->insert(desktop, 20, 20);
  EXPECT_EQ(paints, 1);
  // The button stands at 20,20 with a three-pixel frame, so its client begins at 23,23.
  EXPECT_EQ(pixelAt(23, 23), WHITE) << "drawn over the cleared client";
}

// Choosing: a click on the button, Enter while it is the target; not a press that
// leaves the button before its release.
TEST_F(PushButtonTest, TheActionRunsWhenTheButtonIsChosen) {
  struct Case {
    const char* input;
    int runs;
  };
  // The frame covers 150,125 to 255,180, so 200,150 is inside and 500,400 outside. What counts is
  // where the mouse is at release: leaving and coming back still chooses the button. A click also
  // makes the button the target, so the Enter after it runs the action a second time, while a
  // click elsewhere leaves Enter without effect.
  const Case cases[] = {
      {"click left 200 150\n", 1},
      {"move 200 150\npress left\nmove 500 400\nrelease left\n", 0},
      {"move 200 150\npress left\nmove 500 400\nmove 201 151\nrelease left\n", 1},
      {"click left 200 150\nkey Enter\n", 2},
      {"click left 500 400\nkey Enter\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    auto* icon = new IconButton(paintDot, 0x33, SAVE_UNDER, colorSchemes[7], countRun);
    icon->resize(100, 50);
    icon->insert(desktop, 150, 125);
    // Cleared for each case, since SetUp runs just once for the whole table.
    actionRuns = 0;
    script(c.input);
    passUntilScriptDone();
    EXPECT_EQ(actionRuns, c.runs);
    delete icon;
  }
}

TEST_F(PushButtonTest, EnterAtATargetThatLostItsActiveStateOnlyLetsTheTargetGo) {
  TextButton* button = textButton("Press", 100, 50, 150, 125);
  button->setTarget(&theEvent);
  // deactivate leaves theEvent.target alone, so Enter still reaches the button, which then gives
  // up the target instead of running its action.
  button->deactivate();
  key(KEY_ENTER);
  EXPECT_EQ(actionRuns, 0);
  EXPECT_EQ(theEvent.target, nullptr);
}

}  // namespace
}  // namespace test
