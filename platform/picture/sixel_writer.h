#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// One sixel image written band by band (six pixel rows each) from colour numbers of the
// 16-colour palette. Colour register n holds palette colour n and is defined where the
// image first uses it, so an image defines only the colours it shows and never depends
// on what an earlier image left in the registers. Runs of one sixel are repeated by
// count; each band's colours go in as few passes as do not overlap.
class SixelWriter {
 public:
  static constexpr int kBandRows = 6;

  explicit SixelWriter(std::string& out) : out_(out) {}

  // Starts an image of width x height pixels; height is a whole number of bands.
  void begin(int width, int height);
  // The next band: kBandRows rows of width colour numbers, row by row.
  void band(const uint8_t* pixels);
  void end();

 private:
  // Columns [start, end] of one colour in a band, its first and last sixel not empty.
  struct Segment {
    int start;
    int end;
    uint8_t colour;
  };
  void findSegments();
  void writePass(std::vector<bool>& written);
  void select(uint8_t colour);
  void repeat(char sixel, int count);

  std::string& out_;
  int width_ = 0;
  bool firstBand_ = true;
  int current_ = -1;             // the colour register selected, -1: none yet
  uint16_t defined_ = 0;         // registers this image has defined, a bit each
  uint16_t present_ = 0;         // colours of the band under way
  std::vector<uint8_t> sixels_;  // per colour, per column: the band's six bits
  std::vector<Segment> segments_;
};

}  // namespace pc
