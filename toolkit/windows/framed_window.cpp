/*
 * Keeps a text window's client, frame and shadow in step and swaps the window with the screen
 * contents beneath it. The area canvas covers frame and shadow together, the frame canvas
 * surrounds the client, and the shadow is two strips that are windows themselves, each saving what
 * it covers. resize sets the sizes and creates the save buffer; moveTo then positions everything
 * from the frame. saveUnder, restoreUnder and swapUnder handle the frame's rectangle first and
 * pass the strips to shadowPart.
 */
#include "toolkit/windows/framed_window.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kShadowBelowRight = 0x04;
constexpr int16_t kShadowAboveRight = 0x08;
constexpr int16_t kShadowAboveLeft = 0x10;
constexpr int16_t kShadowBelowLeft = 0x20;
constexpr uint8_t kShadowAttribute = 0x08;  // dark grey on black
constexpr uint8_t kAttributePlane = 1;
constexpr char kCloseBox[] = "\xB4\x08\xC3";

int16_t to16(int value) { return static_cast<int16_t>(value); }

}  // namespace

FramedWindow::FramedWindow(int16_t style, int16_t flags, const uint8_t* palette) : Window(style, flags, palette) {
  setCanvases(views_.area.get(), views_.frame.get(), views_.client.get());
  if (hasShadow()) {
    // The strips get SAVE_UNDER but no shadow side bits, so they build no strips of their own.
    bottomShadow_ = std::make_unique<FramedWindow>(0, SAVE_UNDER, palette);
    sideShadow_ = std::make_unique<FramedWindow>(0, SAVE_UNDER, palette);
  }
}

FramedWindow::~FramedWindow() = default;

void FramedWindow::resize(int16_t w, int16_t h) {
  TextCanvas& frame = *views_.frame;
  views_.client->resize(w, h);
  frame.resize(to16(w + 2 * frameCount()), to16(h + 2 * frameCount()));
  // With one frame line, a 10 x 5 client gives a 12 x 7 frame and a 14 x 8 area. The bottom strip
  // is 13 x 1 and the side strip 2 x 6, so they meet at the corner without overlapping.
  if (hasShadow()) {
    views_.area->resize(to16(frame.width() + 2), to16(frame.height() + 1));
    bottomShadow_->resize(to16(frame.width() + 1), 1);
    sideShadow_->resize(2, to16(frame.height() - 1));
  } else {
    views_.area->resize(frame.width(), frame.height());
  }
  if (savesUnder()) {
    // Until the first resize there is no buffer, which is why the save and restore methods test
    // for it. It has the frame's size, as the strips keep their own buffers.
    if (!saveBuffer_) saveBuffer_ = std::make_unique<TextCanvas>(nullptr);
    saveBuffer_->resize(frame.width(), frame.height());
  }
}

void FramedWindow::moveTo(int16_t x, int16_t y) {
  views_.frame->moveTo(x, y);
  views_.client->moveTo(to16(x + frameCount()), to16(y + frameCount()));
  // Uses the frame's right and bottom edges, so the frame must already have its size and new
  // position. resize alone does not move the strips.
  placeShadows(static_cast<int16_t>(flags() & SHADOW_SIDE));
}

bool FramedWindow::closeBoxContains(int16_t x, int16_t y) const {
  // Only the middle one of the three close box characters, which drawFrame puts at column 1,
  // counts as a hit.
  return hasCloseBox() && frameCount() > 0 && y == frame()->top() && x == frame()->left() + 2;
}

void FramedWindow::clear(uint8_t ch, uint8_t attr) {
  // The attribute is tested as a signed byte: 0x1F is set, while 0 and values from 0x80 up leave
  // the client attribute alone.
  if (static_cast<int8_t>(attr) > 0) setClientAttribute(attr);
  views_.client->fill(0, 0, client()->width(), client()->height(), ch, palette()[1]);
}

void FramedWindow::drawFrame(uint8_t style, uint8_t attr) {
  if (drawOwnFrame(style, attr) && hasCloseBox()) views_.frame->putString(1, 0, kCloseBox, palette()[0]);
}

void FramedWindow::saveUnder(const Canvas& bounds) {
  if (savesUnder() && saveBuffer_)
    saveBuffer_->copyRect(0, 0, saveBuffer_->width(), saveBuffer_->height(), *views_.frame, 0, 0);
  // Mode 0 saves what is under the strips; shade 0 leaves them undarkened.
  shadows(bounds, 0, 0);
}

void FramedWindow::restoreUnder(const Canvas& bounds) {
  if (savesUnder() && saveBuffer_)
    views_.frame->copyRect(0, 0, frame()->width(), frame()->height(), *saveBuffer_, 0, 0);
  shadows(bounds, 1, 0);
}

// Only the part of the shadow inside bounds is saved and darkened, or put back.
void FramedWindow::shadowPart(const Canvas& bounds, int16_t mode, int16_t shade) {
  if (!saveBuffer_) return;
  TextCanvas& area = *views_.area;
  // Clipping works relative to bounds, and subtracting dx and dy afterwards gives strip
  // coordinates. A strip 13 wide starting 2 columns left of bounds has dx -2, is clipped to x 0
  // and width 11, and is copied from its column 2.
  const int16_t dx = to16(area.left() - bounds.left());
  const int16_t dy = to16(area.top() - bounds.top());
  int16_t x = dx;
  int16_t y = dy;
  int16_t w = area.width();
  int16_t h = area.height();
  if (!bounds.clipRow(x, y, w) || !bounds.clipColumn(x, y, h)) return;
  x = to16(x - dx);
  y = to16(y - dy);
  if (mode == 1) {
    // The buffer holds the clipped part from its own top left corner, so restoring needs the same
    // bounds and position as saving did.
    area.copyRect(x, y, w, h, *saveBuffer_, 0, 0);
    return;
  }
  // Saved before the fill, or the darkened attributes would be put back later. The fill touches
  // only the attribute plane, so the characters underneath stay.
  saveBuffer_->copyRect(0, 0, w, h, area, x, y);
  if (shade) area.fillPlane(x, y, w, h, kShadowAttribute, kAttributePlane);
}

void FramedWindow::shadows(const Canvas& bounds, int16_t mode, int16_t shade) {
  if (!hasShadow()) return;
  bottomShadow_->shadowPart(bounds, mode, shade);
  sideShadow_->shadowPart(bounds, mode, shade);
}

void FramedWindow::swapUnder(const Canvas& bounds, int16_t visible) {
  if (savesUnder() && saveBuffer_)
    views_.frame->swapRect(0, 0, frame()->width(), frame()->height(), *saveBuffer_, 0, 0);
  // visible doubles as the mode: 1 puts back what the strips covered, 0 saves it and darkens the
  // strips.
  shadows(bounds, visible, 1);
}

int16_t FramedWindow::textWidth(const char* text) const {
  // One column per character, capped so that the cast cannot overflow.
  return static_cast<int16_t>(std::min<size_t>(std::strlen(text), INT16_MAX));
}

int16_t FramedWindow::textHeight(int16_t lines) const { return lines; }

// Places `area` and the shadow windows around the frame for one shadow side; an
// unknown combination of side bits leaves the shadow windows where they are.
void FramedWindow::placeShadows(int16_t side) {
  const TextCanvas& frame = *views_.frame;
  const int16_t left = frame.left();
  const int16_t top = frame.top();
  const int16_t right = frame.right();
  const int16_t bottom = frame.bottom();
  struct Placement {
    int16_t areaX, areaY, bottomX, bottomY, sideX, sideY;
  };
  Placement p{};
  switch (side) {
    // A frame from 10, 5 to 21, 11 keeps the area at 10, 5 and puts the bottom strip at 11, 12 and
    // the side strip at 22, 6.
    case kShadowBelowRight: p = {left, top, to16(left + 1), to16(bottom + 1), to16(right + 1), to16(top + 1)}; break;
    case kShadowAboveRight: p = {left, to16(top - 1), to16(left + 1), to16(top - 1), to16(right + 1), top}; break;
    // For the sides above, bottomShadow_ lies over the frame; for the sides to the left, the area
    // starts two columns before it.
    case kShadowAboveLeft:
      p = {to16(left - 2), to16(top - 1), to16(left - 2), to16(top - 1), to16(left - 2), top};
      break;
    case kShadowBelowLeft:
      p = {to16(left - 2), top, to16(left - 2), to16(bottom + 1), to16(left - 2), to16(top + 1)};
      break;
    // Windows without a shadow also end here, before the strip pointers, null for them, are used.
    default: views_.area->moveTo(left, top); return;
  }
  views_.area->moveTo(p.areaX, p.areaY);
  bottomShadow_->moveTo(p.bottomX, p.bottomY);
  sideShadow_->moveTo(p.sideX, p.sideY);
}
