// A window made by hand from cell blocks: moved with the shifted arrow keys by
// exchanging it with a save buffer, then a scanner inside it, then a four-item menu
// with a moving highlight that finally scrolls.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/bios_keyboard.h"
#include "platform/console.h"
#include "platform/key_codes.h"
#include "programs/common/help/program_help.h"
#include "toolkit/core/keyboard.h"
#include "toolkit/display/cell_image.h"

namespace {

// Fills the desktop, and later serves as the scanner's marker and as the fill that wipes out the
// menu's help text.
constexpr uint8_t kPattern = 0xB0;
constexpr uint8_t kPatternAttr = 0x0F;
constexpr uint8_t kWindowAttr = 0x70;
constexpr uint8_t kShadowAttr = 0x08;
constexpr uint8_t kHighlightAttr = 0x07;
constexpr uint8_t kMessageAttr = 0x7F;
// Selects the colour half of the cells in a plane fill, so that the characters already there stay
// as they are.
constexpr uint8_t kAttributePlane = 1;

// The window body is 21 x 6; with its shadow the block saved and moved is 23 x 7.
constexpr int16_t kBodyWidth = 21;
constexpr int16_t kBodyHeight = 6;
constexpr int16_t kBlockWidth = 23;
constexpr int16_t kBlockHeight = 7;
constexpr int16_t kHomeX = 30;
constexpr int16_t kHomeY = 7;
// The last column at which the whole block, shadow included, fits on an 80 x 25 screen: 80 - 23 =
// 57. The last row follows in the same way: 25 - 7 = 18.
constexpr int16_t kMaxX = 80 - kBlockWidth;
constexpr int16_t kMaxY = 25 - kBlockHeight;

constexpr int16_t kScannerRow = 4;
constexpr int16_t kScannerLastColumn = 19;
constexpr unsigned kScannerStepMs = 10;

constexpr int kItemCount = 4;
constexpr int16_t kItemWidth = 12;
// Padded with spaces to kItemWidth, because the verdict copies exactly that many characters from
// the chosen item. A new item needs the same length.
constexpr const char* kItems[kItemCount] = {"Do Something", "Be Lazy     ", "Just Say No ", "Go to Miami "};
constexpr int16_t kHighlightWidth = 19;
// Counted from the window's top row, so the help lies below the six-row body: with the window at
// home on row 7, it fills screen rows 15 to 18.
constexpr int16_t kHelpRow = 8;
constexpr int16_t kHelpWidth = 22;
constexpr int16_t kHelpHeight = 4;

struct Corner {
  int16_t x = kHomeX;
  int16_t y = kHomeY;
};

void writeText(CellImage& image, int16_t x, int16_t y, const char* text) {
  image.writeChars(x, y, text, static_cast<int16_t>(std::strlen(text)));
}

void writeTextAttr(CellImage& image, int16_t x, int16_t y, const char* text, uint8_t attr) {
  image.writeString(x, y, text, attr, static_cast<int16_t>(std::strlen(text)));
}

void paintRow(CellImage& image, int16_t x, int16_t y, uint8_t attr, uint8_t plane, int16_t w) {
  image.fillPlaneBlock(x, y, w, 1, attr, plane);
}

// Resets characters and colours of the body alone. The shadow cells are outside this area, so the
// scanner and the menu can start afresh without drawing the shadow again.
void clearBody(CellImage& window) { window.fillBlock(0, 0, kBodyWidth, kBodyHeight, ' ', kWindowAttr); }

// Saves what lies under the window's block, then draws the body and its shadow.
void openWindow(CellImage& screen, CellImage& window, CellImage& underWindow) {
  // Must come before any drawing, or the buffer would save the window instead of the desktop. It
  // reads at the home corner, so the window's origin has to be there too.
  underWindow.copyBlock(0, 0, kBlockWidth, kBlockHeight, screen, kHomeX, kHomeY);
  clearBody(window);
  // The shadow recolours columns 21 and 22 on rows 1 to 6, then row 6 from column 1 to 22.
  // Starting one cell in from the top and from the left makes it look cast down and to the right.
  window.fillPlaneBlock(kBodyWidth, 1, 2, kBodyHeight, kShadowAttr, kAttributePlane);
  window.fillPlaneBlock(1, kBodyHeight, kBodyWidth + 1, 1, kShadowAttr, kAttributePlane);
  writeText(window, 1, 1, "I am a window. Use");
  writeText(window, 1, 2, "shift arrow keys to");
  writeText(window, 1, 3, "move me. Use ENTER");
  writeText(window, 1, 4, "key to quit ...   ");
}

// The window and what lies under it change places: underWindow holds whichever
// of the two is not on the screen.
void exchange(CellImage& screen, CellImage& underWindow, Corner corner) {
  // A second call at the same corner undoes the first, so calls must come in pairs around a change
  // of corner.
  screen.swapBlock(corner.x, corner.y, kBlockWidth, kBlockHeight, underWindow, 0, 0);
}

// Gives the corner one cell further in the key's direction. At an edge of the screen, or for
// another key, it gives the same corner back.
Corner stepped(Corner corner, uint16_t key) {
  switch (key) {
    case pc::keys::ShiftLeft:
      if (corner.x > 0) --corner.x;
      break;
    case pc::keys::ShiftRight:
      if (corner.x < kMaxX) ++corner.x;
      break;
    case pc::keys::ShiftUp:
      if (corner.y > 0) --corner.y;
      break;
    case pc::keys::ShiftDown:
      if (corner.y < kMaxY) ++corner.y;
      break;
    default: break;
  }
  return corner;
}

// Lifts the window into the buffer, which puts the old background back, then sets it down at the
// target, which saves the background there. The first swap is finished before the second begins,
// so the old and new places may overlap, as they do for a step of one cell.
void moveTo(CellImage& screen, CellImage& window, CellImage& underWindow, Corner& corner, Corner target) {
  exchange(screen, underWindow, corner);
  corner = target;
  exchange(screen, underWindow, corner);
  // The swaps move cells but not the view. Without this, later drawing through window would land
  // at the old place.
  window.setOrigin(corner.x, corner.y);
}

// Moves the window with the shifted arrows until Enter, then puts it back home.
void moveWindow(CellImage& screen, CellImage& window, CellImage& underWindow) {
  Corner corner;
  uint16_t key = 0;
  do {
    key = pc::bioskey(0);
    // At an edge the target equals the present corner; the two swaps then cancel out and the
    // picture stays the same.
    if (isShiftedArrow(static_cast<int16_t>(key))) moveTo(screen, window, underWindow, corner, stepped(corner, key));
  } while (key != pc::keys::Enter);
  // A default Corner is the home position, so the later steps find the window there however far it
  // was moved.
  moveTo(screen, window, underWindow, corner, Corner{});
}

// A marker runs along the scanner row over columns 1 to 19 until any key, which is taken.
void runScanner(CellImage& window) {
  clearBody(window);
  writeText(window, 2, 1, "Now, below is a ");
  writeText(window, 2, 2, "scanner. Press  ");
  writeText(window, 2, 3, "Enter to stop it");
  // Column 0 is just the starting value: the first pass blanks it and draws the marker in column
  // 1.
  int16_t column = 0;
  do {
    // The old marker is blanked before column changes, since afterwards its place would be lost.
    window.fillBlock(column, kScannerRow, 1, 1, ' ', kWindowAttr);
    // From 18 the marker goes to 19, and from 19 back to 1, which keeps it off the body's edge
    // columns 0 and 20.
    column = column >= kScannerLastColumn ? 1 : static_cast<int16_t>(column + 1);
    window.fillBlock(column, kScannerRow, 1, 1, kPattern, kWindowAttr);
    pc::delay(kScannerStepMs);
  } while (pollKey() == 0);
}

// Recolours columns 1 to 19 of the item's row without touching its text. The selection doubles as
// the row number because runMenu writes item 1 on row 1, item 2 on row 2 and so on.
void highlight(CellImage& window, int selection, uint8_t attr) {
  paintRow(window, 1, static_cast<int16_t>(selection), attr, kAttributePlane, kHighlightWidth);
}

// Returns the selected item (1 to 4) after Enter, or 0 after Esc.
int runMenu(CellImage& window) {
  // Removes the scanner's text and marker before the items go onto rows 1 to 4.
  clearBody(window);
  for (int item = 1; item <= kItemCount; ++item) writeText(window, 1, static_cast<int16_t>(item), kItems[item - 1]);
  writeTextAttr(window, 0, kHelpRow, "Use arrow keys to move", kMessageAttr);
  writeTextAttr(window, 0, kHelpRow + 1, "highlight. Use ENTER  ", kMessageAttr);
  writeTextAttr(window, 0, kHelpRow + 2, "to select, ESC to     ", kMessageAttr);
  writeTextAttr(window, 0, kHelpRow + 3, "abort ...             ", kMessageAttr);
  int selection = 1;
  highlight(window, selection, kHighlightAttr);
  uint16_t key = 0;
  do {
    key = pc::bioskey(0);
    // The old row gets its normal colours back before the selection changes. Keys that don't move
    // the selection simply get the same row highlighted again.
    highlight(window, selection, kWindowAttr);
    // The selection wraps at both ends: Up on item 1 goes to 4, and Down on item 4 goes to 1.
    if (key == pc::keys::Up) selection = selection == 1 ? kItemCount : selection - 1;
    if (key == pc::keys::Down) selection = selection == kItemCount ? 1 : selection + 1;
    highlight(window, selection, kHighlightAttr);
  } while (key != pc::keys::Enter && key != pc::keys::Esc);
  return key == pc::keys::Enter ? selection : 0;
}

void showVerdictAndScroll(CellImage& window, int selection) {
  // Covers the 22 x 4 help area with the desktop pattern, so no help text shows beside or below
  // the two message lines.
  window.fillBlock(0, kHelpRow, kHelpWidth, kHelpHeight, kPattern, kPatternAttr);
  if (selection != 0) {
    // Selections count from 1 and the table from 0. The explicit length gives 24 + 12 = 36
    // characters, which fit on the row from column 30.
    const std::string verdict =
        std::string("Sorry, we won't let you ") + std::string(kItems[selection - 1], kItemWidth);
    writeTextAttr(window, 0, kHelpRow, verdict.c_str(), kMessageAttr);
  } else {
    writeTextAttr(window, 0, kHelpRow, "Can't make up your mind, huh?", kMessageAttr);
  }
  writeTextAttr(window, 0, kHelpRow + 1, "But press RETURN and watch the menu scroll!", kMessageAttr);
  pc::bioskey(0);
  // Covers just the four item rows, columns 1 to 19; the closing text then goes onto the last of
  // them.
  window.scroll(1, 1, kHighlightWidth, kItemCount, 0, 1);
  writeText(window, 1, kItemCount, "*** The End ***");
}

constexpr help::ProgramHelp kHelp = {
    .usage = "textwin",
    .shows =
        "A window made by hand: moved with Shift+arrows, then a scanner inside it,\n"
        "then a four-item menu whose highlight moves and which finally scrolls.\n",
    .keys =
        "  Shift+arrows  move the window; Enter puts it back and goes on\n"
        "  any key       stop the scanner\n"
        "  Up, Down      move the menu's highlight; Enter chooses, Esc aborts\n"
        "  any key       then scroll the menu and end the program\n",
    .kind = help::Kind::Text,
};

}  // namespace

int main(int argc, char* argv[]) {
  if (help::answered(argc, argv, kHelp)) return 0;
  CellImage screenView(videoBuffer());
  screenView.resize(80, 25);
  // The desktop has to be painted before openWindow, which saves part of it as the window's
  // background.
  screenView.fillBlock(0, 0, 80, 25, kPattern, kPatternAttr);

  // A second view of the same video buffer. With its origin at the home corner, drawing code can
  // count cells from the window's top left.
  CellImage windowView(videoBuffer());
  windowView.resize(80, 25);
  windowView.setOrigin(kHomeX, kHomeY);
  CellImage underWindow(nullptr);
  underWindow.resize(kBlockWidth, kBlockHeight);

  openWindow(screenView, windowView, underWindow);
  moveWindow(screenView, windowView, underWindow);
  runScanner(windowView);
  // The menu is the argument, so it runs to its end before the help is wiped and the verdict
  // appears.
  showVerdictAndScroll(windowView, runMenu(windowView));
  return 0;
}
