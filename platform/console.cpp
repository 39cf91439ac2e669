#include "platform/console.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/bios_keyboard.h"
#include "platform/machine.h"
#include "platform/pc_memory.h"
#include "platform/standard_output.h"
#include "platform/terminal/tty_key_reader.h"

namespace pc {
namespace {

// The console's cursor (counted from 0) and colours; its text goes into the active page.
struct ConsoleState {
  int column = 0;
  int row = 0;
  uint8_t attribute = 0x07;
  int pendingScanCode = -1;  // the second half of an extended key
};

ConsoleState& console() {
  static ConsoleState state;
  return state;
}

// The BIOS keeps the text cursor where programs and the screen's view find it.
void storeCursor(const ConsoleState& state) {
  if (uint8_t* cursor = farPointer(kBiosDataSegment, kBiosCursorOffset)) {
    cursor[0] = static_cast<uint8_t>(state.column);
    cursor[1] = static_cast<uint8_t>(state.row);
  }
}

uint8_t* activePage() {
  Machine& machine = Machine::get();
  return machine.memory(static_cast<uint32_t>(machine.monochrome() ? kMonoTextSegment : kColorTextSegment) << 4);
}

void scrollUp(uint8_t* cells, uint8_t attribute) {
  constexpr int kRowBytes = kTextColumns * 2;
  std::memmove(cells, cells + kRowBytes, static_cast<size_t>(kRowBytes) * (kTextRows - 1));
  uint8_t* last = cells + kRowBytes * (kTextRows - 1);
  for (int col = 0; col < kTextColumns; ++col) {
    last[col * 2] = 0x20;
    last[col * 2 + 1] = attribute;
  }
}

void lineFeed(ConsoleState& state, uint8_t* cells) {
  if (++state.row >= kTextRows) {
    state.row = kTextRows - 1;
    scrollUp(cells, state.attribute);
  }
}

void writeCharacter(ConsoleState& state, uint8_t* cells, uint8_t ch) {
  switch (ch) {
    case '\r': state.column = 0; return;
    case '\n': lineFeed(state, cells); return;
    case '\a': Machine::get().backend().bell(); return;
    case '\b':
      if (state.column > 0) --state.column;
      return;
    default: break;
  }
  uint8_t* cell = cells + (state.row * kTextColumns + state.column) * 2;
  cell[0] = ch;
  cell[1] = state.attribute;
  if (++state.column >= kTextColumns) {
    state.column = 0;
    lineFeed(state, cells);
  }
}

// On a terminal the text shows as the console shows it; elsewhere as plain lines.
void echoPlain(const std::string& text) {
  if (standardOutputIsTerminal()) {
    writeStandardOutput(text);
    return;
  }
  std::string plain;
  for (char c : text) {
    if (c != '\r' && c != '\a') plain += c;
  }
  std::fwrite(plain.data(), 1, plain.size(), stdout);
  std::fflush(stdout);
}

// A key from the terminal on standard input when no screen session runs, read raw
// past stdio's buffer as a console read bypasses it: its BIOS code, -1 at end of input.
int readTerminalKey() {
  std::fflush(stdout);
  static TtyKeyReader reader(STDIN_FILENO);
  return reader.read();
}

}  // namespace

void clearScreen() {
  ConsoleState& state = console();
  uint8_t* cells = activePage();
  for (int i = 0; i < kTextColumns * kTextRows; ++i) {
    cells[i * 2] = 0x20;
    cells[i * 2 + 1] = state.attribute;
  }
  state.column = 0;
  state.row = 0;
  storeCursor(state);
}

void gotoXY(int column, int row) {
  if (column < 1 || column > kTextColumns || row < 1 || row > kTextRows) return;
  console().column = column - 1;
  console().row = row - 1;
  storeCursor(console());
}

int consoleVPrintf(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return length;
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<size_t>(length));
  consolePuts(text.c_str());
  return length;
}

int consolePrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int length = consoleVPrintf(format, args);
  va_end(args);
  return length;
}

void consolePuts(const char* text) {
  ConsoleState& state = console();
  uint8_t* cells = activePage();
  for (const char* p = text; *p; ++p) writeCharacter(state, cells, static_cast<uint8_t>(*p));
  storeCursor(state);
  if (Machine::get().backend().echoesConsoleText()) echoPlain(text);
}

void textColor(int color) {
  uint8_t& attr = console().attribute;
  attr = static_cast<uint8_t>((attr & 0x70) | (color & 0x8F));
}

void textBackground(int color) {
  uint8_t& attr = console().attribute;
  attr = static_cast<uint8_t>((attr & 0x8F) | ((color & 0x07) << 4));
}

void bell() { Machine::get().backend().bell(); }

int readKey() {
  ConsoleState& state = console();
  if (state.pendingScanCode >= 0) {
    const int scan = state.pendingScanCode;
    state.pendingScanCode = -1;
    return scan;
  }
  if (!Machine::running() && !isatty(STDIN_FILENO)) {
    std::fflush(stdout);
    return std::getchar();  // a pipe or a file: one byte as is
  }
  const int code = Machine::running() ? bioskey(0) : readTerminalKey();
  if (code < 0) return -1;
  const int ch = code & 0xFF;
  if (ch != 0) return ch;
  state.pendingScanCode = code >> 8;
  return 0;
}

void delay(unsigned ms) { Machine::get().delay(ms); }

void noteClockRead() { Machine::get().noteClockRead(); }

}  // namespace pc
