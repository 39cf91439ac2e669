// Converts a Hershey font in James Hurt's format (.jhf, one glyph a record for the
// characters from 0x20 upwards) into the graphics library's stroked font file.
//   hershey_converter INPUT.jhf OUTPUT
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/stroke_font.h"

namespace {

struct RawGlyph {
  int left = 0;
  int right = 0;
  std::vector<std::vector<std::pair<int, int>>> strokes;
};

// A record: 5 columns glyph number, 3 columns pair count, then the pairs; a record
// may run on over several lines, so line ends inside it are skipped.
bool readRecord(const std::string& text, size_t& at, RawGlyph& glyph) {
  while (at < text.size() && (text[at] == '\n' || text[at] == '\r')) ++at;
  if (at + 8 > text.size()) return false;
  const int pairs = std::atoi(text.substr(at + 5, 3).c_str());
  at += 8;
  std::string data;
  while (at < text.size() && static_cast<int>(data.size()) < pairs * 2) {
    if (text[at] != '\n' && text[at] != '\r') data += text[at];
    ++at;
  }
  if (pairs < 1 || static_cast<int>(data.size()) != pairs * 2) return false;
  glyph.left = data[0] - 'R';
  glyph.right = data[1] - 'R';
  glyph.strokes.assign(1, {});
  for (int i = 1; i < pairs; ++i) {
    if (data[i * 2] == ' ' && data[i * 2 + 1] == 'R') {
      glyph.strokes.emplace_back();
    } else {
      glyph.strokes.back().emplace_back(data[i * 2] - 'R', data[i * 2 + 1] - 'R');
    }
  }
  std::erase_if(glyph.strokes, [](const auto& s) { return s.empty(); });
  return true;
}

// Cap top and baseline come from the capital H; every glyph is placed on that baseline.
std::vector<uint8_t> convert(const std::vector<RawGlyph>& raw) {
  const RawGlyph& h = raw.at('H' - 0x20);
  int capTop = 0, baseline = 0;
  for (const auto& stroke : h.strokes)
    for (const auto& [x, y] : stroke) {
      capTop = std::min(capTop, y);
      baseline = std::max(baseline, y);
    }
  int descent = 0;
  std::vector<pc::StrokeFont::Glyph> glyphs;
  for (const RawGlyph& r : raw) {
    pc::StrokeFont::Glyph glyph;
    glyph.advance = static_cast<uint8_t>(r.right - r.left);
    for (const auto& stroke : r.strokes) {
      std::vector<pc::StrokeFont::Point> points;
      for (const auto& [x, y] : stroke) {
        points.push_back({static_cast<int8_t>(x - r.left), static_cast<int8_t>(y - baseline)});
        descent = std::max(descent, y - baseline);
      }
      glyph.strokes.push_back(std::move(points));
    }
    glyphs.push_back(std::move(glyph));
  }
  const pc::StrokeFont font(static_cast<uint8_t>(baseline - capTop), static_cast<uint8_t>(descent), 0x20,
                            std::move(glyphs));
  return font.serialize();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: hershey_converter INPUT.jhf OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<RawGlyph> raw;
  const std::string all = text.str();
  size_t at = 0;
  for (RawGlyph glyph; raw.size() < 0xE0 && readRecord(all, at, glyph);) raw.push_back(glyph);
  if (raw.size() < 'H' - 0x20 + 1) {
    std::fprintf(stderr, "hershey_converter: %s: not a Hershey font\n", argv[1]);
    return 1;
  }
  const std::vector<uint8_t> bytes = convert(raw);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return out ? 0 : 1;
}
