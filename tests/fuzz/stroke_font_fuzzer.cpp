// Font files of the graphics library from arbitrary bytes: a file the parser takes
// must be exactly what its font writes back, and text in it, at any size and
// placement, must draw only inside the clip rectangle.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/framebuffer.h"
#include "platform/graphics/pixel_painter.h"
#include "platform/graphics/stroke_font.h"
#include "platform/graphics/text_style.h"
#include "tests/fuzz/pixel_checks.h"

namespace {

using pc::Framebuffer;
using pc::StrokeFont;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "stroke font: %s\n", what);
  std::abort();
}

constexpr size_t kPixels = static_cast<size_t>(Framebuffer::kWidth) * Framebuffer::kHeight;

void checkGlyphRange(const StrokeFont& font, const std::vector<uint8_t>& bytes) {
  const int firstCode = bytes[7];
  const int count = bytes[8];
  for (int code = 0; code < 256; ++code) {
    const bool inFont = code >= firstCode && code < firstCode + count;
    if ((font.glyph(static_cast<uint8_t>(code)) != nullptr) != inFont)
      fail("a glyph answered outside the font's codes");
  }
}

// Text drawn in the font with the clip rectangle well inside the screen: every pixel
// outside it must stay as it was.
void checkDrawing(const StrokeFont& font, FuzzedDataProvider& input) {
  static Framebuffer framebuffer;
  static std::vector<uint8_t> before(kPixels);
  const pc::PixelRect clip{input.ConsumeIntegralInRange(0, 639), input.ConsumeIntegralInRange(0, 479),
                           input.ConsumeIntegralInRange(0, 639), input.ConsumeIntegralInRange(0, 479)};
  pc::TextStyle style;
  // Size 0 takes the user ratios; kept small, as huge text only draws longer.
  style.select(&font, input.ConsumeIntegralInRange(0, 10));
  style.setUserRatios({input.ConsumeIntegralInRange(-40, 40), input.ConsumeIntegralInRange(1, 40),
                       input.ConsumeIntegralInRange(-40, 40), input.ConsumeIntegralInRange(1, 40)});
  style.justify(static_cast<pc::TextStyle::Horizontal>(input.ConsumeIntegralInRange(0, 2)),
                static_cast<pc::TextStyle::Vertical>(input.ConsumeIntegralInRange(0, 2)));
  const int x = input.ConsumeIntegralInRange(-2000, 2000);
  const int y = input.ConsumeIntegralInRange(-2000, 2000);
  const std::string text = input.ConsumeRandomLengthString(24);

  std::memcpy(before.data(), framebuffer.pixels(), kPixels);
  pc::PixelPainter painter(framebuffer, clip);
  style.width(text.c_str());
  style.height();
  style.draw(painter, x, y, text.c_str(), static_cast<uint8_t>(input.ConsumeIntegralInRange(1, 15)));
  if (!fuzz::samePixelsOutside(before.data(), framebuffer.pixels(), clip))
    fail("text drawn outside the clip rectangle");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string drawing = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(0, 64));
  const std::vector<uint8_t> bytes = input.ConsumeRemainingBytes<uint8_t>();
  const std::optional<StrokeFont> font = StrokeFont::parse(bytes);
  if (!font) return 0;
  if (font->serialize() != bytes) fail("a parsed font writes back other bytes");
  checkGlyphRange(*font, bytes);
  FuzzedDataProvider drawingInput(reinterpret_cast<const uint8_t*>(drawing.data()), drawing.size());
  checkDrawing(*font, drawingInput);
  return 0;
}
