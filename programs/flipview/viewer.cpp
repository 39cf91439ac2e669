/*
 * Draws a page of the current document between a status row and a key row, and answers the
 * extended keys. onExtendedKey sends a key to search, flip or the paging code, which all work on
 * the same topLine_. resetPosition must run before the first drawPage and after each change of
 * document, because the line limits it sets belong to one document.
 */
#include "programs/flipview/viewer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/console.h"
#include "platform/key_codes.h"
#include "programs/common/viewer_common/key_input.h"
#include "programs/common/viewer_common/paging.h"
#include "programs/common/viewer_common/status_line.h"
#include "programs/common/viewer_common/video_rows.h"

namespace flipview {
namespace {

constexpr uint16_t kFlipKey = 0x3B00;  // F1
constexpr int kKeyRow = 24;
constexpr int kSearchEchoColumn = 13;  // just after "Search for: " printed at column 1

}  // namespace

Viewer::Viewer(VideoScreen* screen, TextDocument* document, TextDocument* otherDocument)
    : screen_(screen), document_(document), otherDocument_(otherDocument) {}

void Viewer::drawStatusLine() {
  viewer::drawStatusLine(screen_->row(0),
                         {document_->name(), document_->fileTime(), document_->fileSize(), document_->attribute()});
}

void Viewer::drawKeyLine() {
  pc::gotoXY(1, kKeyRow + 1);
  pc::consolePuts(kKeyLine);
  screen_->setRowColour(kKeyRow, viewer::kBarColour);
}

void Viewer::resetPosition() {
  const int32_t lineCount = document_->lineCount();
  maxTop_ = viewer::maxTopFor(lineCount, screen_->rows());
  lastLine_ = lineCount - 1;
  topLine_ = 0;
}

void Viewer::drawPage() {
  std::string line;
  for (int r = 0; r < screen_->rows(); ++r) {
    size_t shown = 0;
    // Rows past the last line keep shown at 0 and are filled with blanks, wiping what stood there.
    if (r <= lastLine_ && topLine_ + r <= lastLine_) {
      document_->getLine(line, document_->lineStart(topLine_ + r));
      shown = std::min<size_t>(line.size(), viewer::kColumns);
    }
    for (size_t column = 0; column < viewer::kColumns; ++column) {
      const uint8_t character = column < shown ? static_cast<uint8_t>(line[column]) : ' ';
      screen_->put(static_cast<int>(column), r + 1, character, viewer::kTextColour);
    }
  }
}

std::optional<int32_t> Viewer::firstMatch(std::string_view needle) const {
  std::string line;
  // Starting at topLine_ means a found row is never above the page, which search relies on.
  for (int32_t m = topLine_; m <= lastLine_; ++m) {
    document_->getLine(line, document_->lineStart(m));
    if (line.find(needle) != std::string::npos) return m;
  }
  return std::nullopt;
}

void Viewer::onExtendedKey(uint16_t code) {
  if (code == pc::keys::AltS) {
    search();
  } else if (code == kFlipKey) {
    flip();
  } else if (viewer::applyPagingKey(code, topLine_, maxTop_, screen_->rows())) {
    drawPage();
  }
}

void Viewer::search() {
  for (int column = 0; column < viewer::kColumns - 1; ++column) screen_->put(column, kKeyRow, ' ', viewer::kBarColour);
  pc::gotoXY(2, kKeyRow + 1);
  pc::consolePuts("Search for: ");
  if (const std::optional<std::string> needle = viewer::readSearchText(screen_->row(kKeyRow), kSearchEchoColumn)) {
    if (const std::optional<int32_t> found = firstMatch(*needle)) {
      if (*found >= topLine_ + screen_->rows()) {
        topLine_ = *found - (screen_->rows() - 1);
        drawPage();
      }
      const int row = *found - topLine_ + 1;
      screen_->setRowColour(row, viewer::kBarColour);
      viewer::waitForKey();
      screen_->setRowColour(row, viewer::kTextColour);
    }
  }
  drawKeyLine();
}

void Viewer::flip() {
  // Line numbers of one view mean nothing in the other, so the page goes back to the top. The
  // status line is left as it is, since copyFrom gives the hex document no name.
  std::swap(document_, otherDocument_);
  resetPosition();
  drawPage();
}

}  // namespace flipview
