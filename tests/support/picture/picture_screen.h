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
// images (decoded by libsixel) drawn into the cells at the cursor, blanking what they
// leave of the text cells they reach into, as mlterm does, and taken by erasing the
// screen; kitty graphics images (PNG, transmitted and placed at the cursor's cell
// with their pixel offsets), above them by z-index, until deleted. As strict as the
// strictest terminal: a sixel image that ends inside a six-pixel band, a kitty frame
// edited in place or a payload chunk that is empty or not 4096 characters where more
// follow is an error. Text is not drawn; colours are read as the nearest palette colour.
// Feed it the output in any pieces.
class PictureScreen {
 public:
  PictureScreen(int width, int height, int cellWidth, int cellHeight);

  void feed(std::string_view bytes);
  // The top-left width x height pixels as 0xRRGGBB, row by row.
  std::vector<uint32_t> picture(int width, int height) const;
  // How many images (sixel, or kitty commands that carried pixels) arrived, how many
  // kitty images the terminal holds, and what went wrong decoding them ("" when nothing did).
  int images() const { return images_; }
  size_t kittyImages() const { return placements_.size(); }
  const std::string& error() const { return error_; }
  // Where the latest image was drawn, in screen pixels: left, top, width, height.
  struct Area {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Area&) const = default;
  };
  const Area& lastArea() const { return lastArea_; }
  // Each image as it came, when asked to keep them (for comparisons with other encoders):
  // where it went, its encoded size (a sixel image's escape sequence, a kitty image's
  // PNG) and its pixels. takeImages() hands over those kept so far.
  struct Image {
    Area area;
    size_t bytes = 0;
    std::vector<uint32_t> rgb;
  };
  void keepImages() { keeping_ = true; }
  std::vector<Image> takeImages() { return std::move(kept_); }

 private:
  enum class State { Ground, Escape, Csi, Dcs, DcsEscape, Apc, ApcEscape };
  void step(char c);
  void controlSequence(char final);
  void sixelImage();
  void kittyCommand();
  void kittyImage(const std::string& control);
  void blit(const std::vector<uint32_t>& rgb, int width, int height, int left, int top);
  struct Placement {
    uint32_t id;
    int z;
    Area area;
    std::vector<uint32_t> rgb;
  };

  int width_;
  int height_;
  int cellWidth_;
  int cellHeight_;
  std::vector<uint32_t> pixels_;
  State state_ = State::Ground;
  std::string sequence_;
  int row_ = 0;
  int column_ = 0;
  std::string kittyData_;              // base64 of a kitty command carried in chunks
  std::string kittyControl_;           // the first chunk's keys
  std::vector<Placement> placements_;  // in the order they came
  int images_ = 0;
  Area lastArea_;
  bool keeping_ = false;
  std::vector<Image> kept_;
  std::string error_;
};

}  // namespace test
