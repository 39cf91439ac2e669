#include "toolkit/graphics/framed_window.h"

#include <algorithm>
#include <utility>

#include "platform/graphics/graphics.h"
#include "toolkit/mouse/mouse.h"

namespace {

constexpr int16_t kTitleHeight = 16;
constexpr int16_t kCloseBoxSize = 11;
constexpr int16_t kCloseBoxInset = 5;  // from the left end of the title bar
constexpr int16_t kCloseBoxDrop = 2;   // from its top
constexpr uint8_t kCloseBoxBevel = 0x31;
constexpr uint16_t kImageTooLarge = 0xFFFF;

int16_t to16(int value) { return static_cast<int16_t>(value); }

// One graphics image holds less than 64 KB, so a large frame is kept as a run of
// images of whole rows, top to bottom, one after the other in the buffer.
int rowsPerImage(int width, int height) {
  int rows = height;
  while (rows > 1 && imagesize(0, 0, to16(width - 1), to16(rows - 1)) == kImageTooLarge) rows = (rows + 1) / 2;
  return rows;
}

// Calls visit(left, top, right, bottom, offset) for each image of the frame, with
// the image's screen rectangle and its place in the buffer.
template <typename Visit>
void forEachImage(const Canvas& frame, Visit visit) {
  const int width = frame.width();
  const int height = frame.height();
  if (width < 1 || height < 1) return;
  const int rows = rowsPerImage(width, height);
  uint32_t offset = 0;
  for (int first = 0; first < height; first += rows) {
    const int16_t top = to16(frame.top() + first);
    const int16_t bottom = to16(frame.top() + std::min(height, first + rows) - 1);
    visit(frame.left(), top, frame.right(), bottom, offset);
    offset += imagesize(frame.left(), top, frame.right(), bottom);
  }
}

uint32_t frameImageBytes(const Canvas& frame) {
  uint32_t total = 0;
  forEachImage(frame, [&](int16_t l, int16_t t, int16_t r, int16_t b, uint32_t) { total += imagesize(l, t, r, b); });
  return total;
}

void getFrameImage(const Canvas& frame, uint8_t* image) {
  forEachImage(frame,
               [&](int16_t l, int16_t t, int16_t r, int16_t b, uint32_t at) { getimage(l, t, r, b, image + at); });
}

void putFrameImage(const Canvas& frame, const uint8_t* image) {
  forEachImage(frame,
               [&](int16_t l, int16_t t, int16_t, int16_t, uint32_t at) { putimage(l, t, image + at, COPY_PUT); });
}

}  // namespace

FramedWindow::FramedWindow(int16_t style, int16_t flags, const uint8_t* palette)
    : Window(style, flags, palette),
      area_(std::make_unique<GraphicsCanvas>()),
      frame_(std::make_unique<GraphicsCanvas>()),
      client_(std::make_unique<GraphicsCanvas>()) {
  setCanvases(area_.get(), frame_.get(), client_.get());
  if (hasCloseBox()) {
    closeBox_ = std::make_unique<GraphicsCanvas>();
    closeBox_->resize(kCloseBoxSize, kCloseBoxSize);
  }
}

FramedWindow::~FramedWindow() = default;

void FramedWindow::resize(int16_t w, int16_t h) {
  const int f = frameCount();
  client_->resize(w, h);
  frame_->resize(to16(w + 2 * f), to16(h + 2 * f + titleHeight()));
  area_->resize(frame_->width(), frame_->height());
  if (!savesUnder()) return;
  const uint32_t previous = imageBytes_;
  imageBytes_ = frameImageBytes(*frame_);
  if (imageBytes_ > previous) {
    saveImage_ = std::make_unique<uint8_t[]>(imageBytes_);
    spareImage_ = std::make_unique<uint8_t[]>(imageBytes_);
  }
}

void FramedWindow::moveTo(int16_t x, int16_t y) {
  const int f = frameCount();
  frame_->moveTo(x, y);
  client_->moveTo(to16(x + f), to16(y + f + titleHeight()));
  if (closeBox_) closeBox_->moveTo(to16(x + f + kCloseBoxInset), to16(y + f + kCloseBoxDrop));
  area_->moveTo(x, y);
}

bool FramedWindow::closeBoxContains(int16_t x, int16_t y) const { return closeBox_ && closeBox_->contains(x, y); }

void FramedWindow::clear(uint8_t ch, uint8_t attr) {
  if (static_cast<int8_t>(attr) > 0) setClientAttribute(attr);
  client_->fill(0, 0, client_->width(), client_->height(), ch, palette()[1]);
}

void FramedWindow::drawFrame(uint8_t style, uint8_t attr) {
  if (drawOwnFrame(style, attr) && closeBox_) drawTitleBar(attr ? attr : palette()[0]);
}

void FramedWindow::saveUnder(const Canvas&) {
  theMouse.cursorOff();
  if (savesUnder() && saveImage_) getFrameImage(*frame_, saveImage_.get());
  theMouse.cursorOn();
}

void FramedWindow::restoreUnder(const Canvas&) {
  theMouse.cursorOff();
  if (savesUnder() && saveImage_) putFrameImage(*frame_, saveImage_.get());
  theMouse.cursorOn();
}

// The screen goes into the spare image and the saved one onto the screen; the two
// then change roles, so saveImage always holds what the next swap puts back.
void FramedWindow::swapUnder(const Canvas&, int16_t) {
  if (!savesUnder() || !saveImage_) return;
  theMouse.cursorOff();
  getFrameImage(*frame_, spareImage_.get());
  putFrameImage(*frame_, saveImage_.get());
  theMouse.cursorOn();
  std::swap(saveImage_, spareImage_);
}

int16_t FramedWindow::textWidth(const char* text) const { return client_->textWidth(text); }

int16_t FramedWindow::textHeight(int16_t lines) const { return client_->textHeight(lines); }

int16_t FramedWindow::titleHeight() const { return closeBox_ ? kTitleHeight : 0; }

// Sixteen one-pixel lines inside the frame, black on even rows and the client's
// background on odd ones, then the close box: a raised one-pixel bevel.
void FramedWindow::drawTitleBar(uint8_t attr) {
  const int f = frameCount();
  theMouse.cursorOff();
  for (int i = 0; i < kTitleHeight; ++i) {
    setcolor(i % 2 == 0 ? int16_t{BLACK} : attrBackground(palette()[1]));
    moveto(to16(frame_->left() + f), to16(frame_->top() + f + i));
    lineto(to16(frame_->right() - f), to16(frame_->top() + f + i));
  }
  closeBox_->fill(0, 0, kCloseBoxSize, kCloseBoxSize, ' ', palette()[1]);
  closeBox_->drawFrame(0, 0, kCloseBoxSize, kCloseBoxSize, kCloseBoxBevel, attr);
  theMouse.cursorOn();
}
