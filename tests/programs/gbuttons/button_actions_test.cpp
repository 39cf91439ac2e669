/*
 * Checks the actions and arrow painters that buttons are given, partly by direct calls and partly
 * through the toolkit's event loop. Scripted clicks and keys exercise the press button, whose
 * label and pixels are compared before and after. The arrows are painted by real icon buttons and
 * measured by colour.
 */
#include "programs/gbuttons/button_actions.h"

#include <gtest/gtest.h>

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

using ButtonActionsTest = GraphicsToolkitTest;

TEST_F(ButtonActionsTest, PressTogglesItsLabelEachTimeItIsChosen) {
  auto* press = new TextButton("Press", "roman", 0x33, SAVE_UNDER | OUTLINE_DRAG, colorSchemes[7], togglePress);
  press->resize(100, 50);
  press->insert(desktop, 150, 125);
  const Pixels first = screenPixels();
  // The point lies inside the button, which covers 100 x 50 pixels from (150, 125).
  script("click left 200 160\n");
  passUntilScriptDone();
  EXPECT_EQ(std::string(press->label), "Press Again");
  EXPECT_EQ(std::string(press->fontName), "roman");
  EXPECT_NE(screenPixels(), first) << "repainted";
  // Makes the button the target so that Enter chooses it, as the click did.
  press->setTarget(&theEvent);
  key(KEY_ENTER);
  EXPECT_EQ(std::string(press->label), "Press");
  // Two toggles must bring back the same pixels, with nothing left over from the longer label.
  EXPECT_EQ(screenPixels(), first) << firstDifference(screenPixels(), first);
}

TEST_F(ButtonActionsTest, AnyOtherLabelBecomesPress) {
  // The comparison is case-sensitive: "press" is not "Press", so it does not become "Press Again".
  TextButton button("press", "roman", 0x33, SAVE_UNDER, colorSchemes[7], togglePress);
  togglePress(button, theEvent);
  EXPECT_EQ(std::string(button.label), "Press");
}

TEST_F(ButtonActionsTest, QuitPostsAltXAndDoNothingDoesNothing) {
  TextButton button("Exit", "roman", 0x33, SAVE_UNDER, colorSchemes[7], quitAction);
  Event e;
  doNothing(button, e);
  EXPECT_EQ(e.next, 0);
  quitAction(button, e);
  // The action leaves the quit key in the event's next field; it ends nothing itself.
  EXPECT_EQ(e.next, KEY_ALT_X);
}

// Both arrows are solid in the client's text colour (black), centred on the client
// of a 25 x 25 button at (20, 20): its client is (23, 23) to (47, 47), centre (35, 35).
TEST_F(ButtonActionsTest, TheArrowsAreSolidAndMirrorEachOther) {
  struct Case {
    ButtonPaint painter;
    const char* bounds;
    int16_t pointX;  // the tip
  };
  // Mirrored about x = 35, column x lands on 70 - x: 27 becomes 43 and 41 becomes 29.
  const Case cases[] = {{drawLeftArrow, "27,25 41,45", 27}, {drawRightArrow, "29,25 43,45", 43}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bounds);
    auto* arrow = new IconButton(c.painter, 0x33, SAVE_UNDER, colorSchemes[7], doNothing);
    arrow->insert(desktop, 20, 20);
    EXPECT_EQ(colourBounds(23, 23, 47, 47, BLACK), c.bounds);
    EXPECT_EQ(pixelAt(c.pointX, 35), BLACK);
    EXPECT_EQ(pixelAt(35, 35), BLACK) << "filled";
    EXPECT_EQ(pixelAt(35, 32), BLACK) << "filled";
    // The shaft is 13 rows high (y 29 to 41), the head 21 (y 25 to 45).
    EXPECT_EQ(countColour(35, 23, 35, 47, BLACK), 13);
    // Both arrows are inserted at the same place, so the first is removed before the second is
    // measured.
    delete arrow;
  }
}

}  // namespace
}  // namespace test
