#include "platform/picture/sixel_writer.h"

#include <algorithm>

#include "platform/graphics/graphics_screen.h"

namespace pc {
namespace {

constexpr int kColours = 16;
constexpr char kEmpty = '?';  // a sixel with no pixel set
// Empty columns inside one colour's run cost a repeat (about three bytes); from this
// many on, splitting the run lets other colours fill the gap in the same pass.
constexpr int kSplitGap = 8;
// Runs shorter than this are cheaper written out than repeated.
constexpr int kShortestRepeat = 4;

int percent(uint32_t channel) { return static_cast<int>((channel * 100 + 127) / 255); }

}  // namespace

void SixelWriter::begin(int width, int height) {
  width_ = width;
  firstBand_ = true;
  current_ = -1;
  defined_ = 0;
  sixels_.assign(static_cast<size_t>(kColours) * width, 0);
  // P2=1: pixels an image does not set keep what was there; "1;1: square pixels.
  out_ += "\x1bP0;1q\"1;1;" + std::to_string(width) + ';' + std::to_string(height);
}

void SixelWriter::band(const uint8_t* pixels) {
  std::fill(sixels_.begin(), sixels_.end(), 0);
  present_ = 0;
  for (int row = 0; row < kBandRows; ++row)
    for (int x = 0; x < width_; ++x) {
      const uint8_t colour = pixels[row * width_ + x] & (kColours - 1);
      sixels_[colour * width_ + x] |= static_cast<uint8_t>(1 << row);
      present_ |= static_cast<uint16_t>(1 << colour);
    }
  if (!firstBand_) out_ += '-';
  firstBand_ = false;
  findSegments();
  std::vector<bool> written(segments_.size(), false);
  for (bool first = true; std::find(written.begin(), written.end(), false) != written.end(); first = false) {
    if (!first) out_ += '$';
    writePass(written);
  }
}

void SixelWriter::end() { out_ += "\x1b\\"; }

void SixelWriter::findSegments() {
  segments_.clear();
  for (int colour = 0; colour < kColours; ++colour) {
    if (!(present_ & 1 << colour)) continue;
    const uint8_t* column = sixels_.data() + colour * width_;
    int x = 0;
    while (x < width_) {
      while (x < width_ && column[x] == 0) ++x;
      if (x == width_) break;
      Segment segment{x, x, static_cast<uint8_t>(colour)};
      for (int gap = 0; x < width_ && gap < kSplitGap; ++x) {
        if (column[x] == 0) {
          ++gap;
        } else {
          gap = 0;
          segment.end = x;
        }
      }
      x = segment.end + 1;
      segments_.push_back(segment);
    }
  }
  std::stable_sort(segments_.begin(), segments_.end(),
                   [](const Segment& a, const Segment& b) { return a.start < b.start; });
}

// Left to right, every segment not yet written that starts past the one before.
void SixelWriter::writePass(std::vector<bool>& written) {
  int x = 0;
  for (size_t i = 0; i < segments_.size(); ++i) {
    const Segment& segment = segments_[i];
    if (written[i] || segment.start < x) continue;
    written[i] = true;
    select(segment.colour);
    repeat(kEmpty, segment.start - x);
    const uint8_t* column = sixels_.data() + segment.colour * width_;
    for (int at = segment.start; at <= segment.end;) {
      int run = 1;
      while (at + run <= segment.end && column[at + run] == column[at]) ++run;
      repeat(static_cast<char>(kEmpty + column[at]), run);
      at += run;
    }
    x = segment.end + 1;
  }
}

// A register's definition does not select it in every terminal (xterm keeps the colour
// selected before): a definition is always followed by its selection.
void SixelWriter::select(uint8_t colour) {
  if (current_ == colour) return;
  current_ = colour;
  const std::string number = '#' + std::to_string(colour);
  if (!(defined_ & 1 << colour)) {
    defined_ |= static_cast<uint16_t>(1 << colour);
    const uint32_t rgb = kGraphicsPalette[colour];
    out_ += number + ";2;" + std::to_string(percent(rgb >> 16 & 0xFF)) + ';' +
            std::to_string(percent(rgb >> 8 & 0xFF)) + ';' + std::to_string(percent(rgb & 0xFF));
  }
  out_ += number;
}

void SixelWriter::repeat(char sixel, int count) {
  if (count >= kShortestRepeat) {
    out_ += '!' + std::to_string(count) + sixel;
  } else {
    out_.append(static_cast<size_t>(count), sixel);
  }
}

}  // namespace pc
