#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "programs/flipview/text_document.h"
#include "programs/flipview/video_screen.h"

namespace flipview {

inline constexpr const char* kKeyLine =
    "<Home=Top> <End=Bot> <PgUp=Prv> <PgDn=Next> <Alt-S=Search> <Esc=Quit> <F1=Flip>";

// Shows one of two documents on the screen and keeps the page position; F1 swaps them.
// Borrows the screen and both documents.
class Viewer {
 public:
  Viewer(VideoScreen* screen, TextDocument* document, TextDocument* otherDocument);
  virtual ~Viewer() = default;

  const TextDocument* document() const { return document_; }
  int32_t topLine() const { return topLine_; }
  // The first row from the top of the page down whose text holds needle.
  std::optional<int32_t> firstMatch(std::string_view needle) const;

  void drawStatusLine();
  void drawKeyLine();
  void resetPosition();
  void drawPage();
  // One extended key of the key loop, as its BIOS code: paging keys, Alt-S, F1.
  void onExtendedKey(uint16_t code);
  void search();
  void flip();

 private:
  VideoScreen* screen_;
  TextDocument* document_;
  TextDocument* otherDocument_;
  int32_t topLine_ = 0;
  int32_t maxTop_ = 0;
  int32_t lastLine_ = -1;
};

}  // namespace flipview
