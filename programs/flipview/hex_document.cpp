#include "programs/flipview/hex_document.h"

namespace flipview {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

}  // namespace

std::string hexRow(const uint8_t* text, size_t textLength, size_t start) {
  std::string row;
  std::string bytes;
  for (size_t k = 0; k < kHexRowBytes; ++k) {
    const uint8_t byte = start + k < textLength ? text[start + k] : kEndOfText;
    row += kDigits[byte >> 4];
    row += kDigits[byte & 0x0F];
    row += ' ';
    bytes += static_cast<char>(byte);
  }
  row += "| ";
  row.append(bytes, 0, bytes.find('\0'));
  return row;
}

void HexDocument::getLine(std::string& destination, uint16_t start) const {
  destination = hexRow(buffer_, textLength_, start);
}

void HexDocument::buildIndex() {
  const size_t rows = (static_cast<size_t>(fileSize_) + kHexRowBytes - 1) / kHexRowBytes;
  lineStart_.resize(rows);
  for (size_t i = 0; i < rows; ++i) lineStart_[i] = static_cast<uint16_t>(i * kHexRowBytes);
}

void HexDocument::copyFrom(const TextDocument& text) {
  buffer_ = text.buffer();
  ownedBuffer_.reset();
  textLength_ = text.textLength();
  fileSize_ = text.fileSize();
  fileTime_ = text.fileTime();
  buildIndex();
}

}  // namespace flipview
