/*
 * Feeds a program's output to libvterm and reads the result back as cells, text and PC attributes;
 * the other way round, it turns keys and mouse events into the bytes a terminal would send. While
 * libvterm works through the input, callbacks record the cursor, screen and mouse modes, the bells
 * and the lines lost. Whatever libvterm sends lands in output_, both answers to the program and
 * freshly encoded input; sent() cuts the latter out again, so that takeAnswers() returns the
 * answers alone.
 */
#include "tests/support/terminal/vterm_screen.h"

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <utility>

#include "platform/cp437.h"
#include "tests/support/text/text_format.h"

namespace test {
namespace {

// ANSI colour index (black, red, green, yellow, blue, magenta, cyan, white) to the
// PC's order (black, blue, green, cyan, red, magenta, brown, light grey).
constexpr uint8_t kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int ansiIndex(const VTermColor& colour, bool foreground) {
  // The default test has to come first: libvterm marks a default colour with a flag beside its
  // type, so it can be indexed or RGB as well.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return -2;
}

// Picks the entry with the smallest squared RGB distance; on a tie the lower index stays. The
// caller must have converted rgb already, as its red, green and blue are read directly.
int nearestPaletteColour(const VTermState* state, const VTermColor& rgb) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 16; ++i) {
    VTermColor entry;
    vterm_state_get_palette_color(state, i, &entry);
    vterm_state_convert_color_to_rgb(state, &entry);
    const long dr = entry.rgb.red - rgb.rgb.red, dg = entry.rgb.green - rgb.rgb.green,
               db = entry.rgb.blue - rgb.rgb.blue;
    const long distance = dr * dr + dg * dg + db * db;
    // A negative bestDistance means that no entry has been compared yet, so entry 0 is taken
    // first.
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// The PC colour a terminal colour shows as; bold brightens the eight dark foregrounds.
uint8_t pcColour(const VTermState* state, VTermColor colour, bool foreground, bool bold) {
  int ansi = ansiIndex(colour, foreground);
  if (ansi == -1) {
    ansi = foreground ? 7 : 0;
  } else if (ansi < 0 || ansi >= 16) {
    // A direct colour or an index from 16 up has no PC number of its own, so it becomes the
    // nearest of the first 16 palette colours.
    vterm_state_convert_color_to_rgb(state, &colour);
    ansi = nearestPaletteColour(state, colour);
  }
  if (foreground && bold && ansi < 8) ansi += 8;
  // The low three bits are reordered and bit 3, the brightness, is carried over: ANSI 12 gives
  // kAnsiToPc[4] + 8 = 9.
  return static_cast<uint8_t>(kAnsiToPc[ansi & 7] + (ansi & 8));
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const TerminalCell& cell) {
  return out << "U+" << std::hex << static_cast<uint32_t>(cell.ch) << std::dec << " fg " << cell.foreground << " bg "
             << cell.background << (cell.bold ? " bold" : "") << (cell.underline ? " underline" : "")
             << (cell.reverse ? " reverse" : "");
}

VtermScreen::VtermScreen(int columns, int rows) : vt_(vterm_new(rows, columns)), columns_(columns), rows_(rows) {
  vterm_set_utf8(vt_, 1);
  // libvterm keeps this pointer for its callbacks, so the object must stay at one address; that is
  // why the class can't be copied.
  vterm_output_set_callback(vt_, &VtermScreen::onOutput, this);
  screen_ = vterm_obtain_screen(vt_);
  // Static because libvterm keeps a pointer to the table instead of copying it.
  static const VTermScreenCallbacks callbacks = {
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = nullptr,
      .settermprop = &VtermScreen::onTermProp,
      .bell = &VtermScreen::onBell,
      .resize = nullptr,
      .sb_pushline = &VtermScreen::onPushLine,
      .sb_popline = nullptr,
  };
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  // Without this libvterm ignores a program's switch to the alternate screen. The reset comes
  // after the callbacks are set, so the initial modes are reported to them too.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vt_); }

TerminalCell VtermScreen::cell(int column, int row) const {
  TerminalCell out;
  VTermScreenCell c{};
  // A position outside the screen gives a default cell: a blank in default colours.
  if (!vterm_screen_get_cell(screen_, VTermPos{row, column}, &c)) return out;
  const uint32_t ch = c.chars[0];
  // libvterm has 0 in a cell without text and all bits set in the right half of a wide character;
  // both read as a blank. Combining characters after chars[0] are ignored.
  out.ch = ch == 0 || ch == UINT32_MAX ? U' ' : static_cast<char32_t>(ch);
  out.cp437 = pc::cp437::fromUnicode(out.ch);
  out.foreground = ansiIndex(c.fg, true);
  out.background = ansiIndex(c.bg, false);
  out.bold = c.attrs.bold;
  out.underline = c.attrs.underline != 0;
  out.reverse = c.attrs.reverse;
  const VTermState* state = vterm_obtain_state(vt_);
  out.pcForeground = pcColour(state, c.fg, true, out.bold);
  out.pcBackground = pcColour(state, c.bg, false, false);
  // Swapped only after the defaults have become 7 and 0, so reversed default colours give
  // attribute 0x70. The foreground and background fields stay as the terminal was told them.
  if (out.reverse) std::swap(out.pcForeground, out.pcBackground);
  return out;
}

std::string VtermScreen::rowText(int row, int column, int width) const {
  // A run past the right edge is cut: column 70 with width 20 on 80 columns gives 10 cells.
  const int end = width < 0 ? columns_ : std::min(columns_, column + width);
  std::string out;
  for (int c = column; c < end; ++c) appendUtf8(out, cell(c, row).ch);
  return out;
}

std::string VtermScreen::trimmedRow(int row) const {
  std::string line = rowText(row);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::string VtermScreen::screenText(int firstRow, int count) const {
  const int end = count < 0 ? rows_ : std::min(rows_, firstRow + count);
  std::string out;
  for (int row = firstRow; row < end; ++row) {
    if (row > firstRow) out += '\n';
    out += trimmedRow(row);
  }
  return out;
}

uint8_t VtermScreen::attrAt(int column, int row) const { return cell(column, row).attr(); }

std::string VtermScreen::attrRun(int column, int row, int width) const {
  return hexPairs(column, width, [&](int c) { return attrAt(c, row); });
}

bool VtermScreen::contains(std::string_view utf8) const {
  for (int row = 0; row < rows_; ++row)
    if (rowText(row).find(utf8) != std::string::npos) return true;
  return false;
}

std::string VtermScreen::describe() const {
  std::ostringstream out;
  out << "terminal " << columns_ << "x" << rows_ << ", cursor (" << cursorColumn() << "," << cursorRow() << ") "
      << (cursorVisible_ ? "shown" : "hidden") << (altScreen_ ? ", alternate screen" : "") << ", mouse mode "
      << mouseMode_ << "\n";
  for (int row = 0; row < rows_; ++row) out << std::setw(2) << row << "|" << rowText(row) << "|\n";
  out << "attributes (run-length):\n";
  for (int row = 0; row < rows_; ++row) {
    out << row << ":";
    // Each run grows while the attribute stays the same and c then jumps past it, so a row of one
    // attribute gives a single item.
    for (int c = 0; c < columns_;) {
      const uint8_t attr = attrAt(c, row);
      int run = 1;
      while (c + run < columns_ && attrAt(c + run, row) == attr) ++run;
      out << " " << hexByte(attr) << "*" << run;
      c += run;
    }
    out << "\n";
  }
  return out.str();
}

int VtermScreen::cursorColumn() const {
  VTermPos pos{0, 0};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col;
}

int VtermScreen::cursorRow() const {
  VTermPos pos{0, 0};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row;
}

bool VtermScreen::penIsDefault() const {
  const VTermState* state = vterm_obtain_state(vt_);
  VTermValue fg, bg, bold, underline, reverse;
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &fg);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &bg);
  vterm_state_get_penattr(state, VTERM_ATTR_BOLD, &bold);
  vterm_state_get_penattr(state, VTERM_ATTR_UNDERLINE, &underline);
  vterm_state_get_penattr(state, VTERM_ATTR_REVERSE, &reverse);
  // Underline is a style number in libvterm, not a flag, hence the different member of the value.
  return VTERM_COLOR_IS_DEFAULT_FG(&fg.color) && VTERM_COLOR_IS_DEFAULT_BG(&bg.color) && !bold.boolean &&
         !underline.number && !reverse.boolean;
}

void VtermScreen::write(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

void VtermScreen::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vt_, rows, columns);
}

bool VtermScreen::outputEndsCleanly() {
  // Inside a control sequence the probe would end it, inside a string be swallowed.
  constexpr char32_t kProbe = U'`';
  const auto probes = [&] {
    int count = 0;
    for (int row = 0; row < rows_; ++row)
      for (int column = 0; column < columns_; ++column) count += cell(column, row).ch == kProbe;
    return count;
  };
  // The screen may already show this character, so the count must rise for the probe to pass as
  // text.
  const int before = probes();
  write(std::string(1, static_cast<char>(kProbe)));
  return probes() > before;
}

template <typename Encode>
std::string VtermScreen::sent(Encode encode) {
  // onOutput appends while encode runs, so the bytes past the old size are the new ones. With 6
  // bytes of answers waiting and 3 sent by encode, the last 3 are returned and the 6 stay for
  // takeAnswers().
  const size_t before = output_.size();
  encode();
  std::string bytes = output_.substr(before);
  output_.resize(before);
  return bytes;
}

std::string VtermScreen::keyBytes(VTermKey key, VTermModifier mod) {
  return sent([&] { vterm_keyboard_key(vt_, key, mod); });
}

std::string VtermScreen::charBytes(char32_t c, VTermModifier mod) {
  return sent([&] { vterm_keyboard_unichar(vt_, c, mod); });
}

// libvterm 0.1.4 reports button changes even while the program has not asked for
// mouse reports; a real terminal sends nothing then. Its own pointer state still follows.
std::string VtermScreen::mouseMoveBytes(int column, int row, VTermModifier mod) {
  std::string bytes = sent([&] { vterm_mouse_move(vt_, row, column, mod); });
  return mouseMode_ == 0 ? std::string() : bytes;
}

std::string VtermScreen::mouseButtonBytes(MouseButton button, bool pressed, VTermModifier mod) {
  // The values of MouseButton are libvterm's button numbers, which count from 1, so a cast is
  // enough.
  std::string bytes = sent([&] { vterm_mouse_button(vt_, static_cast<int>(button), pressed, mod); });
  return mouseMode_ == 0 ? std::string() : bytes;
}

// Leaves output_ empty, so an answer is handed over once.
std::string VtermScreen::takeAnswers() { return std::exchange(output_, {}); }

void VtermScreen::onOutput(const char* bytes, size_t length, void* self) {
  static_cast<VtermScreen*>(self)->output_.append(bytes, length);
}

int VtermScreen::onTermProp(VTermProp prop, VTermValue* value, void* self) {
  auto& screen = *static_cast<VtermScreen*>(self);
  switch (prop) {
    case VTERM_PROP_CURSORVISIBLE: screen.cursorVisible_ = value->boolean; break;
    case VTERM_PROP_ALTSCREEN: screen.altScreen_ = value->boolean; break;
    case VTERM_PROP_MOUSE: screen.mouseMode_ = value->number; break;
    default: break;
  }
  // Nonzero tells libvterm that the change is accepted; on 0 it would not store the new value in
  // its own state.
  return 1;
}

int VtermScreen::onPushLine(int, const VTermScreenCell*, void* self) {
  // Only the number of lines is kept; their cells are dropped.
  ++static_cast<VtermScreen*>(self)->lostLines_;
  return 1;
}

int VtermScreen::onBell(void* self) {
  ++static_cast<VtermScreen*>(self)->bells_;
  return 1;
}

}  // namespace test
