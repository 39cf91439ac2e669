#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/terminal/screen_encoder.h"
#include "tests/support/terminal/screen_check.h"
#include "tests/support/terminal/terminal_entries.h"
#include "tests/support/terminal/vterm_screen.h"

// Screens whose rows moved as a block, encoded for the terminals of several terminfo
// entries and played into libvterm.
namespace pc {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;

// The mouse cursor stays on one cell while the rows move under it.
constexpr int kMouseColumn = 40;
constexpr int kMouseRow = 10;

struct Video {
  std::array<uint8_t, kColumns * kRows * 2> cells{};

  // Row r shows line `line`: its number and words across the whole width, begun at a
  // column and in colours of the line's own.
  void showLine(int row, int line) {
    const std::string text = "line " + std::to_string(line) + " of the file, with words up to the right edge ";
    const auto attr = static_cast<uint8_t>(0x10 * (line % 7 + 1) + (line % 15 + 1));
    for (int column = 0; column < kColumns; ++column) {
      cells[(row * kColumns + column) * 2] = static_cast<uint8_t>(text[(column + line * 11) % text.size()]);
      cells[(row * kColumns + column) * 2 + 1] = attr;
    }
  }
  TextScreen screen() const {
    TextScreen s;
    s.cells = cells.data();
    s.mouseColumn = kMouseColumn;
    s.mouseRow = kMouseRow;
    return s;
  }
};

// The rows top..bottom show the lines from `first` on; the others keep lines of their own.
Video page(int top, int bottom, int first) {
  Video video;
  for (int row = 0; row < kRows; ++row)
    video.showLine(row, row >= top && row <= bottom ? first + row - top : 900 + row);
  return video;
}

::testing::AssertionResult showsVideo(const test::VtermScreen& vterm, const Video& video, int colours,
                                      int columns = kColumns, int rows = kRows) {
  const std::string wrong = test::firstWrongCell(vterm, video.screen(), colours, columns, rows);
  if (wrong.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong;
}

struct Band {
  const char* what;
  int top, bottom;
};

constexpr Band kBands[] = {{"the whole screen", 0, kRows - 1}, {"a viewer's text rows", 1, 23}, {"a band", 3, 17}};

// Shows `before`, then `after`; the bytes of the second update.
size_t encode(const TerminalCapabilities& caps, test::VtermScreen& vterm, const Video& before, const Video& after,
              int columns = kColumns, int rows = kRows) {
  ScreenEncoder encoder(caps, columns, rows);
  vterm.write(encoder.update(before.screen()));
  const std::string bytes = encoder.update(after.screen());
  vterm.write(bytes);
  return bytes.size();
}

TEST(ScreenEncoderScroll, RowsMovedUpOrDownShowTheNewScreenUnderEveryEntry) {
  for (const test::TerminalEntry& entry : test::terminalEntries()) {
    SCOPED_TRACE(entry.name);
    const bool scrolls = !entry.caps.scrollForward.empty() || !entry.caps.deleteLines.empty();
    for (const Band& band : kBands) {
      SCOPED_TRACE(band.what);
      const int height = band.bottom - band.top + 1;
      for (int shift = 1 - height; shift < height; ++shift) {
        if (shift == 0) continue;
        SCOPED_TRACE(::testing::Message() << "moved " << (shift > 0 ? "up " : "down ") << std::abs(shift));
        const Video before = page(band.top, band.bottom, 100);
        const Video after = page(band.top, band.bottom, 100 + shift);
        test::VtermScreen vterm(kColumns, kRows);
        const size_t sent = encode(entry.caps, vterm, before, after);
        ASSERT_TRUE(showsVideo(vterm, after, entry.caps.colours));
        if (!scrolls || std::abs(shift) > height / 3) continue;
        test::VtermScreen redrawn(kColumns, kRows);
        const size_t redraw = encode(test::withoutScrolling(entry.caps), redrawn, before, after);
        EXPECT_LT(sent * 2, redraw) << sent << " bytes with scrolling, " << redraw << " without";
      }
    }
  }
}

// On a terminal larger than the PC screen the rows below it stay out of the scroll and
// the columns beyond it keep the colours of the first clear; on a smaller one the rows
// that fit move and the last row keeps asking for more.
TEST(ScreenEncoderScroll, OnATerminalOfAnotherSizeOnlyThePcScreenMoves) {
  const struct { int columns, rows; } sizes[] = {{100, 30}, {80, 24}, {60, 20}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(::testing::Message() << size.columns << " x " << size.rows);
    const bool larger = size.rows > kRows;
    for (const test::TerminalEntry& entry : test::terminalEntries()) {
      SCOPED_TRACE(entry.name);
      for (const int shift : {1, -1, 5, -7}) {
        SCOPED_TRACE(::testing::Message() << "shift " << shift);
        test::VtermScreen vterm(size.columns, size.rows);
        ScreenEncoder encoder(entry.caps, size.columns, size.rows);
        vterm.write(encoder.update(page(0, kRows - 1, 100).screen()));
        const test::TerminalCell beyond = vterm.cell(size.columns - 1, 3);
        if (larger) vterm.write("\x1b[27;1Hbelow");
        const Video after = page(0, kRows - 1, 100 + shift);
        vterm.write(encoder.update(after.screen()));
        ASSERT_TRUE(showsVideo(vterm, after, entry.caps.colours, size.columns, size.rows));
        if (!larger) continue;
        EXPECT_EQ(vterm.trimmedRow(26), "below");
        for (int row = 0; row < kRows; ++row)
          EXPECT_EQ(vterm.cell(size.columns - 1, row).background, beyond.background) << "row " << row;
      }
    }
  }
}

}  // namespace
}  // namespace pc
