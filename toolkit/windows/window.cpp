/*
 * Implements the common window behaviour by forwarding to three canvases that a subclass supplies.
 * The constructor only splits the style, stores the flags and copies the palette; the canvas
 * pointers stay null until setCanvases runs, so moving, hit testing and drawing have to wait for
 * it. Content is drawn through client and the window's own border through frame. Clearing, saving
 * and shadows do nothing here and take effect only through overrides.
 */
#include "toolkit/windows/window.h"

#include <cstring>

Window::Window(int16_t style, int16_t flags, const uint8_t* palette)
    : frameCount_(static_cast<int16_t>(style & 0x0F)),
      frameSet_(static_cast<int16_t>((style >> 4) & 0x0F)),
      flags_(flags) {
  setPalette(palette);
}

Window::~Window() = default;

bool Window::savesUnder() const { return (flags_ & SAVE_UNDER) != 0; }

bool Window::hasCloseBox() const { return (flags_ & CLOSE_BOX) != 0; }

// Asks the virtual savesUnder, so an override of that also decides whether resizing is allowed.
bool Window::isResizable() const { return (flags_ & RESIZABLE) != 0 && savesUnder(); }

bool Window::hasShadow() const { return (flags_ & SHADOW_SIDE) != 0; }

void Window::resize(int16_t w, int16_t h) {
  area_->resize(w, h);
  frame_->resize(w, h);
  client_->resize(w, h);
}

void Window::moveTo(int16_t x, int16_t y) {
  area_->moveTo(x, y);
  frame_->moveTo(x, y);
  client_->moveTo(x, y);
}

bool Window::contains(int16_t x, int16_t y) const { return frame_->contains(x, y); }

bool Window::clientContains(int16_t x, int16_t y) const { return client_->contains(x, y); }

bool Window::borderContains(int16_t x, int16_t y) const { return contains(x, y) && !clientContains(x, y); }

bool Window::closeBoxContains(int16_t, int16_t) const { return false; }

// Compares the area canvases, so a shadow alone can make two windows overlap.
bool Window::overlaps(const Window& other) const { return area_->intersects(other.area_); }

void Window::clear(uint8_t, uint8_t) {}

void Window::drawFrame(uint8_t, uint8_t) {}

void Window::saveUnder(const Canvas&) {}

void Window::restoreUnder(const Canvas&) {}

void Window::shadowPart(const Canvas&, int16_t, int16_t) {}

void Window::shadows(const Canvas&, int16_t, int16_t) {}

void Window::swapUnder(const Canvas&, int16_t) {}

void Window::scroll(int16_t dir, int16_t n) { client_->scroll(dir, n); }

void Window::putString(int16_t x, int16_t y, const char* text, uint8_t attr) {
  // Attribute 0 selects the palette's client colour, so a real attribute of 0 cannot be requested
  // here.
  client_->putString(x, y, text, attr ? attr : palette_[1]);
}

void Window::putChars(int16_t x, int16_t y, const char* text) { client_->putChars(x, y, text); }

void Window::fill(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t ch, uint8_t attr) {
  client_->fill(x, y, w, h, ch, attr ? attr : palette_[1]);
}

void Window::fillPlane(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t value, uint8_t plane) {
  client_->fillPlane(x, y, w, h, value, plane);
}

void Window::drawBox(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t style, uint8_t attr) {
  client_->drawFrame(x, y, w, h, style ? style : ownStyle(), attr ? attr : palette_[0]);
}

int16_t Window::textWidth(const char*) const { return 0; }

int16_t Window::textHeight(int16_t) const { return 0; }

// Reads exactly 5 bytes, so the pointer must not be null; later changes to the caller's array do
// not reach this window.
void Window::setPalette(const uint8_t* palette) { std::memcpy(palette_, palette, sizeof palette_); }

// Stores the pointers without taking ownership; the subclass keeps the canvases alive while they
// are in use.
void Window::setCanvases(Canvas* area, Canvas* frame, Canvas* client) {
  area_ = area;
  frame_ = frame;
  client_ = client;
}

// Rebuilds the style byte the constructor split: set 3 and count 1 give 3 * 16 + 1 = 0x31.
uint8_t Window::ownStyle() const { return static_cast<uint8_t>(frameSet_ * 16 + frameCount_); }

bool Window::drawOwnFrame(uint8_t style, uint8_t attr) {
  if (frameCount_ <= 0) return false;
  frame_->drawFrame(0, 0, frame_->width(), frame_->height(), style ? style : ownStyle(), attr ? attr : palette_[0]);
  return true;
}
