#pragma once
#include <vterm.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace test {

// One cell as the terminal shows it.
struct TerminalCell {
  char32_t ch = U' ';
  int cp437 = 0x20;  // the code page 437 byte whose glyph ch is, -1 when none is
  // The colours as the terminal was told them: ANSI indices, -1 for the terminal's
  // default, -2 for a direct (RGB) colour.
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  // The colours as a user sees them, as PC colour numbers 0-15: ANSI order mapped back,
  // bold on a dark colour read as its bright twin, reverse video applied; the default
  // foreground reads as 7 and the default background as 0.
  uint8_t pcForeground = 7;
  uint8_t pcBackground = 0;
  uint8_t attr() const { return static_cast<uint8_t>(pcBackground << 4 | pcForeground); }
};
std::ostream& operator<<(std::ostream& out, const TerminalCell& cell);

enum class MouseButton { Left = 1, Middle = 2, Right = 3 };

// libvterm, a real terminal emulator, fed in process: the screen a terminal shows for
// the bytes a program writes, and the bytes it sends for keys and mouse events in the
// modes the program asked for.
class VtermScreen {
 public:
  VtermScreen(int columns = 80, int rows = 25);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  int columns() const { return columns_; }
  int rows() const { return rows_; }

  // The screen: cells, a row as UTF-8 (width -1: to the right edge), a row without its
  // trailing blanks, and rows joined with '\n', each without them.
  TerminalCell cell(int column, int row) const;
  std::string rowText(int row, int column = 0, int width = -1) const;
  std::string trimmedRow(int row) const;
  std::string screenText(int firstRow = 0, int count = -1) const;
  uint8_t attrAt(int column, int row) const;
  // The attributes of a run of cells as hexadecimal pairs separated by spaces ("70 70 08").
  std::string attrRun(int column, int row, int width) const;
  bool contains(std::string_view utf8) const;
  // The screen with row numbers and its attribute rows, the cursor and the modes: what
  // to print when a check fails.
  std::string describe() const;

  // Terminal state as the bytes so far left it.
  bool cursorVisible() const { return cursorVisible_; }
  int cursorColumn() const;
  int cursorRow() const;
  bool altScreen() const { return altScreen_; }
  // libvterm's mouse reporting: 0 off, 1 clicks, 2 drags, 3 any motion.
  int mouseMode() const { return mouseMode_; }
  // True when the current pen has the default colours and no bold/underline/reverse.
  bool penIsDefault() const;
  int bellCount() const { return bells_; }
  int lostLines() const { return lostLines_; }  // scrolled off the top

  // What the program wrote, in any pieces.
  void write(std::string_view bytes);
  void resize(int columns, int rows);
  // True when the output did not stop inside an escape sequence: a probe character fed
  // to the emulator shows as text. It changes the screen: check it last.
  bool outputEndsCleanly();

  // What the terminal sends the program for input, as it would encode it in the modes
  // the program set. Modifiers are VTERM_MOD_SHIFT/ALT/CTRL; cells count from 0. Mouse
  // events give nothing while the program has not asked for reports.
  std::string keyBytes(VTermKey key, VTermModifier mod = VTERM_MOD_NONE);
  std::string charBytes(char32_t c, VTermModifier mod = VTERM_MOD_NONE);
  std::string mouseMoveBytes(int column, int row, VTermModifier mod = VTERM_MOD_NONE);
  std::string mouseButtonBytes(MouseButton button, bool pressed, VTermModifier mod = VTERM_MOD_NONE);
  // The terminal's answers to the program's questions since the last call.
  std::string takeAnswers();

 private:
  static void onOutput(const char* bytes, size_t length, void* self);
  static int onTermProp(VTermProp prop, VTermValue* value, void* self);
  static int onPushLine(int columns, const VTermScreenCell* cells, void* self);
  static int onBell(void* self);
  // What libvterm sent while encode ran, taken out of the answers.
  template <typename Encode>
  std::string sent(Encode encode);

  VTerm* vt_;
  VTermScreen* screen_;
  int columns_;
  int rows_;
  std::string output_;  // what the terminal sends, not yet taken
  bool cursorVisible_ = true;
  bool altScreen_ = false;
  int mouseMode_ = 0;
  int bells_ = 0;
  int lostLines_ = 0;
};

}  // namespace test
