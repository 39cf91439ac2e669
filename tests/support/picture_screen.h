#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// Terminals scale sixel colours from percentages, so a channel may come back one or two
// off: the 16-colour palette entry within a few steps of colour in every channel, else colour.
uint32_t nearestPaletteColour(uint32_t colour);

// What a terminal that shows pictures would show of a program's output, in pixels: sixel
// images (decoded by libsixel) and kitty graphics images (zlib RGB, transmitted and
// placed, or frames edited in place) at the cell the cursor is on; erasing the screen
// takes them. Text is not drawn; colours are read as the nearest palette colour. Feed it
// the output in any pieces.
class PictureScreen {
 public:
  PictureScreen(int width, int height, int cellWidth, int cellHeight);

  void feed(std::string_view bytes);
  // The top-left width x height pixels as 0xRRGGBB, row by row.
  std::vector<uint32_t> picture(int width, int height) const;
  // How many images (sixel, or kitty commands that carried pixels) arrived, and what
  // went wrong decoding them ("" when nothing did).
  int images() const { return images_; }
  const std::string& error() const { return error_; }
  // Where the latest image was drawn, in screen pixels: left, top, width, height.
  struct Area {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Area&) const = default;
  };
  const Area& lastArea() const { return lastArea_; }

 private:
  enum class State { Ground, Escape, Csi, Dcs, DcsEscape, Apc, ApcEscape };
  void step(char c);
  void controlSequence(char final);
  void sixelImage();
  void kittyCommand();
  void blit(const std::vector<uint32_t>& rgb, int width, int height, int left, int top);

  int width_;
  int height_;
  int cellWidth_;
  int cellHeight_;
  std::vector<uint32_t> pixels_;
  State state_ = State::Ground;
  std::string sequence_;
  int row_ = 0;
  int column_ = 0;
  std::string kittyData_;     // base64 of a kitty command carried in chunks
  std::string kittyControl_;  // the first chunk's keys
  std::vector<uint32_t> kittyImage_;
  int kittyWidth_ = 0;
  int kittyHeight_ = 0;
  int kittyRow_ = 0;
  int kittyColumn_ = 0;
  int images_ = 0;
  Area lastArea_;
  std::string error_;
};

}  // namespace test
