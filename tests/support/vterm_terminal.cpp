/*
 * Runs a program on a pseudo-terminal and feeds what it writes to a libvterm emulator, so that a
 * test can type at the program and look at its screen. Output travels from the pty through
 * readAvailable into libvterm, where the cell, text and attribute queries find it. Keys, mouse
 * events and the emulator's own answers collect in toProgram_ and leave through flushToProgram. No
 * thread works in the background: pump does one round of writing, reading and reaping, and waitFor
 * repeats it until a condition holds or time runs out. start has to come first and can be used
 * once per object.
 */
#include "tests/support/vterm_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "platform/cp437.h"

namespace test {
namespace {

using Clock = VtermTerminal::Clock;

// ANSI colour index (black, red, green, yellow, blue, magenta, cyan, white) to the
// PC's order (black, blue, green, cyan, red, magenta, brown, light grey).
constexpr uint8_t kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int millisecondsSince(Clock::time_point t) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

// Stops at zero because the result serves as a poll timeout, where a negative number would mean
// waiting without limit.
int millisecondsUntil(Clock::time_point t) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Encodes one code point by its size: U+2502 takes the three-byte branch and becomes E2 94 82.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one character from the front of utf8; malformed bytes come out as themselves.
char32_t takeUtf8(std::string_view& utf8) {
  // Reads the first byte unchecked, so utf8 must not be empty; typeText's loop condition sees to
  // that.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  const unsigned char lead = byte(0);
  // The high bits of the lead byte give the length: 0xE2 >> 4 is 14, so three bytes. A stray
  // continuation byte matches no pattern and counts as one.
  size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 1;
  // A sequence cut off by the end of the text is taken as a single byte, so nothing past the end
  // is read.
  if (length > utf8.size()) length = 1;
  // Keeps the payload bits of the lead byte: for three bytes the mask is 0x3F >> 2 = 0x0F.
  char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
  for (size_t i = 1; i < length; ++i) c = c << 6 | (byte(i) & 0x3F);
  utf8.remove_prefix(length);
  return c;
}

// Finds the closest of the 16 palette entries by squared RGB distance. The strict comparison lets
// the lower index win a tie, and rgb must already be converted to RGB form.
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
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// The PC colour a terminal colour shows as; bold brightens the eight dark foregrounds.
uint8_t pcColour(const VTermState* state, VTermColor colour, bool foreground, bool bold) {
  int ansi;
  if (foreground && VTERM_COLOR_IS_DEFAULT_FG(&colour)) {
    // The defaults are light grey on black, so unstyled text shows as PC attribute 07.
    ansi = 7;
  } else if (!foreground && VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    ansi = 0;
  } else if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16) {
    ansi = colour.indexed.idx;
  } else {
    // Colours beyond the first 16 and direct RGB colours have no PC counterpart and go to the
    // nearest palette entry.
    vterm_state_convert_color_to_rgb(state, &colour);
    ansi = nearestPaletteColour(state, colour);
  }
  if (foreground && bold && ansi < 8) ansi += 8;
  // Only the three hue bits are reordered, the brightness bit is kept: ANSI 9, bright red, becomes
  // 4 + 8 = 12.
  return static_cast<uint8_t>(kAnsiToPc[ansi & 7] + (ansi & 8));
}

std::string hexByte(uint8_t value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

// The child's environment: ours without the settings that would leak into the test
// (VPC_ ones, LINES and COLUMNS, which would override the pty size, the locale and
// NO_COLOR), in a UTF-8 locale as libvterm is a UTF-8 terminal.
std::vector<std::string> childEnvironment(const VtermTerminal::Options& options) {
  ChildEnv env = withoutInheritedVpcSettings();
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    // LC_ variables take precedence over LANG, so an inherited one could undo the UTF-8 locale set
    // below.
    if (entry.starts_with("LC_")) env[std::string(entry.substr(0, entry.find('=')))] = std::nullopt;
  }
  env["LINES"] = std::nullopt;
  env["COLUMNS"] = std::nullopt;
  env["NO_COLOR"] = std::nullopt;
  env["LANG"] = "C.UTF-8";
  env["TERM"] = options.term;
  // Applied last, so that a test's own settings win over all of the above, TERM included.
  for (const auto& [name, value] : options.env) env[name] = value;
  return environmentWith(env);
}

std::chrono::microseconds microseconds(const timeval& t) {
  return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
}

}  // namespace

// A name with a slash is used as the path it is; a bare name is looked up in the directory of the
// built programs.
std::string programPath(std::string_view name) {
  if (name.find('/') != std::string_view::npos) return std::string(name);
  return std::string(PCSUITE_BIN_DIR) + "/" + std::string(name);
}

VtermTerminal::VtermTerminal() = default;

VtermTerminal::~VtermTerminal() {
  if (running()) {
    kill(pid_, SIGKILL);
    // Waits for the killed child so that it does not remain a zombie. Reaping also reads the last
    // output into vt_, so the pty and the emulator are released after it.
    reap(true);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  if (vt_) vterm_free(vt_);
}

bool VtermTerminal::start(const std::string& path, const std::vector<std::string>& args) {
  return start(path, args, Options());
}

bool VtermTerminal::start(const std::string& path, const std::vector<std::string>& args, const Options& options) {
  // vt_ is set before the pty is opened, so a start that failed later on cannot be repeated on
  // this object either.
  if (vt_) {
    error_ = "start: this terminal was already started";
    return false;
  }
  columns_ = options.columns;
  rows_ = options.rows;
  hoverReports_ = options.hoverReports;
  vt_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vt_, 1);
  // libvterm hands its encoded keys, mouse reports and query answers to this callback, which
  // gathers them in toProgram_.
  vterm_output_set_callback(vt_, &VtermTerminal::onOutput, this);
  screen_ = vterm_obtain_screen(vt_);
  // Static because libvterm keeps the pointer to this table and does not copy it.
  static const VTermScreenCallbacks callbacks = {
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = nullptr,
      .settermprop = &VtermTerminal::onTermProp,
      .bell = &VtermTerminal::onBell,
      .resize = nullptr,
      .sb_pushline = nullptr,
      .sb_popline = nullptr,
  };
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  // Without this libvterm has no second buffer, and a program's switch to the alternate screen
  // would have no effect.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);

  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns_);
  size.ws_row = static_cast<unsigned short>(rows_);
  // The size is given at creation, so the program finds the right one with its first query.
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    error_ = std::string("openpty: ") + std::strerror(errno);
    return false;
  }
  // Close-on-exec keeps these descriptors out of the program. If it inherited the master, closing
  // ours in hangUp would not hang up the terminal.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);

  std::vector<std::string> argv{path};
  argv.insert(argv.end(), args.begin(), args.end());

  started_ = Clock::now();
  lastOutput_ = started_;
  pid_ = spawnProcess(argv, childEnvironment(options), {.terminal = slave_}, options.ignoredSignals);
  if (pid_ < 0) {
    error_ = std::string("fork: ") + std::strerror(errno);
    return false;
  }
  // Only the master is non-blocking: the slave's file status is shared with the child.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  return true;
}

// Translates one emulator cell into PC terms. A position off the screen, or a call before start,
// gives a default TerminalCell.
TerminalCell VtermTerminal::cell(int column, int row) const {
  TerminalCell out;
  VTermScreenCell c{};
  if (!screen_ || !vterm_screen_get_cell(screen_, VTermPos{row, column}, &c)) return out;
  const uint32_t ch = c.chars[0];
  // libvterm stores 0 in an empty cell and all ones in the right half of a wide character; both
  // read as a blank.
  out.ch = ch == 0 || ch == UINT32_MAX ? U' ' : static_cast<char32_t>(ch);
  out.cp437 = pc::cp437::fromUnicode(out.ch);
  out.bold = c.attrs.bold;
  out.underline = c.attrs.underline != 0;
  out.reverse = c.attrs.reverse;
  const VTermState* state = vterm_obtain_state(vt_);
  out.fg = pcColour(state, c.fg, true, out.bold);
  out.bg = pcColour(state, c.bg, false, false);
  // Swapped after bold has been applied, so the brightness moves with the foreground: bold default
  // text in reverse is colour 0 on 15.
  if (out.reverse) std::swap(out.fg, out.bg);
  return out;
}

std::string VtermTerminal::rowText(int row, int column, int width) const {
  // A negative width means up to the right edge, and a width past that edge is cut there.
  const int end = width < 0 ? columns_ : std::min(columns_, column + width);
  std::string out;
  for (int c = column; c < end; ++c) appendUtf8(out, cell(c, row).ch);
  return out;
}

// Joins the rows with newlines after trimming their trailing blanks. Blank rows stay as empty
// lines, so line numbers in the result still match screen rows.
std::string VtermTerminal::screenText(int firstRow, int count) const {
  const int end = count < 0 ? rows_ : std::min(rows_, firstRow + count);
  std::string out;
  for (int row = firstRow; row < end; ++row) {
    std::string line = rowText(row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (row > firstRow) out += '\n';
    out += line;
  }
  return out;
}

uint8_t VtermTerminal::attrAt(int column, int row) const { return cell(column, row).attr(); }

// Gives two hex digits per cell, such as "70 0F 0F". Unlike rowText it does not stop at the right
// edge: cells beyond it appear with the default cell's attribute.
std::string VtermTerminal::attrRun(int column, int row, int width) const {
  std::string out;
  for (int c = column; c < column + width; ++c) {
    if (c > column) out += ' ';
    out += hexByte(attrAt(c, row));
  }
  return out;
}

// Searches row by row, so text that wraps onto the next row is not found.
bool VtermTerminal::contains(std::string_view utf8) const {
  for (int row = 0; row < rows_; ++row)
    if (rowText(row).find(utf8) != std::string::npos) return true;
  return false;
}

int VtermTerminal::cursorColumn() const {
  VTermPos pos{0, 0};
  if (vt_) vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col;
}

int VtermTerminal::cursorRow() const {
  VTermPos pos{0, 0};
  if (vt_) vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row;
}

// Looks at the pen, the style that the next character written would get, rather than at any cell.
// It shows whether a program reset its colours and attributes before it ended.
bool VtermTerminal::penIsDefault() const {
  if (!vt_) return true;
  const VTermState* state = vterm_obtain_state(vt_);
  VTermValue fg, bg, bold, underline, reverse;
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &fg);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &bg);
  vterm_state_get_penattr(state, VTERM_ATTR_BOLD, &bold);
  vterm_state_get_penattr(state, VTERM_ATTR_UNDERLINE, &underline);
  vterm_state_get_penattr(state, VTERM_ATTR_REVERSE, &reverse);
  return VTERM_COLOR_IS_DEFAULT_FG(&fg.color) && VTERM_COLOR_IS_DEFAULT_BG(&bg.color) && !bold.boolean &&
         !underline.number && !reverse.boolean;
}

TerminalModes VtermTerminal::modes() const {
  TerminalModes out;
  termios t{};
  // When the terminal cannot be queried, the result keeps the defaults of TerminalModes.
  if (tcgetattr(slave_ >= 0 ? slave_ : master_, &t) != 0) return out;
  out.echo = t.c_lflag & ECHO;
  out.canonical = t.c_lflag & ICANON;
  out.signals = t.c_lflag & ISIG;
  return out;
}

// Writes a backtick to the emulator, not to the program, and checks that one more appears on the
// screen. The probe stays there and moves the cursor, so examine the screen before calling this.
bool VtermTerminal::outputEndsCleanly() {
  if (!vt_) return true;
  // Inside a control sequence the probe would end it, inside a string be swallowed.
  constexpr char32_t kProbe = U'`';
  const auto probes = [&] {
    int count = 0;
    for (int row = 0; row < rows_; ++row)
      for (int column = 0; column < columns_; ++column) count += cell(column, row).ch == kProbe;
    return count;
  };
  // Counted beforehand because the program may have drawn backticks of its own.
  const int before = probes();
  const char probe = static_cast<char>(kProbe);
  vterm_input_write(vt_, &probe, 1);
  return probes() > before;
}

std::string VtermTerminal::describe() const {
  std::ostringstream out;
  out << "terminal " << columns_ << "x" << rows_;
  if (!error_.empty()) out << ", error: " << error_;
  out << ", cursor (" << cursorColumn() << "," << cursorRow() << ") " << (cursorVisible_ ? "shown" : "hidden")
      << (altScreen_ ? ", alternate screen" : "") << ", mouse mode " << mouseMode_ << ", " << bytesReceived_
      << " bytes received";
  if (reaped_ && status_.exited) out << ", exited with " << status_.code;
  if (reaped_ && !status_.exited) out << ", killed by signal " << status_.signal;
  out << "\n";
  for (int row = 0; row < rows_; ++row) out << std::setw(2) << row << "|" << rowText(row) << "|\n";
  out << "attributes (run-length):\n";
  for (int row = 0; row < rows_; ++row) {
    out << row << ":";
    // The loop advances by whole runs: a row of 80 cells in attribute 07 prints as "07*80".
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

std::chrono::microseconds VtermTerminal::cpuTime() const {
  // /proc has no entry for a reaped process, so from then on the user and system time that wait4
  // reported is used.
  if (reaped_) return endCpuTime_;
  if (pid_ <= 0) return std::chrono::microseconds(0);
  // The first field is the time spent on a processor, in nanoseconds.
  std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
  long long nanoseconds = 0;
  schedstat >> nanoseconds;
  return std::chrono::microseconds(nanoseconds / 1000);
}

void VtermTerminal::pressKey(VTermKey key, VTermModifier mod) {
  if (!vt_) return;
  // libvterm picks the byte sequence by the modes the program has set, and onOutput appends it to
  // toProgram_.
  vterm_keyboard_key(vt_, key, mod);
  flushToProgram();
}

void VtermTerminal::pressFunctionKey(int n, VTermModifier mod) {
  pressKey(static_cast<VTermKey>(VTERM_KEY_FUNCTION(n)), mod);
}

void VtermTerminal::typeChar(char32_t c, VTermModifier mod) {
  if (!vt_) return;
  vterm_keyboard_unichar(vt_, c, mod);
  flushToProgram();
}

void VtermTerminal::typeText(std::string_view utf8) {
  while (!utf8.empty()) typeChar(takeUtf8(utf8));
}

void VtermTerminal::mouseMove(int column, int row, VTermModifier mod) {
  if (!vt_) return;
  const size_t before = toProgram_.size();
  vterm_mouse_move(vt_, row, column, mod);
  dropUnlessMouseReporting(before);
  // Drops the report of a plain hover unless the options asked for it; drags are still reported.
  // libvterm has noted the new position either way, and the next button report carries it.
  if (!hoverReports_ && buttonsHeld_ == 0) toProgram_.resize(before);
  flushToProgram();
}

void VtermTerminal::mouseButton(MouseButton button, bool pressed, VTermModifier mod) {
  if (!vt_) return;
  const size_t before = toProgram_.size();
  vterm_mouse_button(vt_, static_cast<int>(button), pressed, mod);
  dropUnlessMouseReporting(before);
  // The floor of zero keeps a release without a press from cancelling out a later press.
  buttonsHeld_ = std::max(buttonsHeld_ + (pressed ? 1 : -1), 0);
  flushToProgram();
}

// libvterm 0.1.4 reports button changes even while the program has not asked for
// mouse reports; a real terminal sends nothing then. Its own pointer state stays updated.
void VtermTerminal::dropUnlessMouseReporting(size_t pendingBefore) {
  if (mouseMode_ == 0) toProgram_.resize(pendingBefore);
}

void VtermTerminal::click(int column, int row, MouseButton button) {
  // Button reports carry the position of the last move, so the move has to come first.
  mouseMove(column, row);
  mouseButton(button, true);
  mouseButton(button, false);
}

// Bypasses the emulator: the bytes reach the program exactly as given.
void VtermTerminal::sendRaw(std::string_view bytes) {
  toProgram_.append(bytes);
  flushToProgram();
}

void VtermTerminal::resize(int columns, int rows) {
  if (!vt_) return;
  columns_ = columns;
  rows_ = rows;
  // The emulator changes size before the kernel is told, so that whatever the program redraws in
  // answer is laid out on the new screen.
  vterm_set_size(vt_, rows, columns);
  if (master_ < 0) return;
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  // The kernel signals a changed size to the terminal's foreground processes with SIGWINCH.
  ioctl(master_, TIOCSWINSZ, &size);
}

void VtermTerminal::sendSignal(int signal) {
  if (running()) kill(pid_, signal);
}

// Closing the master is what the program sees as a lost terminal. The -1 turns later reads and
// writes into no-ops, and input not yet sent is discarded.
void VtermTerminal::hangUp() {
  if (master_ < 0) return;
  close(master_);
  master_ = -1;
  toProgram_.clear();
}

// Only collects: the mouse methods must still be able to cut a report off the end of toProgram_
// before it is flushed.
void VtermTerminal::onOutput(const char* bytes, size_t length, void* self) {
  static_cast<VtermTerminal*>(self)->toProgram_.append(bytes, length);
}

int VtermTerminal::onTermProp(VTermProp prop, VTermValue* value, void* self) {
  auto& term = *static_cast<VtermTerminal*>(self);
  switch (prop) {
    case VTERM_PROP_CURSORVISIBLE: term.cursorVisible_ = value->boolean; break;
    case VTERM_PROP_ALTSCREEN: term.altScreen_ = value->boolean; break;
    // Zero means that the program wants no mouse reports; dropUnlessMouseReporting relies on this.
    case VTERM_PROP_MOUSE: term.mouseMode_ = value->number; break;
    default: break;
  }
  return 1;
}

int VtermTerminal::onBell(void* self) {
  ++static_cast<VtermTerminal*>(self)->bells_;
  return 1;
}

// While input is held, keys and answers pile up in toProgram_; letting go sends them in one burst,
// in the order they were made.
void VtermTerminal::holdInput(bool hold) {
  holdingInput_ = hold;
  flushToProgram();
}

void VtermTerminal::flushToProgram() {
  if (holdingInput_) return;
  if (master_ < 0) {
    toProgram_.clear();
    return;
  }
  while (!toProgram_.empty()) {
    const ssize_t n = write(master_, toProgram_.data(), toProgram_.size());
    if (n > 0) {
      // A write may take only part of the data, so just the part that was sent is removed.
      toProgram_.erase(0, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // full (EAGAIN): the rest goes on the next pump
    }
  }
}

// Drains the pty until a read brings nothing more. This relies on the master being non-blocking,
// as the loop would otherwise hang once the output is used up.
void VtermTerminal::readAvailable() {
  if (master_ < 0) return;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      bytesReceived_ += static_cast<uint64_t>(n);
      lastOutput_ = Clock::now();
      vterm_input_write(vt_, buffer, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  flushToProgram();  // answers to the program's queries
}

// Collects the child's end once, blocking only if wait is set. Our own open slave_ keeps the pty
// from signalling that the program has gone, so its end is noticed here.
void VtermTerminal::reap(bool wait) {
  if (pid_ <= 0 || reaped_) return;
  int status = 0;
  rusage usage{};
  pid_t r;
  do {
    r = wait4(pid_, &status, wait ? 0 : WNOHANG, &usage);
  } while (r < 0 && errno == EINTR);
  // With WNOHANG a result of 0 means that the child is still running.
  if (r != pid_) return;
  reaped_ = true;
  endCpuTime_ = microseconds(usage.ru_utime) + microseconds(usage.ru_stime);
  status_.exited = WIFEXITED(status);
  // A program killed by SIGKILL gives exited false, code -1 and signal 9.
  status_.code = status_.exited ? WEXITSTATUS(status) : -1;
  status_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  readAvailable();  // what it wrote last is still in the pty
}

void VtermTerminal::pump(int timeoutMs) {
  if (!vt_) return;
  flushToProgram();
  if (master_ >= 0) {
    // Writability is asked for only while bytes are waiting; the pty is usually writable, and poll
    // would otherwise return at once.
    pollfd fd{master_, static_cast<short>(POLLIN | (toProgram_.empty() ? 0 : POLLOUT)), 0};
    // This serves a writable pty too, since readAvailable ends with a flush.
    if (poll(&fd, 1, timeoutMs) > 0) readAvailable();
  } else if (timeoutMs > 0) {
    // With no pty left to watch this just sleeps, so that callers such as waitFor do not spin.
    poll(nullptr, 0, timeoutMs);
  }
  reap(false);
}

bool VtermTerminal::waitFor(const std::function<bool()>& predicate, int timeoutMs) {
  // Short polls, so that an ended program is noticed while no output comes.
  constexpr int kSliceMs = 10;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  pump(0);
  for (;;) {
    // Tested before the deadline, so the predicate is checked at least once, even with a timeout
    // of 0, and once more after the last pump.
    if (predicate()) return true;
    const int left = millisecondsUntil(deadline);
    if (left == 0) return false;
    pump(std::min(left, kSliceMs));
  }
}

bool VtermTerminal::waitForText(std::string_view utf8, int timeoutMs) {
  return waitFor([&] { return contains(utf8); }, timeoutMs);
}

bool VtermTerminal::waitSettled(int quietMs, int timeoutMs) {
  const auto from = Clock::now();
  // Silence counts from this call or from the last output, whichever is later, so quiet time
  // before the call does not help.
  const auto quietFor = [&] { return millisecondsSince(std::max(from, lastOutput_)); };
  return waitFor([&] { return quietFor() >= quietMs; }, timeoutMs);
}

// Stricter than waitSettled: a program that computes without printing does not count as idle. The
// quiet period restarts whenever the process was scheduled, wrote something or still has input to
// take.
bool VtermTerminal::waitIdle(int quietMs, int timeoutMs) {
  auto quietSince = Clock::now();
  long long scheduled = scheduledNanoseconds();
  return waitFor(
      [&] {
        // An ended program counts as idle; callers that need it alive must check for that
        // themselves.
        if (reaped_) return true;
        const long long now = scheduledNanoseconds();
        if (now != scheduled || lastOutput_ > quietSince || !toProgram_.empty() || unreadInput() > 0) {
          scheduled = now;
          quietSince = Clock::now();
          return false;
        }
        return millisecondsSince(quietSince) >= quietMs;
      },
      timeoutMs);
}

// The first two fields are the time spent on a processor and waiting on a run queue.
long long VtermTerminal::scheduledNanoseconds() const {
  std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
  long long running = 0;
  long long waiting = 0;
  schedstat >> running >> waiting;
  return running + waiting;
}

// Asks the slave side, where input that was delivered but not yet read by the program is waiting.
int VtermTerminal::unreadInput() const {
  int count = 0;
  if (slave_ < 0 || ioctl(slave_, FIONREAD, &count) != 0) return 0;
  return count;
}

bool VtermTerminal::waitExit(int timeoutMs) {
  return waitFor([&] { return reaped_; }, timeoutMs);
}

int VtermTerminal::unreadOutput() const {
  int count = 0;
  if (master_ < 0 || ioctl(master_, FIONREAD, &count) != 0) return 0;
  return count;
}

// Leaves the output in the pty, so a program that writes a lot can fill it and block. Input is
// still delivered, but the child is not reaped here.
void VtermTerminal::waitWithoutReading(int ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  for (int left = ms; left > 0; left = millisecondsUntil(deadline)) {
    flushToProgram();
    if (master_ >= 0 && !toProgram_.empty()) {
      pollfd fd{master_, POLLOUT, 0};
      // Wakes at least every 10 ms while input is pending, to try the rest again; left is taken
      // from the deadline, so early wakeups do not shorten the wait.
      poll(&fd, 1, std::min(left, 10));
    } else {
      poll(nullptr, 0, left);
    }
  }
}

}  // namespace test
