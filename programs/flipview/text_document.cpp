/*
 * Loads a file's text and serves it line by line; load comes first, then buildIndex, and only then
 * do row numbers mean anything.
 */
#include "programs/flipview/text_document.h"

#include "programs/common/viewer_common/text_file.h"
#include "programs/common/viewer_common/text_lines.h"

namespace flipview {

void TextDocument::getLine(std::string& destination, uint16_t start) const {
  destination = viewer::expandedLine(buffer_, textLength_, start);
}

void TextDocument::buildIndex() { lineStart_ = viewer::indexLines(buffer_, textLength_); }

uint8_t TextDocument::charAt(size_t index) const { return index < textLength_ ? buffer_[index] : kEndOfText; }

bool TextDocument::load(const char* path) {
  viewer::TextFile file;
  // A failed load returns before any member is changed.
  if (!viewer::loadTextFile(path, kLoadMessages, file)) return false;
  // The array moves in without being copied, and buffer_ then points into it.
  ownedBuffer_ = std::move(file.text);
  buffer_ = ownedBuffer_.get();
  textLength_ = file.textLength;
  fileSize_ = file.fileSize;
  fileTime_ = file.fileTime;
  findData_ = file.findData;
  name_ = path;
  return true;
}

}  // namespace flipview
