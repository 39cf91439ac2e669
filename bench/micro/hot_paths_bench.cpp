// The text side's hot paths: cell block copy, swap and fill, clipped canvas writes,
// the terminal encoder turning a frame into bytes (a full screen, one changed cell,
// a 20 x 8 panel moved by one cell, a viewer's page moved by a line, the view of a
// terminal of 24 rows turned by one), and the input decoder on a burst of keys with and
// without a terminal entry's own key strings. Counters give the bytes each frame costs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/headless_control.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/screen_encoder.h"
#include "platform/terminal/terminal_capabilities.h"
#include "toolkit/display/cell_image.h"
#include "toolkit/display/text_canvas.h"

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;

// Two images of the screen's size in buffers of their own. Blocks are placed where they
// fit, since block operations leave clipping to their callers.
struct ImagePair {
  CellImage a{kColumns, kRows, nullptr};
  CellImage b{kColumns, kRows, nullptr};
  ImagePair() {
    a.fillBlock(0, 0, kColumns, kRows, 0xB0, 0x17);
    b.fillBlock(0, 0, kColumns, kRows, 0x20, 0x70);
  }
};

void CellBlockCopy(benchmark::State& state) {
  const auto w = static_cast<int16_t>(state.range(0)), h = static_cast<int16_t>(state.range(1));
  ImagePair images;
  for (auto _ : state) {
    images.a.copyBlock(0, 0, w, h, images.b, static_cast<int16_t>(kColumns - w), static_cast<int16_t>(kRows - h));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(CellBlockCopy)->Args({20, 8})->Args({80, 25})->ArgNames({"w", "h"});

void CellBlockSwap(benchmark::State& state) {
  const auto w = static_cast<int16_t>(state.range(0)), h = static_cast<int16_t>(state.range(1));
  ImagePair images;
  for (auto _ : state) {
    images.a.swapBlock(0, 0, w, h, images.b, static_cast<int16_t>(kColumns - w), static_cast<int16_t>(kRows - h));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(CellBlockSwap)->Args({20, 8})->Args({80, 25})->ArgNames({"w", "h"});

void CellBlockFill(benchmark::State& state) {
  const auto w = static_cast<int16_t>(state.range(0)), h = static_cast<int16_t>(state.range(1));
  ImagePair images;
  uint8_t attribute = 0;
  for (auto _ : state) {
    images.a.fillBlock(0, 0, w, h, 0xB1, ++attribute);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(CellBlockFill)->Args({20, 8})->Args({80, 25})->ArgNames({"w", "h"});

// Writes that hang off every edge of a 20 x 8 off-screen canvas: the clipping decides
// what is left, then the cells are written.
void CanvasClipping(benchmark::State& state) {
  pc::headless::reset();  // canvas writes hide the mouse cursor: a machine must be there
  TextCanvas canvas(nullptr);
  canvas.resize(20, 8);
  const char* text = "a line longer than the canvas is wide";
  for (auto _ : state) {
    canvas.putString(-5, 3, text, 0x1E);
    canvas.putString(12, -1, text, 0x1E);
    canvas.fill(-3, -3, 30, 4, 0xB0, 0x17);
    canvas.fill(15, 6, 30, 30, 0x20, 0x70);
    canvas.drawFrame(-1, 2, 25, 10, 0x11, 0x1F);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(CanvasClipping);

// A screen of varied glyphs and colours: a shaded desktop with text in every colour.
std::vector<uint8_t> busyScreen() {
  std::vector<uint8_t> cells(kColumns * kRows * 2);
  for (int i = 0; i < kColumns * kRows; ++i) {
    cells[i * 2] = static_cast<uint8_t>(i % 7 == 0 ? 0xB0 : 'A' + i % 26);
    cells[i * 2 + 1] = static_cast<uint8_t>(i / 3 % 256);
  }
  return cells;
}

// A framed 20 x 8 panel at (left, top) on a desktop of light shade.
std::vector<uint8_t> panelScreen(int left, int top) {
  std::vector<uint8_t> cells(kColumns * kRows * 2);
  for (int i = 0; i < kColumns * kRows; ++i) {
    cells[i * 2] = 0xB0;
    cells[i * 2 + 1] = 0x17;
  }
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool edge = y == 0 || y == 7 || x == 0 || x == 19;
      uint8_t* cell = &cells[((top + y) * kColumns + left + x) * 2];
      cell[0] = edge ? (y == 0 || y == 7 ? 0xC4 : 0xB3) : static_cast<uint8_t>(' ');
      cell[1] = edge ? 0x3F : 0x30;
    }
  }
  return cells;
}

// A viewer's page: a status row, text rows from line `first` on, a key row.
std::vector<uint8_t> pageScreen(int first) {
  std::vector<uint8_t> cells(kColumns * kRows * 2);
  for (int row = 0; row < kRows; ++row) {
    const bool text = row > 0 && row < kRows - 1;
    const int line = first + row;
    for (int column = 0; column < kColumns; ++column) {
      uint8_t* cell = &cells[(row * kColumns + column) * 2];
      const bool letter = text ? column < 10 + line * 13 % 70 : column % 9 != 0;
      cell[0] = static_cast<uint8_t>(letter ? 'a' + ((text ? line : row) + column) % 26 : ' ');
      cell[1] = text ? 0x07 : 0x70;
    }
  }
  return cells;
}

pc::TextScreen screenOf(const std::vector<uint8_t>& cells) {
  pc::TextScreen screen;
  screen.cells = cells.data();
  return screen;
}

void EncodeFullScreen(benchmark::State& state) {
  pc::ScreenEncoder encoder(pc::TerminalCapabilities::ansi(), kColumns, kRows);
  const std::vector<uint8_t> cells = busyScreen();
  size_t bytes = 0;
  for (auto _ : state) {
    encoder.invalidate();
    bytes = encoder.update(screenOf(cells)).size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(EncodeFullScreen);

// Frame diff and encoding of one cell that changes every frame.
void EncodeOneCellChange(benchmark::State& state) {
  pc::ScreenEncoder encoder(pc::TerminalCapabilities::ansi(), kColumns, kRows);
  std::vector<uint8_t> cells = busyScreen();
  encoder.update(screenOf(cells));
  size_t bytes = 0;
  uint8_t glyph = 0;
  for (auto _ : state) {
    cells[(12 * kColumns + 40) * 2] = static_cast<uint8_t>('a' + ++glyph % 26);
    bytes = encoder.update(screenOf(cells)).size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(EncodeOneCellChange);

// Frame diff alone: nothing changed, nothing to send.
void EncodeUnchangedScreen(benchmark::State& state) {
  pc::ScreenEncoder encoder(pc::TerminalCapabilities::ansi(), kColumns, kRows);
  const std::vector<uint8_t> cells = busyScreen();
  encoder.update(screenOf(cells));
  for (auto _ : state) benchmark::DoNotOptimize(encoder.update(screenOf(cells)));
}
BENCHMARK(EncodeUnchangedScreen);

// Encodes two frames in turn; the counter gives the bytes of one of them.
void encodeInTurn(benchmark::State& state, const std::vector<uint8_t>& first, const std::vector<uint8_t>& second) {
  pc::ScreenEncoder encoder(pc::TerminalCapabilities::ansi(), kColumns, kRows);
  const std::vector<uint8_t>* frames[2] = {&first, &second};
  encoder.update(screenOf(first));
  size_t bytes = 0;
  int frame = 0;
  for (auto _ : state) {
    frame = 1 - frame;
    bytes = encoder.update(screenOf(*frames[frame])).size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The panel moved one cell right and back, in turn.
void EncodePanelMove(benchmark::State& state) { encodeInTurn(state, panelScreen(30, 8), panelScreen(31, 8)); }
BENCHMARK(EncodePanelMove);

// The page moved down a line and back up, in turn: the rows scrolled, one drawn.
void EncodePageMovedByALine(benchmark::State& state) { encodeInTurn(state, pageScreen(100), pageScreen(101)); }
BENCHMARK(EncodePageMovedByALine);

// A viewer's page on a terminal of 24 rows, its view turned down a row and back up.
void EncodeViewTurn(benchmark::State& state) {
  pc::ScreenEncoder encoder(pc::TerminalCapabilities::ansi(), kColumns, kRows - 1);
  const std::vector<uint8_t> cells = pageScreen(100);
  encoder.update(screenOf(cells));
  size_t bytes = 0;
  int top = 0;
  for (auto _ : state) {
    top = 1 - top;
    encoder.setTop(top);
    bytes = encoder.update(screenOf(cells)).size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(EncodeViewTurn);

// konsole's entry as the installed terminfo database has it.
pc::KeyStrings konsoleKeyStrings() {
  setenv("TERM", "konsole", 1);
  return pc::KeyStrings(pc::TerminalCapabilities::fromTerminfo(-1).keyStrings);
}

// Keys as konsole sends them: cursor keys, letters, Ctrl+F1 (its own ESC O 5 P),
// Ctrl+arrows; decoded by the built-in rules alone (0) and with konsole's entry (1).
void DecodeKeys(benchmark::State& state) {
  const pc::KeyStrings keyStrings = state.range(0) ? konsoleKeyStrings() : pc::KeyStrings();
  std::string burst;
  for (int i = 0; i < 100; ++i) burst += "\x1b[Aa\x1bO5P\x1b[1;5Dx\x1bOB";
  std::vector<pc::InputEvent> events;
  pc::InputDecoder decoder(kColumns, kRows, keyStrings);
  for (auto _ : state) {
    events.clear();
    decoder.feed(burst, 0, events);
    benchmark::DoNotOptimize(events.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * burst.size()));
  state.counters["keys"] = static_cast<double>(events.size());
}
BENCHMARK(DecodeKeys)->Arg(0)->Arg(1)->ArgName("entry");

}  // namespace

BENCHMARK_MAIN();
