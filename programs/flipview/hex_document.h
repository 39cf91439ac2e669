#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "programs/flipview/text_document.h"

namespace flipview {

constexpr size_t kHexRowBytes = 16;

// The hex row of the 16 bytes from offset start: each byte as two upper-case digits
// and a space, "| ", then the bytes themselves (66 characters). Bytes past textLength
// read as 0x1A; a 0 byte on the right ends the row there.
std::string hexRow(const uint8_t* text, size_t textLength, size_t start);

// The hex view of a text document: 16 bytes a row, over the text document's buffer,
// which it shares and never releases.
class HexDocument : public TextDocument {
 public:
  ~HexDocument() override = default;

  void getLine(std::string& destination, uint16_t start) const override;
  // One row per 16 bytes of the size the directory search reported, so the bytes that
  // text-mode reading dropped leave rows of 0x1A at the end.
  void buildIndex() override;

  // Takes the text, its length, the file size and date from text; not its name.
  void copyFrom(const TextDocument& text);
};

}  // namespace flipview
