#include "tests/support/terminal/vterm_screen.h"

namespace test {
namespace {

int colourIndex(const VTermColor& colour, bool isForeground) {
  if (isForeground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return -2;  // a colour we never send
}

void appendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

VtermScreen::VtermScreen(int columns, int rows) : vt_(vterm_new(rows, columns)) {
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  static const VTermScreenCallbacks callbacks = {
      nullptr, nullptr, nullptr, &VtermScreen::onTermProp, &VtermScreen::onBell, nullptr, &VtermScreen::onPushLine,
      nullptr};
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vt_); }

void VtermScreen::write(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

void VtermScreen::resize(int columns, int rows) { vterm_set_size(vt_, rows, columns); }

VtermScreen::Cell VtermScreen::cell(int column, int row) const {
  VTermScreenCell raw{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &raw);
  Cell cell;
  cell.ch = raw.chars[0] ? raw.chars[0] : U' ';
  cell.foreground = colourIndex(raw.fg, true);
  cell.background = colourIndex(raw.bg, false);
  cell.bold = raw.attrs.bold;
  cell.underline = raw.attrs.underline != 0;
  cell.reverse = raw.attrs.reverse;
  return cell;
}

std::string VtermScreen::rowText(int row) const {
  int rows = 0, columns = 0;
  vterm_get_size(vt_, &rows, &columns);
  std::string text;
  for (int column = 0; column < columns; ++column) appendUtf8(text, cell(column, row).ch);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

int VtermScreen::onTermProp(VTermProp prop, VTermValue* value, void* self) {
  auto* screen = static_cast<VtermScreen*>(self);
  if (prop == VTERM_PROP_ALTSCREEN) screen->altScreen_ = value->boolean;
  if (prop == VTERM_PROP_CURSORVISIBLE) screen->cursorVisible_ = value->boolean;
  if (prop == VTERM_PROP_MOUSE) screen->mouseMode_ = value->number;
  return 1;
}

int VtermScreen::onPushLine(int, const VTermScreenCell*, void* self) {
  ++static_cast<VtermScreen*>(self)->lostLines_;
  return 1;
}

int VtermScreen::onBell(void* self) {
  ++static_cast<VtermScreen*>(self)->bells_;
  return 1;
}

}  // namespace test
