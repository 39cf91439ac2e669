#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "programs/common/viewer_common/text_file.h"

namespace flipview {

// What flipview prints when it cannot load its file.
inline constexpr viewer::LoadMessages kLoadMessages = {
    "Can't find file %s\n",
    "The file %s cannot be opened\n",
    "File is too large\n",
    "Out of memory\n",
};

constexpr uint8_t kEndOfText = 0x1A;  // what charAt answers past the text

// A file's text after text-mode reading and the rows of its view: here one row a line.
class TextDocument {
 public:
  TextDocument() = default;
  TextDocument(const TextDocument&) = delete;
  TextDocument& operator=(const TextDocument&) = delete;
  virtual ~TextDocument() = default;

  // The row that starts at offset start, without its end: here the whole line up to its
  // line feed or the end of the text, each tab as 5 spaces, however long it is.
  virtual void getLine(std::string& destination, uint16_t start) const;
  // Fills the row index: here 0, then one past every line feed.
  virtual void buildIndex();

  // The byte at index, or 0x1A (the end-of-text mark) past the text.
  uint8_t charAt(size_t index) const;
  int32_t lineCount() const { return static_cast<int32_t>(lineStart_.size()); }
  uint16_t lineStart(int32_t row) const { return lineStart_[static_cast<size_t>(row)]; }
  const uint8_t* buffer() const { return buffer_; }
  bool ownsBuffer() const { return ownedBuffer_ != nullptr; }
  uint16_t textLength() const { return textLength_; }
  const std::string& name() const { return name_; }
  int32_t fileSize() const { return fileSize_; }
  const pc::FileTime& fileTime() const { return fileTime_; }
  uint8_t attribute() const { return findData_.attribute; }

  // Reads the file at path; on failure prints why and returns false.
  bool load(const char* path);

 protected:
  const uint8_t* buffer_ = nullptr;
  std::unique_ptr<uint8_t[]> ownedBuffer_;  // set only when this document allocated buffer_
  std::string name_;                        // the path as typed on the command line
  uint16_t textLength_ = 0;
  std::vector<uint16_t> lineStart_;
  int32_t fileSize_ = 0;  // as the directory search reports it
  pc::FileTime fileTime_;
  pc::FindData findData_;
};

}  // namespace flipview
