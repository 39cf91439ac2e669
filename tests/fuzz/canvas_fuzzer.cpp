// Text canvases, two off-screen and two screen views over screenImage, under a run of
// draws, scrolls, block swaps and copies, resizes and moves with arbitrary coordinates
// and sizes. Off-screen cells are exact heap blocks, so AddressSanitizer reports any
// draw that clipping let past them; for screen views the fuzzer checks that a call
// changes no byte of the text segment outside the cells of the views it draws on.
// The clipping arithmetic of the rectangles is checked on the side.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_control.h"
#include "platform/pc_memory.h"
#include "toolkit/display/cell_image.h"
#include "toolkit/display/text_canvas.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "canvas: %s\n", what);
  std::abort();
}

constexpr size_t kSegmentBytes = 0x10000;
constexpr int kCanvases = 4;  // 0, 1 off-screen; 2, 3 screen views
constexpr int16_t kSizeLimit = 400;

bool isScreenView(int index) { return index >= 2; }

// Mostly near the screen, where clipping decides something; now and then anywhere.
int16_t coordinate(FuzzedDataProvider& input) {
  return input.ConsumeBool() ? input.ConsumeIntegralInRange<int16_t>(-100, 200) : input.ConsumeIntegral<int16_t>();
}

// Up to kSizeLimit cells a side, or nothing at all. Clipping keeps draws inside a
// canvas's own size, so a screen view as large as the coordinates allow would spend
// seconds on every fill without testing anything more.
int16_t size(FuzzedDataProvider& input) {
  return input.ConsumeBool() ? input.ConsumeIntegralInRange<int16_t>(-4, kSizeLimit)
                             : input.ConsumeIntegralInRange<int16_t>(INT16_MIN, 0);
}

// Whether byte `offset` of the text segment belongs to one of a screen view's cells.
// With sides of at most kSizeLimit cells a view's cells lie less than 32 K cells from
// its origin, so each cell has one offset and the 64 KB wrap never folds a view onto itself.
bool covers(const TextCanvas& view, size_t offset) {
  const int w = view.width();
  const int h = view.height();
  if (w <= 0 || h <= 0) return false;
  const int stride = view.image().width();
  const int originOffset = static_cast<int>(view.image().origin() - view.image().base());
  const int cell = static_cast<uint16_t>(static_cast<int>(offset & ~size_t{1}) - originOffset) / 2;
  // Some row y below h must hold the cell at column cell - y * stride, inside 0 .. w - 1.
  const int lowestRow = cell - w + 1 <= 0 ? 0 : (cell - w + stride) / stride;
  const int highestRow = std::min(h - 1, cell / stride);
  return lowestRow <= highestRow;
}

class CanvasRun {
 public:
  explicit CanvasRun(FuzzedDataProvider& input) : input_(input) {
    for (int i = 0; i < kCanvases; ++i) {
      canvases_[i] = std::make_unique<TextCanvas>(isScreenView(i) ? &screenImage() : nullptr);
      const int16_t w = size(input), h = size(input);
      canvases_[i]->resize(w, h);
      const int16_t x = coordinate(input), y = coordinate(input);
      canvases_[i]->moveTo(x, y);
    }
  }

  void step() {
    const int index = input_.ConsumeIntegralInRange(0, kCanvases - 1);
    const int other = input_.ConsumeIntegralInRange(0, kCanvases - 1);
    const int op = input_.ConsumeIntegralInRange(0, 10);
    if (op == 10) return checkClipping(*canvases_[index]);

    const uint8_t* segment = pc::farPointer(pc::kColorTextSegment, 0);
    std::memcpy(before_.data(), segment, kSegmentBytes);
    // A resize or a move draws nothing; a draw (which leaves the geometry alone) may
    // change the target view's cells, and a swap the other view's too.
    const bool targetWritable = op > 1 && isScreenView(index);
    const bool otherWritable = op == 8 && isScreenView(other);
    const auto writable = [&](size_t offset) {
      return (targetWritable && covers(*canvases_[index], offset)) ||
             (otherWritable && covers(*canvases_[other], offset));
    };

    apply(op, index, *canvases_[other]);

    constexpr size_t kChunk = 256;
    for (size_t chunk = 0; chunk < kSegmentBytes; chunk += kChunk) {
      if (std::memcmp(before_.data() + chunk, segment + chunk, kChunk) == 0) continue;
      for (size_t i = chunk; i < chunk + kChunk; ++i) {
        if (segment[i] == before_[i] || writable(i)) continue;
        std::fprintf(stderr, "operation %d on canvas %d (other %d) wrote at B800:%04zX\n", op, index, other, i);
        fail("a write outside the canvas");
      }
    }
  }

 private:
  void apply(int op, int index, TextCanvas& other) {
    FuzzedDataProvider& in = input_;
    TextCanvas& canvas = *canvases_[index];
    switch (op) {
      case 0: {
        const int16_t w = size(in), h = size(in);
        canvas.resize(w, h);
        break;
      }
      case 1: {
        const int16_t x = coordinate(in), y = coordinate(in);
        canvas.moveTo(x, y);
        break;
      }
      case 2:
      case 3: {
        const int16_t x = coordinate(in), y = coordinate(in);
        const uint8_t attr = in.ConsumeIntegral<uint8_t>();
        const std::string text = in.ConsumeRandomLengthString(300);
        if (op == 2) {
          canvas.putString(x, y, text.c_str(), attr);
        } else {
          canvas.putChars(x, y, text.c_str());
        }
        break;
      }
      case 4:
      case 5:
      case 6: {
        const int16_t x = coordinate(in), y = coordinate(in), w = coordinate(in), h = coordinate(in);
        const uint8_t value = in.ConsumeIntegral<uint8_t>(), extra = in.ConsumeIntegral<uint8_t>();
        if (op == 4) canvas.fill(x, y, w, h, value, extra);
        if (op == 5) canvas.fillPlane(x, y, w, h, value, extra);
        if (op == 6) canvas.drawFrame(x, y, w, h, value, extra);
        break;
      }
      case 7: {
        const int16_t dir = in.ConsumeIntegralInRange<int16_t>(-1, 4), n = coordinate(in);
        canvas.scroll(dir, n);
        break;
      }
      case 8:
      case 9: {
        const int16_t x = coordinate(in), y = coordinate(in), w = coordinate(in), h = coordinate(in);
        const int16_t ox = coordinate(in), oy = coordinate(in);
        if (op == 8) {
          canvas.swapRect(x, y, w, h, other, ox, oy);
        } else {
          canvas.copyRect(x, y, w, h, other, ox, oy);
        }
        break;
      }
      default: break;
    }
  }

  void checkClipping(const Rect& r) {
    FuzzedDataProvider& in = input_;
    int16_t x = coordinate(in), y = coordinate(in), len = coordinate(in);
    const int x0 = x, len0 = len;
    if (r.clipRow(x, y, len)) {
      if (x < 0 || len < 1 || x + len > r.width() || y < 0 || y >= r.height()) fail("clipRow kept cells outside");
      if (len0 >= 0 && (x < x0 || x + len > x0 + len0)) fail("clipRow grew the run");
    }
    x = coordinate(in), y = coordinate(in), len = coordinate(in);
    const int y0 = y, columnLen0 = len;
    if (r.clipColumn(x, y, len)) {
      if (y < 0 || len < 1 || y + len > r.height() || x < 0 || x >= r.width()) fail("clipColumn kept cells outside");
      if (columnLen0 >= 0 && (y < y0 || y + len > y0 + columnLen0)) fail("clipColumn grew the run");
    }

    int16_t w = coordinate(in), h = coordinate(in);
    r.clampSize(w, h);
    if (w < 1 || h < 1 || w > std::max<int>(r.width(), 1) || h > std::max<int>(r.height(), 1))
      fail("clampSize gave a size out of range");

    x = coordinate(in), y = coordinate(in), w = coordinate(in), h = coordinate(in);
    r.fitRect(x, y, w, h);
    const bool fitsInt16 = r.left() + r.width() - 1 <= INT16_MAX && r.top() + r.height() - 1 <= INT16_MAX;
    if (fitsInt16 && r.width() >= 1 && r.height() >= 1 &&
        (x < r.left() || y < r.top() || x + w - 1 > r.right() || y + h - 1 > r.bottom()))
      fail("fitRect left the rectangle outside");

    if (r.intersects(&r)) fail("a rectangle intersects itself");
    for (const auto& c : canvases_) {
      if (c->intersects(&r) != r.intersects(c.get())) fail("intersects is not symmetric");
    }
  }

  FuzzedDataProvider& input_;
  std::array<std::unique_ptr<TextCanvas>, kCanvases> canvases_;
  std::vector<uint8_t> before_ = std::vector<uint8_t>(kSegmentBytes);
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  pc::headless::reset();
  CanvasRun run(input);
  for (int steps = 0; steps < 64 && input.remaining_bytes() > 0; ++steps) run.step();
  return 0;
}
