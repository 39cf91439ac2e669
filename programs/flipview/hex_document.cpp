/*
 * Builds the hexadecimal view of a loaded text, each row made from the shared buffer when it is
 * asked for.
 */
#include "programs/flipview/hex_document.h"

#include <algorithm>
#include <array>

#include "programs/common/viewer_common/hex_rows.h"

namespace flipview {

std::string hexRow(const uint8_t* text, size_t textLength, size_t start) {
  std::array<uint8_t, kHexRowBytes> bytes;
  bytes.fill(kEndOfText);
  if (start < textLength) std::copy_n(text + start, std::min(kHexRowBytes, textLength - start), bytes.begin());
  std::string row;
  // Digits fill characters 0 to 47 and the bar 48 and 49, so the cut looks for a 0 only from 50
  // on.
  viewer::HexRows::appendPart(bytes, row);
  // A 0 byte on the right ends the row there.
  row.resize(std::min(row.size(), row.find('\0', kHexRowBytes * 3 + 2)));
  return row;
}

void HexDocument::getLine(std::string& destination, uint16_t start) const {
  destination = hexRow(buffer_, textLength_, start);
}

void HexDocument::buildIndex() {
  // Rounds up: 17 bytes make 2 rows, none make none.
  const size_t rows = (static_cast<size_t>(fileSize_) + kHexRowBytes - 1) / kHexRowBytes;
  lineStart_.resize(rows);
  for (size_t i = 0; i < rows; ++i) lineStart_[i] = static_cast<uint16_t>(i * kHexRowBytes);
}

void HexDocument::copyFrom(const TextDocument& text) {
  // Only the pointer is taken, so text must outlive the use of this view.
  buffer_ = text.buffer();
  ownedBuffer_.reset();
  textLength_ = text.textLength();
  fileSize_ = text.fileSize();
  fileTime_ = text.fileTime();
  buildIndex();
}

}  // namespace flipview
