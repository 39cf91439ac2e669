/*
 * Draws points, patterned lines, outlines, pattern bars and region fills as 4-bit colour numbers
 * into a framebuffer, inside a clip rectangle fixed at construction. Outlines break down into
 * lines, lines into dots and dots into plots, where one pixel is clipped and combined with the
 * screen. Bars and region fills overwrite runs of a row directly instead, so they do their own
 * clipping first and report the damaged area themselves.
 */
#include "platform/graphics/pixel_painter.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace pc {
namespace {

uint8_t combine(uint8_t screen, uint8_t colour, PixelOp op) {
  switch (op) {
    case PixelOp::Xor: return screen ^ colour;
    case PixelOp::Or: return screen | colour;
    case PixelOp::And: return screen & colour;
    case PixelOp::Not: return static_cast<uint8_t>(~colour & 0x0F);
    case PixelOp::Copy: break;
  }
  return colour;
}

uint8_t patternColour(const FillPattern& pattern, int x, int y, uint8_t colour) {
  return (pattern[y & 7] >> (7 - (x & 7))) & 1 ? colour : 0;
}

}  // namespace

// Cutting the clip to the framebuffer here is what lets bar and floodFill index rows without
// another bounds check.
PixelPainter::PixelPainter(Framebuffer& framebuffer, const PixelRect& clip)
    : framebuffer_(framebuffer), clip_(clip.intersect(Framebuffer::bounds())) {}

void PixelPainter::plot(int x, int y, uint8_t colour, PixelOp op) {
  if (!clip_.contains(x, y)) return;
  framebuffer_.setPixel(x, y, combine(framebuffer_.pixel(x, y), colour & 0x0F, op));
}

// A thick line widens across its main direction: vertically for a line along x.
void PixelPainter::dot(int x, int y, bool alongX, const Pen& pen) {
  plot(x, y, pen.colour, pen.op);
  if (!pen.thick) return;
  // A line along x visits each column once, so its vertical widening never hits a pixel twice,
  // which matters for Xor.
  const int dx = alongX ? 0 : 1;
  const int dy = alongX ? 1 : 0;
  plot(x - dx, y - dy, pen.colour, pen.op);
  plot(x + dx, y + dy, pen.colour, pen.op);
}

void PixelPainter::line(int x1, int y1, int x2, int y2, const Pen& pen) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  const bool alongX = dx >= -dy;
  // dy is negative, so error balances both axes, and both tests below use e2 from before either
  // step, which allows a diagonal move: (0,0) to (4,2) visits (1,1), (2,1) and (3,2) on the way.
  int error = dx + dy;
  for (int i = 0;; ++i) {
    if ((pen.pattern >> (15 - (i & 15))) & 1) dot(x1, y1, alongX, pen);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void PixelPainter::rectangle(int left, int top, int right, int bottom, const Pen& pen) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  line(left, top, right, top, pen);
  if (bottom == top) return;
  line(left, bottom, right, bottom, pen);
  // With only two rows the call below would run backwards from top + 1 to top and draw over the
  // corners again.
  if (bottom - top < 2) return;
  line(left, top + 1, left, bottom - 1, pen);
  if (right != left) line(right, top + 1, right, bottom - 1, pen);
}

void PixelPainter::bar(int left, int top, int right, int bottom, uint8_t colour, const FillPattern& pattern) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const PixelRect area = PixelRect{left, top, right, bottom}.intersect(clip_);
  if (area.empty()) return;
  for (int y = area.top; y <= area.bottom; ++y) {
    uint8_t* row = framebuffer_.row(y);
    for (int x = area.left; x <= area.right; ++x) row[x] = patternColour(pattern, x, y, colour & 0x0F);
  }
  framebuffer_.markDamaged(area);
}

// Scan-line fill over a visited map, so that a fill colour equal to the border or a
// pattern with background pixels cannot make it loop or stop early.
void PixelPainter::floodFill(int x, int y, uint8_t border, uint8_t colour, const FillPattern& pattern) {
  if (!clip_.contains(x, y) || framebuffer_.pixel(x, y) == border) return;
  std::vector<bool> visited(static_cast<size_t>(Framebuffer::kWidth) * Framebuffer::kHeight);
  const auto open = [&](int px, int py) {
    return clip_.contains(px, py) && !visited[py * Framebuffer::kWidth + px] && framebuffer_.pixel(px, py) != border;
  };
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    // Two rows can queue seeds in the same run, so a seed may already be filled by the time it is
    // popped.
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (open(left - 1, sy)) --left;
    while (open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      visited[sy * Framebuffer::kWidth + px] = true;
      framebuffer_.row(sy)[px] = patternColour(pattern, px, sy, colour & 0x0F);
    }
    framebuffer_.markDamaged({left, sy, right, sy});
    // One seed for each open run next to the span: with left at 3 and pixels 3 to 5 and 8 to 9
    // open, only 3 and 8 are queued.
    for (const int ny : {sy - 1, sy + 1})
      for (int px = left; px <= right; ++px)
        if (open(px, ny) && (px == left || !open(px - 1, ny))) seeds.emplace_back(px, ny);
  }
}

}  // namespace pc
