/*
 * Shows a file full screen by writing into text-mode video memory, with the console used for the
 * key line and prompts. After the start-up checks, run draws the three parts of the screen and
 * passes each extended key to onExtendedKey, which first takes in a change of file size and then
 * searches, flips or pages. These actions move top_, the offset of the page's first row, and
 * redraw from it. view_ selects the text or hexadecimal rows, both built on the same bytes_, so
 * the drawing and paging code is the same for either.
 */
#include "programs/common/viewer_common/large_file_viewer.h"

#include <cstring>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/key_codes.h"
#include "programs/common/viewer_common/key_input.h"
#include "programs/common/viewer_common/message.h"
#include "programs/common/viewer_common/row_paging.h"
#include "programs/common/viewer_common/status_line.h"
#include "programs/common/viewer_common/video_rows.h"

namespace viewer {
namespace {

constexpr int kPageRows = 23;
constexpr int kKeyRow = 24;
constexpr uint16_t kAltR = 0x1300;
constexpr uint16_t kF1 = 0x3B00;
constexpr const char* kForwardPrompt = "Search for: ";
constexpr const char* kBackwardPrompt = "Search back: ";
constexpr const char* kShrunkNotice = "shrunk";

}  // namespace

const char* LargeFileViewer::pathWithoutLimit(int argc, char* argv[]) {
  return argc == 3 && std::strcmp(argv[1], "--no-limit") == 0 ? argv[2] : nullptr;
}

int LargeFileViewer::run(const char* path, const LargeViewStyle& style) {
  pc::clearScreen();
  pc::FindData found;
  if (!pc::findNormalFile(path, found)) {
    printMessage(style.messages.notFound, path);
    return 1;
  }
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    printMessage(style.messages.cannotOpen, path);
    return 1;
  }
  LargeFileViewer viewer(path, style, file, found);
  // Tested before the bar colours are set, so this message does not take them.
  if (!viewer.bytes_.ready()) {
    printMessage(style.messages.noMemory, path);
    return 1;
  }
  // Console text from here on lands in the bars, so it takes their colours.
  pc::textColor(0);
  pc::textBackground(7);
  viewer.drawStatusLine();
  viewer.drawKeyLine();
  viewer.drawPage();
  runKeyLoop([&viewer](uint16_t code) { viewer.onExtendedKey(code); });
  // The colours go back to 7 on 0 first, so that what is printed after the viewer ends does not
  // keep the bars' colours.
  pc::textColor(7);
  pc::textBackground(0);
  pc::clearScreen();
  return 0;
}

// Members are initialised in the order of their declaration, so bytes_ has to stay declared ahead
// of text_ and hex_, which are built on it. view_ points into the object itself: a copied viewer
// would go on using the rows of the one it was copied from. style and path are kept by reference
// and pointer and must outlive the viewer.
LargeFileViewer::LargeFileViewer(const char* path, const LargeViewStyle& style, std::FILE* file,
                                 const pc::FindData& found)
    : path_(path),
      style_(style),
      video_(activeTextPage()),
      bytes_(file),
      text_(bytes_, style.searchRule),
      hex_(bytes_),
      view_(&text_),
      attribute_(found.attribute) {
  pc::fileTime(file, fileTime_);
}

// The kRowBytes used here is the size of a screen row in video memory, not the 16 file bytes of
// HexRows.
uint8_t* LargeFileViewer::screenRow(int row) const { return video_ + row * kRowBytes; }

void LargeFileViewer::drawStatusLine() {
  // The namespace has to be written out, because the member function of the same name hides the
  // free one.
  viewer::drawStatusLine(
      screenRow(0), {path_, fileTime_, static_cast<int64_t>(bytes_.size()), attribute_, shrunk_ ? kShrunkNotice : ""});
}

// The row is blanked first, so that nothing a search echoed stays beside the keys.
void LargeFileViewer::drawKeyLine() {
  blankRowCharacters(screenRow(kKeyRow), 0, kColumns - 1);
  pc::gotoXY(style_.keyColumn, kKeyRow + 1);
  pc::consolePuts(style_.keyLine);
  setRowColour(screenRow(kKeyRow), kBarColour);
}

// Walks down from top_ with next(). Rows past the end of the view are still blanked and
// recoloured, which is why the loop continues instead of stopping: otherwise lines of the previous
// page would stay there.
void LargeFileViewer::drawPage() {
  bool more = !view_->empty();
  uint64_t row = top_;
  for (int r = 0; r < kPageRows; ++r) {
    uint8_t* cells = screenRow(r + 1);
    blankRowCharacters(cells, 0, kColumns - 1);
    setRowColour(cells, kTextColour);
    if (!more) continue;
    const std::string shown = view_->shown(row);
    writeRowCharacters(cells, 0, shown.data(), static_cast<int>(shown.size()));
    const std::optional<uint64_t> next = view_->next(row);
    more = next.has_value();
    row = next.value_or(row);
  }
}

void LargeFileViewer::onExtendedKey(uint16_t code) {
  // Comes before the key is acted on, so that paging and searching start from a top_ that fits the
  // file as it is now.
  followFile();
  if (code == pc::keys::AltS) {
    search(RowSpace::Direction::Forward);
  } else if (code == kAltR) {
    search(RowSpace::Direction::Backward);
  } else if (code == kF1 && style_.hexView) {
    flip();
  } else if (applyRowPagingKey(code, *view_, top_, kPageRows)) {
    drawPage();
  }
}

void LargeFileViewer::followFile() {
  const FileBytes::Change change = bytes_.refresh();
  if (change == FileBytes::Change::None) return;
  // Set afresh at each change, so the notice goes away once the file is seen to grow.
  shrunk_ = change == FileBytes::Change::Shrunk;
  pc::fileTime(bytes_.file(), fileTime_);
  drawStatusLine();
  top_ = settledTop(*view_, top_, kPageRows);
  drawPage();
}

void LargeFileViewer::search(RowSpace::Direction direction) {
  const bool forward = direction == RowSpace::Direction::Forward;
  const char* prompt = forward ? kForwardPrompt : kBackwardPrompt;
  uint8_t* keyRow = screenRow(kKeyRow);
  blankRowCharacters(keyRow, 0, kColumns - 2);
  pc::gotoXY(2, kKeyRow + 1);
  pc::consolePuts(prompt);
  // The prompt starts in column 2 counted from 1, which is cell 1 counted from 0. "Search for: "
  // has 12 characters, so the echo starts in cell 13.
  if (const std::optional<std::string> needle = readSearchText(keyRow, 1 + static_cast<int>(std::strlen(prompt)))) {
    // The search starts from the page's top row, not from the last match: forward includes that
    // row, backward begins above it.
    if (const std::optional<uint64_t> found = view_->find(*needle, top_, direction)) showMatch(*found, direction);
  }
  // Runs after showMatch has had its key, so the typed text stays in view as long as the
  // highlight; it also clears the prompt after Esc or a failed search.
  drawKeyLine();
}

// A match below the page becomes its last row, one above it its first.
void LargeFileViewer::showMatch(uint64_t row, RowSpace::Direction direction) {
  if (direction == RowSpace::Direction::Backward) {
    top_ = row;
    drawPage();
  } else if (rowsBetween(*view_, top_, row, kPageRows) >= kPageRows) {
    // rowsBetween stops counting at 23, so reaching 23 means the match is below the page. For a
    // match 30 rows down, top_ becomes the row 22 above it, and the count below then gives 22,
    // which is screen row 23.
    top_ = rowsBack(*view_, row, kPageRows - 1);
    drawPage();
  }
  uint8_t* cells = screenRow(rowsBetween(*view_, top_, row, kPageRows) + 1);
  setRowColour(cells, kBarColour);
  // The key that ends the highlight is dropped and does not act as a command.
  waitForKey();
  setRowColour(cells, kTextColour);
}

void LargeFileViewer::flip() {
  // The cast gives both branches a common pointer type. The page returns to 0, a row start in
  // either view, since the start of a text line need not be a multiple of 16.
  view_ = view_ == &text_ ? static_cast<RowSpace*>(&hex_) : &text_;
  top_ = 0;
  drawPage();
}

}  // namespace viewer
