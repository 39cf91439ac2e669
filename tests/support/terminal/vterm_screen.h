#pragma once
#include <vterm.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace test {

// libvterm fed in process: the screen a real terminal would show for some bytes.
class VtermScreen {
 public:
  // A cell as shown. Colours are ANSI indices 0-15, -1 for the terminal's default.
  struct Cell {
    char32_t ch = U' ';
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool underline = false;
    bool reverse = false;
  };

  VtermScreen(int columns, int rows);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void write(std::string_view bytes);
  void resize(int columns, int rows);

  Cell cell(int column, int row) const;
  std::string rowText(int row) const;           // UTF-8, trailing blanks cut
  int lostLines() const { return lostLines_; }  // scrolled off the top
  bool altScreen() const { return altScreen_; }
  bool cursorVisible() const { return cursorVisible_; }
  int mouseMode() const { return mouseMode_; }
  int bells() const { return bells_; }

 private:
  static int onTermProp(VTermProp prop, VTermValue* value, void* self);
  static int onPushLine(int columns, const VTermScreenCell* cells, void* self);
  static int onBell(void* self);

  VTerm* vt_;
  VTermScreen* screen_;
  int lostLines_ = 0;
  bool altScreen_ = false;
  bool cursorVisible_ = true;
  int mouseMode_ = 0;
  int bells_ = 0;
};

}  // namespace test
