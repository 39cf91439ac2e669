/*
 * Shows a frame outline on the screen and preserves what lies beneath by copying only its border
 * cells. The constructor hands the screen views to the base class, and resize sizes both those
 * views and the edge buffers. Save, restore and swap all go through transferEdges, which works at
 * the frame's present position, so covered cells must be put back before the outline is moved or
 * resized.
 */
#include "toolkit/windows/outline_window.h"

namespace {

constexpr int16_t kOutlineStyle = 0x31;
constexpr int16_t kOutlineFlags = SAVE_UNDER | RESIZABLE;

int16_t to16(int value) { return static_cast<int16_t>(value); }

}  // namespace

OutlineWindow::OutlineWindow(const uint8_t* palette) : Window(kOutlineStyle, kOutlineFlags, palette) {
  setCanvases(views_.area.get(), views_.frame.get(), views_.client.get());
  // Also creates the edge buffers, so transferEdges never meets a null one.
  resize(80, 25);
}

OutlineWindow::~OutlineWindow() = default;

void OutlineWindow::resize(int16_t w, int16_t h) {
  views_.client->resize(w, h);
  views_.frame->resize(to16(w + 2), to16(h + 2));
  views_.area->resize(to16(w + 2), to16(h + 2));
  const int16_t frameW = frame()->width();
  const int16_t frameH = frame()->height();
  for (size_t i = 0; i < edges_.size(); ++i) {
    if (!edges_[i]) edges_[i] = std::make_unique<TextCanvas>(nullptr);
    TextCanvas& edge = *edges_[i];
    if (i < 2) {
      edge.resize(frameW, 1);
    } else {
      edge.resize(1, frameH);
    }
    // Overwrites whatever the buffer held, so cells saved before a resize are lost.
    edge.fill(0, 0, edge.width(), edge.height(), 0x20, palette()[0]);
  }
}

void OutlineWindow::clear(uint8_t, uint8_t) {}

void OutlineWindow::drawFrame(uint8_t style, uint8_t attr) { drawOwnFrame(style, attr); }

void OutlineWindow::saveUnder(const Canvas&) { transferEdges(EdgeTransfer::Save); }

void OutlineWindow::restoreUnder(const Canvas&) { transferEdges(EdgeTransfer::Restore); }

// An exchange undoes itself, so hiding and showing need the same call and the visible argument is
// ignored.
void OutlineWindow::swapUnder(const Canvas&, int16_t) { transferEdges(EdgeTransfer::Swap); }

// The top and bottom rows, and when the frame is 3 rows or more, the side columns
// of the rows between them.
void OutlineWindow::transferEdges(EdgeTransfer transfer) {
  TextCanvas& frame = *views_.frame;
  const int16_t w = frame.width();
  const int16_t h = frame.height();
  if (w < 1 || h < 1) return;
  struct Block {
    int16_t x, y, w, h;
  };
  // For an 82 by 27 frame the bottom row is y = 26 and the sides are 25 cells high from y = 1, so
  // no corner is transferred twice.
  const Block blocks[4] = {
      {0, 0, w, 1}, {0, to16(h - 1), w, 1}, {0, 1, 1, to16(h - 2)}, {to16(w - 1), 1, 1, to16(h - 2)}};
  const size_t count = h >= 3 ? 4 : 2;
  for (size_t i = 0; i < count; ++i) {
    const Block& b = blocks[i];
    TextCanvas& edge = *edges_[i];
    switch (transfer) {
      case EdgeTransfer::Save: edge.copyRect(0, 0, b.w, b.h, frame, b.x, b.y); break;
      case EdgeTransfer::Restore: frame.copyRect(b.x, b.y, b.w, b.h, edge, 0, 0); break;
      case EdgeTransfer::Swap: frame.swapRect(b.x, b.y, b.w, b.h, edge, 0, 0); break;
    }
  }
}
