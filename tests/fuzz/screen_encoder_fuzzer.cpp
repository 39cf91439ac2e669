// The screen encoder under runs of frames whose rows move up and down, in bands or
// whole, and whose cells, colours and mouse cursor change, in colour or monochrome,
// for the terminals of several terminfo entries and sizes: after every frame the bytes
// sent, played into libvterm, must show each cell as the encoder draws it.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pc_memory.h"
#include "platform/terminal/screen_encoder.h"
#include "tests/support/terminal/screen_check.h"
#include "tests/support/terminal/terminal_entries.h"
#include "tests/support/terminal/vterm_screen.h"

namespace {

constexpr int kRowBytes = pc::kTextColumns * 2;
constexpr int kMaxFrames = 48;

struct Size {
  int columns, rows;
};
constexpr Size kSizes[] = {{80, 25}, {100, 30}, {80, 24}, {60, 20}};

using Cells = std::array<uint8_t, pc::kTextColumns * pc::kTextRows * 2>;

// Rows top..bottom move by shift (up when positive); the rows left behind turn blank.
void moveRows(Cells& cells, FuzzedDataProvider& input) {
  const int top = input.ConsumeIntegralInRange(0, pc::kTextRows - 2);
  const int bottom = input.ConsumeIntegralInRange(top + 1, pc::kTextRows - 1);
  const int height = bottom - top + 1;
  const int shift = input.ConsumeIntegralInRange(1 - height, height - 1);
  const uint8_t attribute = input.ConsumeIntegral<uint8_t>();
  uint8_t* band = cells.data() + top * kRowBytes;
  if (shift > 0) std::memmove(band, band + shift * kRowBytes, static_cast<size_t>(height - shift) * kRowBytes);
  if (shift < 0) std::memmove(band - shift * kRowBytes, band, static_cast<size_t>(height + shift) * kRowBytes);
  const int firstBlank = shift > 0 ? bottom - shift + 1 : top;
  for (int row = firstBlank; row < firstBlank + std::abs(shift); ++row) {
    for (int column = 0; column < pc::kTextColumns; ++column) {
      cells[(row * pc::kTextColumns + column) * 2] = ' ';
      cells[(row * pc::kTextColumns + column) * 2 + 1] = attribute;
    }
  }
}

// A run of cells of one glyph and colour, or of text from the input.
void writeCells(Cells& cells, FuzzedDataProvider& input) {
  const int start = input.ConsumeIntegralInRange(0, pc::kTextColumns * pc::kTextRows - 1);
  const uint8_t attribute = input.ConsumeIntegral<uint8_t>();
  const bool text = input.ConsumeBool();
  const uint8_t glyph = input.ConsumeIntegral<uint8_t>();
  const int length = input.ConsumeIntegralInRange(1, 2 * pc::kTextColumns);
  for (int i = 0; i < length && start + i < pc::kTextColumns * pc::kTextRows; ++i) {
    cells[(start + i) * 2] = text ? input.ConsumeIntegral<uint8_t>() : glyph;
    cells[(start + i) * 2 + 1] = attribute;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<test::TerminalEntry> entries = test::terminalEntries();
  FuzzedDataProvider input(data, size);
  const test::TerminalEntry& entry = entries[input.ConsumeIntegralInRange<size_t>(0, entries.size() - 1)];
  const Size terminal = kSizes[input.ConsumeIntegralInRange<size_t>(0, std::size(kSizes) - 1)];
  pc::ScreenEncoder encoder(entry.caps, terminal.columns, terminal.rows);
  test::VtermScreen vterm(terminal.columns, terminal.rows);
  Cells cells;
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = i % 2 ? 0x07 : static_cast<uint8_t>('a' + i / 2 % 26);
  pc::TextScreen screen;
  screen.cells = cells.data();
  screen.monochrome = input.ConsumeBool();
  for (int frame = 0; frame < kMaxFrames && input.remaining_bytes() > 0; ++frame) {
    for (int change = input.ConsumeIntegralInRange(1, 3); change > 0; --change) {
      switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:
        case 1: moveRows(cells, input); break;
        case 2: writeCells(cells, input); break;
        default:
          screen.mouseColumn = input.ConsumeIntegralInRange(-1, pc::kTextColumns - 1);
          screen.mouseRow = input.ConsumeIntegralInRange(-1, pc::kTextRows - 1);
      }
    }
    vterm.write(encoder.update(screen));
    const std::string wrong = test::firstWrongCell(vterm, screen, entry.caps.colours, terminal.columns, terminal.rows);
    if (!wrong.empty()) {
      std::fprintf(stderr, "screen_encoder: %s, %d x %d, frame %d: %s\n", entry.name, terminal.columns, terminal.rows,
                   frame, wrong.c_str());
      std::abort();
    }
  }
  return 0;
}
