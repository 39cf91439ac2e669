// The graphics library's calls in arbitrary order with arbitrary arguments, on a
// fresh headless machine in graphics mode. Checked besides memory safety: with
// clipping on, no call changes a pixel outside the viewport; every pixel stays a
// colour number below 16; an image taken with getimage and put back in copy mode
// where it came from changes nothing, and one put twice in exclusive-or mode
// neither.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"
#include "platform/headless/headless_control.h"
#include "platform/machine.h"
#include "tests/fuzz/pixel_checks.h"

namespace {

using pc::Framebuffer;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "graphics: %s\n", what);
  std::abort();
}

constexpr size_t kPixels = static_cast<size_t>(Framebuffer::kWidth) * Framebuffer::kHeight;
constexpr int kMaxFloodFills = 1;  // each may visit the whole screen
constexpr int kReopen = 18;        // the operation that closes and reopens: initgraph clears the screen

const uint8_t* pixels() { return pc::Machine::get().framebuffer().pixels(); }

// Mostly around the screen, where clipping decides something; now and then anywhere.
int16_t coordinate(FuzzedDataProvider& input) {
  return input.ConsumeBool() ? input.ConsumeIntegralInRange<int16_t>(-50, 700) : input.ConsumeIntegral<int16_t>();
}

int16_t smallValue(FuzzedDataProvider& input, int16_t low, int16_t high) {
  return input.ConsumeBool() ? input.ConsumeIntegralInRange<int16_t>(low, high) : input.ConsumeIntegral<int16_t>();
}

void startGraphics() {
  int16_t driver = DETECT;
  int16_t mode = 0;
  initgraph(&driver, &mode, PCSUITE_BGI_DIR);
  if (graphresult() != grOk || driver != VGA || mode != VGAHI) fail("initgraph failed headless");
}

class GraphicsRun {
 public:
  explicit GraphicsRun(FuzzedDataProvider& input) : input_(input) {}

  void step() {
    const int op = input_.ConsumeIntegralInRange(0, 19);
    viewporttype view;
    getviewsettings(&view);
    std::memcpy(before_.data(), pixels(), kPixels);
    apply(op);
    if (view.clip && op != kReopen &&
        !fuzz::samePixelsOutside(before_.data(), pixels(), {view.left, view.top, view.right, view.bottom})) {
      std::fprintf(stderr, "operation %d, viewport (%d, %d)-(%d, %d)\n", op, view.left, view.top, view.right,
                   view.bottom);
      fail("a draw changed a pixel outside the clipping viewport");
    }
  }

  // Eight pixels at a time: no pixel may have a bit above the low nibble.
  static void checkColours() {
    for (size_t i = 0; i < kPixels; i += sizeof(uint64_t)) {
      uint64_t eight;
      std::memcpy(&eight, pixels() + i, sizeof eight);
      if (eight & 0xF0F0F0F0F0F0F0F0u) fail("a pixel of no colour");
    }
  }

 private:
  void apply(int op) {
    FuzzedDataProvider& in = input_;
    switch (op) {
      case 0: {
        const int16_t l = coordinate(in), t = coordinate(in), r = coordinate(in), b = coordinate(in);
        setviewport(l, t, r, b, in.ConsumeIntegral<int16_t>());
        break;
      }
      case 1: setcolor(in.ConsumeIntegral<int16_t>()); break;
      case 2: {
        const int16_t pattern = smallValue(in, -1, 13);
        setfillstyle(pattern, in.ConsumeIntegral<int16_t>());
        break;
      }
      case 3: {
        const int16_t style = smallValue(in, -1, 5);
        const uint16_t pattern = in.ConsumeIntegral<uint16_t>();
        setlinestyle(style, pattern, smallValue(in, 0, 4));
        break;
      }
      case 4: setwritemode(smallValue(in, -1, 2)); break;
      case 5: {
        const int16_t x = coordinate(in), y = coordinate(in);
        putpixel(x, y, in.ConsumeIntegral<int16_t>());
        break;
      }
      case 6: {
        const int16_t x = coordinate(in), y = coordinate(in);
        if (getpixel(x, y) < 0 || getpixel(x, y) > 15) fail("getpixel answered no colour");
        break;
      }
      case 7: {
        const int16_t x = coordinate(in), y = coordinate(in);
        moveto(x, y);
        const int16_t x2 = coordinate(in), y2 = coordinate(in);
        lineto(x2, y2);
        if (getx() != x2 || gety() != y2) fail("lineto did not move the current position");
        break;
      }
      case 8:
      case 9:
      case 10: {
        const int16_t l = coordinate(in), t = coordinate(in), r = coordinate(in), b = coordinate(in);
        if (op == 8) line(l, t, r, b);
        if (op == 9) rectangle(l, t, r, b);
        if (op == 10) bar(l, t, r, b);
        break;
      }
      case 11: {
        const int16_t x = coordinate(in), y = coordinate(in), border = in.ConsumeIntegral<int16_t>();
        if (floodFills_++ < kMaxFloodFills) floodfill(x, y, border);
        break;
      }
      case 12: imageRoundTrip(); break;
      case 13: putMadeImage(); break;
      case 14: {
        const int16_t font = smallValue(in, -1, 5), direction = smallValue(in, -1, 1);
        settextstyle(font, direction, smallValue(in, -1, 12));
        break;
      }
      case 15: {
        const int16_t mx = smallValue(in, -3, 12), dx = smallValue(in, -3, 12);
        const int16_t my = smallValue(in, -3, 12), dy = smallValue(in, -3, 12);
        setusercharsize(mx, dx, my, dy);
        break;
      }
      case 16: {
        const int16_t h = smallValue(in, -1, 3);
        settextjustify(h, smallValue(in, -1, 3));
        break;
      }
      case 17: {
        const int16_t x = coordinate(in), y = coordinate(in);
        const std::string text = in.ConsumeRandomLengthString(100);
        textwidth(text.c_str());
        textheight(text.c_str());
        outtextxy(x, y, text.c_str());
        break;
      }
      case kReopen:
        closegraph();
        startGraphics();
        break;
      case 19:
        if (!grapherrormsg(graphresult())) fail("an error without a message");
        break;
      default: break;
    }
  }

  // getimage, then the image put back where it came from: in copy mode, and twice in
  // exclusive-or mode. Neither may change a pixel. Then it goes anywhere, in any mode.
  void imageRoundTrip() {
    FuzzedDataProvider& in = input_;
    const int16_t l = coordinate(in), t = coordinate(in), r = coordinate(in), b = coordinate(in);
    const uint16_t bytes = imagesize(l, t, r, b);
    // An exact heap block: getimage writing past imagesize is an overflow report.
    std::vector<uint8_t> image(bytes);
    getimage(l, t, r, b, image.data());
    const int width = image[0] | image[1] << 8;
    const int height = image[2] | image[3] << 8;
    if (bytes != 0xFFFF && (width != std::abs(r - l) + 1 || height != std::abs(b - t) + 1))
      fail("getimage stored another size than the rectangle's");
    const std::vector<uint8_t> screen(pixels(), pixels() + kPixels);
    const int16_t left = std::min(l, r), top = std::min(t, b);
    putimage(left, top, image.data(), COPY_PUT);
    putimage(left, top, image.data(), XOR_PUT);
    putimage(left, top, image.data(), XOR_PUT);
    if (std::memcmp(screen.data(), pixels(), kPixels) != 0) fail("an image put back where it was changed the screen");
    const int16_t x = coordinate(in), y = coordinate(in);
    putimage(x, y, image.data(), smallValue(in, -1, 5));
  }

  // An image of any size that fits a 64 KB buffer, with arbitrary pixels.
  void putMadeImage() {
    FuzzedDataProvider& in = input_;
    const int width = in.ConsumeIntegralInRange(0, 2000);
    const int rowBytes = (width + 1) / 2;
    const int height = in.ConsumeIntegralInRange(0, rowBytes ? std::min(2000, 0xFFF0 / rowBytes) : 2000);
    std::vector<uint8_t> image(4 + static_cast<size_t>(rowBytes) * height);
    image[0] = static_cast<uint8_t>(width);
    image[1] = static_cast<uint8_t>(width >> 8);
    image[2] = static_cast<uint8_t>(height);
    image[3] = static_cast<uint8_t>(height >> 8);
    const std::vector<uint8_t> data = in.ConsumeBytes<uint8_t>(image.size() - 4);
    std::copy(data.begin(), data.end(), image.begin() + 4);
    const int16_t x = coordinate(in), y = coordinate(in);
    putimage(x, y, image.data(), smallValue(in, -1, 5));
  }

  FuzzedDataProvider& input_;
  std::vector<uint8_t> before_ = std::vector<uint8_t>(kPixels);
  int floodFills_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  pc::headless::reset();
  startGraphics();
  GraphicsRun run(input);
  for (int steps = 0; steps < 48 && input.remaining_bytes() > 0; ++steps) run.step();
  run.checkColours();
  closegraph();
  return 0;
}
