/*
 * Implements the graphics calls on one shared Library state. A drawing call asks openLibrary()
 * whether graphics mode is on, shifts its viewport coordinates to screen ones and draws through a
 * PixelPainter made for that call. Colour, fill, line and text settings are only stored, and later
 * drawing calls read them. A failure is kept as a code until graphresult() collects it.
 * initgraph() has to come before any drawing, and it resets settings made earlier; after
 * closegraph() drawing calls fail again.
 */
#include "platform/graphics/graphics.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/font_file.h"
#include "platform/graphics/graphics_backends.h"
#include "platform/graphics/pixel_painter.h"
#include "platform/graphics/stroke_font.h"
#include "platform/graphics/text_style.h"
#include "platform/machine.h"
#include "platform/settings.h"

namespace {

using pc::Framebuffer;
using pc::PixelRect;

// Indexed by the fill_patterns values, so the order must match that enum. Each byte is one row
// with bit 7 at the left: 0x01 in the top row down to 0x80 in the bottom one gives the thin /.
constexpr std::array<pc::FillPattern, 12> kFillPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty: background colour
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // horizontal lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // thin /
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // thick /
    {0x81, 0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03},  // thick backslash
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // thin backslash
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleaved
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
}};

// Indexed by line style, SOLID_LINE to DASHED_LINE. USERBIT_LINE (4) has no entry here, so
// setlinestyle() must take the caller's pattern for it instead.
constexpr std::array<uint16_t, 4> kLinePatterns = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

// Our own font files, one per stroked font number.
constexpr std::array<const char*, 5> kFontFiles = {nullptr, "triplex.pcsf", "small.pcsf", "sans.pcsf", "gothic.pcsf"};

constexpr int kImageHeaderBytes = 4;

// The state all calls share. The viewport is in screen coordinates and stays inside the screen,
// since setviewport() refuses any other. fillPattern stays a valid index into kFillPatterns,
// because setfillstyle() checks it before storing.
struct Library {
  bool open = false;
  int16_t result = grOk;
  std::string directory;
  PixelRect viewport = Framebuffer::bounds();
  bool clip = true;
  int x = 0;  // current position, viewport coordinates
  int y = 0;
  pc::Pen pen;
  uint8_t fillColour = WHITE;
  int16_t fillPattern = SOLID_FILL;
  pc::TextStyle text;  // refers to one of fonts
  std::array<std::unique_ptr<pc::StrokeFont>, 5> fonts;
};

// Built on first use, so the calls that only store or read a setting work even before initgraph().
Library& library() {
  static Library state;
  return state;
}

// The library, or nullptr (and the failure noted) when graphics mode is not on.
Library* openLibrary() {
  Library& lib = library();
  if (lib.open) return &lib;
  lib.result = grNoInitGraph;
  return nullptr;
}

// Keeps only the latest code: a second failure replaces one that graphresult() has not yet
// collected.
void fail(Library& lib, int16_t code) { lib.result = code; }

// With clipping off the limit is the whole screen rather than none, so the painter still gets a
// rectangle that lies inside the framebuffer.
pc::PixelPainter painterFor(const Library& lib) {
  return {pc::Machine::get().framebuffer(), lib.clip ? lib.viewport : Framebuffer::bounds()};
}

int screenX(const Library& lib, int x) { return lib.viewport.left + x; }
int screenY(const Library& lib, int y) { return lib.viewport.top + y; }

// Also drops the text style's reference to a loaded font, so it must run before the fonts are
// released.
void setDefaults(Library& lib) {
  lib.viewport = Framebuffer::bounds();
  lib.clip = true;
  lib.x = lib.y = 0;
  lib.pen = pc::Pen{};
  lib.fillColour = WHITE;
  lib.fillPattern = SOLID_FILL;
  lib.text = pc::TextStyle{};
}

// Loads a stroked font file once; on failure the code says what went wrong.
int16_t loadFont(Library& lib, int16_t font) {
  // A loaded font is kept until closegraph() or the next initgraph(). A failed load leaves the
  // slot empty, so the next request tries the file again. The caller passes 1 to 4, as slot 0 has
  // no file name.
  if (lib.fonts[font]) return grOk;
  std::vector<uint8_t> bytes;
  const pc::FontFileRead read = pc::readFontFile(lib.directory + "/" + kFontFiles[font], bytes);
  if (read == pc::FontFileRead::Missing) return grFontNotFound;
  std::optional<pc::StrokeFont> parsed;
  if (read == pc::FontFileRead::Read) parsed = pc::StrokeFont::parse(bytes);
  if (!parsed) return grInvalidFont;
  lib.fonts[font] = std::make_unique<pc::StrokeFont>(std::move(*parsed));
  return grOk;
}

// Each row is padded to a whole byte: an image 5 wide and 4 high takes 3 bytes a row, so 4 + 4 * 3
// = 16.
size_t imageBytes(int width, int height) { return kImageHeaderBytes + static_cast<size_t>(height) * ((width + 1) / 2); }

// A rectangle from two corners in either order, in screen coordinates.
PixelRect screenRect(const Library& lib, int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return {screenX(lib, left), screenY(lib, top), screenX(lib, right), screenY(lib, bottom)};
}

}  // namespace

void initgraph(int16_t* driver, int16_t* mode, const char* driverDirectory) {
  Library& lib = library();
  pc::Machine& machine = pc::Machine::forGraphics(pc::graphicsBackends());
  int16_t code = grOk;
  // The mode is checked only for an explicit VGA; with DETECT whatever *mode holds is ignored and
  // overwritten on success.
  if (*driver != DETECT && *driver != VGA) {
    code = grInvalidDriver;
  } else if (*driver == VGA && *mode != VGAHI) {
    code = grInvalidMode;
  } else if (!machine.backend().showsGraphics()) {
    code = grNotDetected;
  }
  if (code != grOk) {
    // A refused request leaves the settings, the fonts and the open flag as they were; only the
    // result and *driver change.
    lib.result = code;
    *driver = code;
    return;
  }
  const std::string override = pc::driverDirectorySetting();
  // The setting comes first, then the caller's directory; a null or empty argument means the
  // current directory.
  lib.directory = !override.empty() ? override : driverDirectory && *driverDirectory ? driverDirectory : ".";
  setDefaults(lib);
  lib.fonts = {};
  lib.open = true;
  lib.result = grOk;
  *driver = VGA;
  *mode = VGAHI;
  // Blackened before the mode is switched on, so pixels left from an earlier session are gone by
  // then. The fill also marks the whole screen as damaged.
  machine.framebuffer().fill(BLACK);
  machine.setGraphicsMode(true);
}

void closegraph() {
  Library* lib = openLibrary();
  if (!lib) return;
  lib->open = false;
  // The text style refers to one of the fonts, so it is reset before they are freed.
  lib->text = pc::TextStyle{};
  lib->fonts = {};
  pc::Machine::get().setGraphicsMode(false);
}

// Reading clears the code: after one failure the first call returns it and a second returns grOk.
// Callers that need it twice must keep a copy.
int16_t graphresult() {
  Library& lib = library();
  const int16_t code = lib.result;
  lib.result = grOk;
  return code;
}

// Only translates the code it is given; the stored result is neither read nor cleared. The texts
// are literals, so the caller must not free them.
const char* grapherrormsg(int16_t code) {
  switch (code) {
    case grOk: return "no error";
    case grNoInitGraph: return "graphics mode is not on";
    case grNotDetected: return "no graphics display found";
    case grFileNotFound: return "driver file not found";
    case grInvalidDriver: return "unknown graphics driver";
    case grNoLoadMem: return "not enough memory for the driver";
    case grNoScanMem:
    case grNoFloodMem: return "not enough memory to fill";
    case grFontNotFound: return "font file not found";
    case grNoFontMem: return "not enough memory for the font";
    case grInvalidMode: return "graphics mode not supported by the driver";
    case grError: return "invalid graphics request";
    case grIOerror: return "graphics input/output error";
    case grInvalidFont: return "font file damaged";
    case grInvalidFontNum: return "no such font";
    case grInvalidVersion: return "file version not supported";
    default: return "unknown graphics error";
  }
}

int16_t getmaxx() { return Framebuffer::kWidth - 1; }
int16_t getmaxy() { return Framebuffer::kHeight - 1; }
int16_t getmaxcolor() { return WHITE; }

// The corners are screen coordinates, not relative to the previous viewport. They must be in
// order, unlike those of bar(), and a refused call keeps the old viewport. On success the current
// position returns to the new top left corner.
void setviewport(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t clip) {
  Library* lib = openLibrary();
  if (!lib) return;
  if (left < 0 || top < 0 || right > getmaxx() || bottom > getmaxy() || left > right || top > bottom) {
    fail(*lib, grError);
    return;
  }
  lib->viewport = {left, top, right, bottom};
  lib->clip = clip != 0;
  lib->x = lib->y = 0;
}

void getviewsettings(viewporttype* viewport) {
  const Library& lib = library();
  viewport->left = static_cast<int16_t>(lib.viewport.left);
  viewport->top = static_cast<int16_t>(lib.viewport.top);
  viewport->right = static_cast<int16_t>(lib.viewport.right);
  viewport->bottom = static_cast<int16_t>(lib.viewport.bottom);
  viewport->clip = lib.clip ? 1 : 0;
}

// Only the low four bits count, so 17 selects colour 1.
void setcolor(int16_t colour) { library().pen.colour = static_cast<uint8_t>(colour & 0x0F); }
int16_t getcolor() { return library().pen.colour; }

void setfillstyle(int16_t pattern, int16_t colour) {
  Library& lib = library();
  if (pattern < EMPTY_FILL || pattern > CLOSE_DOT_FILL) {
    fail(lib, grError);
    return;
  }
  lib.fillPattern = pattern;
  lib.fillColour = static_cast<uint8_t>(colour & 0x0F);
}

void setlinestyle(int16_t style, uint16_t pattern, int16_t thickness) {
  Library& lib = library();
  if (style < SOLID_LINE || style > USERBIT_LINE || (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
    fail(lib, grError);
    return;
  }
  // The caller's pattern matters only for USERBIT_LINE; the other styles ignore it.
  lib.pen.pattern = style == USERBIT_LINE ? pattern : kLinePatterns[style];
  lib.pen.thick = thickness == THICK_WIDTH;
}

void setwritemode(int16_t mode) {
  Library& lib = library();
  // Other modes are ignored without noting a failure. The operation is part of the pen, so it
  // affects lines and rectangles, while putpixel() always copies.
  if (mode == COPY_PUT || mode == XOR_PUT) lib.pen.op = mode == XOR_PUT ? pc::PixelOp::Xor : pc::PixelOp::Copy;
}

int16_t getpixel(int16_t x, int16_t y) {
  const Library* lib = openLibrary();
  if (!lib) return 0;
  const int sx = screenX(*lib, x), sy = screenY(*lib, y);
  // The test is against the screen, not the viewport: with the viewport's left edge at 100, x = -5
  // reads screen column 95. Off the screen the answer is 0, the same as black.
  if (!Framebuffer::bounds().contains(sx, sy)) return 0;
  return pc::Machine::get().framebuffer().pixel(sx, sy);
}

void putpixel(int16_t x, int16_t y, int16_t colour) {
  const Library* lib = openLibrary();
  if (!lib) return;
  painterFor(*lib).plot(screenX(*lib, x), screenY(*lib, y), static_cast<uint8_t>(colour), pc::PixelOp::Copy);
}

void moveto(int16_t x, int16_t y) {
  Library& lib = library();
  lib.x = x;
  lib.y = y;
}

int16_t getx() { return static_cast<int16_t>(library().x); }
int16_t gety() { return static_cast<int16_t>(library().y); }

void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const Library* lib = openLibrary();
  if (!lib) return;
  painterFor(*lib).line(screenX(*lib, x1), screenY(*lib, y1), screenX(*lib, x2), screenY(*lib, y2), lib->pen);
}

void lineto(int16_t x, int16_t y) {
  Library* lib = openLibrary();
  if (!lib) return;
  // line() adds the viewport origin itself, so the stored position is passed on unshifted.
  line(static_cast<int16_t>(lib->x), static_cast<int16_t>(lib->y), x, y);
  lib->x = x;
  lib->y = y;
}

void rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  const Library* lib = openLibrary();
  if (!lib) return;
  painterFor(*lib).rectangle(screenX(*lib, left), screenY(*lib, top), screenX(*lib, right), screenY(*lib, bottom),
                             lib->pen);
}

void bar(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  const Library* lib = openLibrary();
  if (!lib) return;
  // The corners are sorted here, so they may come in either order.
  const PixelRect r = screenRect(*lib, left, top, right, bottom);
  painterFor(*lib).bar(r.left, r.top, r.right, r.bottom, lib->fillColour, kFillPatterns[lib->fillPattern]);
}

void floodfill(int16_t x, int16_t y, int16_t border) {
  const Library* lib = openLibrary();
  if (!lib) return;
  painterFor(*lib).floodFill(screenX(*lib, x), screenY(*lib, y), static_cast<uint8_t>(border & 0x0F), lib->fillColour,
                             kFillPatterns[lib->fillPattern]);
}

uint16_t imagesize(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  const int width = std::abs(right - left) + 1;
  const int height = std::abs(bottom - top) + 1;
  // The header keeps each side in a 16-bit word: a 65,536-pixel row fits no image.
  if (width > 0xFFFF || height > 0xFFFF) return 0xFFFF;
  const size_t bytes = imageBytes(width, height);
  // A full screen needs 320 * 480 + 4 = 153,604 bytes and gives 0xFFFF. At full width 204 rows
  // still fit, with 320 * 204 + 4 = 65,284.
  return bytes >= 0x10000 ? 0xFFFF : static_cast<uint16_t>(bytes);
}

// The image: width and height as two little-endian words, then the rows, two
// pixels a byte, the left one in the high nibble. Pixels off the screen read as 0.
void getimage(int16_t left, int16_t top, int16_t right, int16_t bottom, void* image) {
  Library* lib = openLibrary();
  if (!lib) return;
  auto* out = static_cast<uint8_t*>(image);
  const PixelRect r = screenRect(*lib, left, top, right, bottom);
  int width = r.right - r.left + 1;
  int height = r.bottom - r.top + 1;
  // Too large an image becomes a 0 x 0 one: just the four header bytes are written, so a small
  // buffer is not overrun and putimage() later draws nothing.
  if (imagesize(left, top, right, bottom) == 0xFFFF) {
    fail(*lib, grError);
    width = height = 0;
  }
  out[0] = static_cast<uint8_t>(width);
  out[1] = static_cast<uint8_t>(width >> 8);
  out[2] = static_cast<uint8_t>(height);
  out[3] = static_cast<uint8_t>(height >> 8);
  const Framebuffer& fb = pc::Machine::get().framebuffer();
  uint8_t* data = out + kImageHeaderBytes;
  // Cleared first because the loop ORs two pixels into each byte; old buffer contents would mix in
  // otherwise. With an odd width the last low nibble of each row stays 0.
  std::memset(data, 0, imageBytes(width, height) - kImageHeaderBytes);
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      const int x = r.left + column, y = r.top + row;
      const uint8_t pixel = Framebuffer::bounds().contains(x, y) ? fb.pixel(x, y) : 0;
      data[row * ((width + 1) / 2) + column / 2] |= static_cast<uint8_t>(column % 2 ? pixel : pixel << 4);
    }
}

void putimage(int16_t left, int16_t top, const void* image, int16_t op) {
  Library* lib = openLibrary();
  if (!lib) return;
  if (op < COPY_PUT || op > NOT_PUT) {
    fail(*lib, grError);
    return;
  }
  const auto* in = static_cast<const uint8_t*>(image);
  // The size comes from the header alone, so the buffer must hold all the rows it announces, laid
  // out as getimage() writes them.
  const int width = in[0] | in[1] << 8;
  const int height = in[2] | in[3] << 8;
  const uint8_t* data = in + kImageHeaderBytes;
  pc::PixelPainter painter = painterFor(*lib);
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      const uint8_t byte = data[row * ((width + 1) / 2) + column / 2];
      const uint8_t pixel = column % 2 ? byte & 0x0F : byte >> 4;
      // The cast needs PixelOp to number its operations as write_modes does. Clipping happens
      // pixel by pixel in the painter, so an image may hang over the edge.
      painter.plot(screenX(*lib, left + column), screenY(*lib, top + row), pixel, static_cast<pc::PixelOp>(op));
    }
}

void settextstyle(int16_t font, int16_t direction, int16_t size) {
  Library* lib = openLibrary();
  if (!lib) return;
  if (font < DEFAULT_FONT || font > GOTHIC_FONT) {
    fail(*lib, grInvalidFontNum);
    return;
  }
  if (direction != HORIZ_DIR || size < 0) {
    fail(*lib, grError);
    return;
  }
  if (font != DEFAULT_FONT) {
    // The font is loaded before the style changes, so a missing or damaged file leaves the
    // previous font selected.
    if (const int16_t code = loadFont(*lib, font); code != grOk) {
      fail(*lib, code);
      return;
    }
  }
  // Slot 0 is never loaded, so DEFAULT_FONT passes a null pointer here. Sizes above 10 count as
  // 10, and size 0 is passed on unchanged.
  lib->text.select(lib->fonts[font].get(), size > 10 ? 10 : size);
}

void setusercharsize(int16_t multX, int16_t divX, int16_t multY, int16_t divY) {
  Library& lib = library();
  // The divisors are checked here so that no ratio with a zero divisor reaches the text style.
  if (divX == 0 || divY == 0) {
    fail(lib, grError);
    return;
  }
  lib.text.setUserRatios({multX, divX, multY, divY});
}

void settextjustify(int16_t horizontal, int16_t vertical) {
  Library& lib = library();
  if (horizontal < LEFT_TEXT || horizontal > RIGHT_TEXT || vertical < BOTTOM_TEXT || vertical > TOP_TEXT) {
    fail(lib, grError);
    return;
  }
  lib.text.justify(static_cast<pc::TextStyle::Horizontal>(horizontal), static_cast<pc::TextStyle::Vertical>(vertical));
}

int16_t textwidth(const char* text) { return static_cast<int16_t>(library().text.width(text)); }
int16_t textheight(const char*) { return static_cast<int16_t>(library().text.height()); }

void outtextxy(int16_t x, int16_t y, const char* text) {
  const Library* lib = openLibrary();
  if (!lib) return;
  pc::PixelPainter painter = painterFor(*lib);
  // Only the pen's colour is used, not its write mode or line pattern, and the current position
  // does not move.
  lib->text.draw(painter, screenX(*lib, x), screenY(*lib, y), text, lib->pen.colour);
}
