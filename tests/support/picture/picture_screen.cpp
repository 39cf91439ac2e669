/*
 * Plays the drawing side of a picture terminal and keeps what it would show. feed passes bytes one
 * at a time to step, a state machine that collects an escape sequence in sequence_ and hands it to
 * controlSequence, sixelImage or kittyCommand when it ends. Sixel images are painted into pixels_,
 * while kitty images stay separate in placements_ until picture() lays them over those pixels.
 * Malformed images leave a message in error_, where a later one replaces an earlier one.
 */
#include "tests/support/picture/picture_screen.h"

#include <png.h>
#include <sixel/sixel.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

#include "platform/graphics/graphics_screen.h"

namespace test {
namespace {

constexpr char kEsc = 0x1B;
constexpr int kColourSlack = 3;

// A value that starts with a digit is read as a number, others as the code of their first
// character: "a=T,f=100" gives a = 'T' and f = 100. Items without '=' are skipped, and callers
// that look up an absent key with [] get 0.
std::map<char, int> keysOf(const std::string& control) {
  std::map<char, int> keys;
  std::stringstream in(control);
  for (std::string item; std::getline(in, item, ',');) {
    const size_t equals = item.find('=');
    if (equals == std::string::npos) continue;
    const std::string value = item.substr(equals + 1);
    keys[item[0]] = std::isdigit(static_cast<unsigned char>(value[0])) ? std::atoi(value.c_str()) : value[0];
  }
  return keys;
}

// Padding and other characters outside the alphabet are skipped, so the number of characters left
// in the last group tells how many bytes it holds.
std::string unbase64(const std::string& text) {
  std::string bytes;
  uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else continue;
    bits = bits << 6 | static_cast<uint32_t>(v);
    if (++count == 4) {
      bytes += static_cast<char>(bits >> 16);
      bytes += static_cast<char>(bits >> 8);
      bytes += static_cast<char>(bits);
      bits = 0;
      count = 0;
    }
  }
  // Three characters carry 18 bits, of which the last 2 are filler: "TWE=" gives "Ma". Two
  // characters carry 12 bits, 4 of them filler, and give one byte.
  if (count == 3) {
    bytes += static_cast<char>(bits >> 10);
    bytes += static_cast<char>(bits >> 2);
  } else if (count == 2) {
    bytes += static_cast<char>(bits >> 4);
  }
  return bytes;
}

// libsixel takes a colour's definition as its selection too; xterm does not, and draws
// on in the colour selected before. The register defined last, if sixels follow its
// definition before any selection; else "".
std::string definedNotSelected(const std::string& body) {
  std::string pending;
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '#') {
      size_t end = i + 1;
      while (end < body.size() && (std::isdigit(static_cast<unsigned char>(body[end])) || body[end] == ';')) ++end;
      const std::string introducer = body.substr(i + 1, end - i - 1);
      // A number alone selects a colour, one with parameters defines it: "#1;2;100;0;0~" leaves
      // "1" pending when the sixel '~' comes, whereas "#1;2;100;0;0#1~" has cleared it by then.
      pending = introducer.find(';') == std::string::npos ? "" : introducer.substr(0, introducer.find(';'));
      i = end - 1;
    } else if (body[i] >= '?' && body[i] <= '~' && !pending.empty()) {
      return pending;
    }
  }
  return "";
}

}  // namespace

// Sixel gives colours in percent, so channels come back slightly off: 85 is sent as 33 percent and
// returns as 84. The first palette entry with each channel within kColourSlack is taken; a colour
// close to none is returned unchanged, so that a wrong colour still shows up in a comparison.
uint32_t nearestPaletteColour(uint32_t colour) {
  for (const uint32_t entry : pc::kGraphicsPalette) {
    bool close = true;
    for (int shift = 0; shift <= 16; shift += 8)
      close = close && std::abs(static_cast<int>(colour >> shift & 0xFF) - static_cast<int>(entry >> shift & 0xFF)) <=
                           kColourSlack;
    if (close) return entry;
  }
  return colour;
}

PictureScreen::PictureScreen(int width, int height, int cellWidth, int cellHeight)
    : width_(width),
      height_(height),
      cellWidth_(cellWidth),
      cellHeight_(cellHeight),
      pixels_(static_cast<size_t>(width) * height, 0) {}

void PictureScreen::feed(std::string_view bytes) {
  for (const char c : bytes) step(c);
}

// The state and the collected text are kept between calls, so a sequence may be split over reads
// at any byte. Plain text in the Ground state is ignored and does not move the cursor.
void PictureScreen::step(char c) {
  switch (state_) {
    case State::Ground:
      if (c == kEsc) state_ = State::Escape;
      return;
    case State::Escape:
      sequence_.clear();
      state_ = c == '[' ? State::Csi : c == 'P' ? State::Dcs : c == '_' ? State::Apc : State::Ground;
      return;
    case State::Csi:
      // A byte from 0x40 to 0x7E ends a control sequence. It is passed on separately, so sequence_
      // holds only the parameters.
      if (c >= 0x40 && c <= 0x7E) {
        state_ = State::Ground;
        controlSequence(c);
      } else {
        sequence_ += c;
      }
      return;
    case State::Dcs:
    case State::Apc:
      if (c == kEsc) {
        state_ = state_ == State::Dcs ? State::DcsEscape : State::ApcEscape;
      } else {
        sequence_ += c;
      }
      return;
    case State::DcsEscape:
    case State::ApcEscape:
      // The ESC already ends the string, so the image is handled whatever byte follows it.
      if (state_ == State::DcsEscape) sixelImage();
      if (state_ == State::ApcEscape) kittyCommand();
      // Ground must be set before step is called again, or the call would land in this same case
      // without end. A second ESC here thus starts a new sequence.
      state_ = State::Ground;
      if (c != '\\') step(c);
      return;
  }
}

void PictureScreen::controlSequence(char final) {
  if (final == 'H') {
    row_ = column_ = 0;
    // Positions count from 1 and are stored from 0: "5;10" gives row 4 and column 9. An absent or
    // zero number ends up as 0 through the clamping below.
    if (!sequence_.empty()) std::sscanf(sequence_.c_str(), "%d;%d", &row_, &column_);
    row_ = std::max(row_ - 1, 0);
    column_ = std::max(column_ - 1, 0);
  } else if (final == 'J' && sequence_ == "2") {
    // This blanks the pixel buffer only; kitty placements are removed by their own delete command
    // or by a new image with the same id.
    std::fill(pixels_.begin(), pixels_.end(), 0);
  }
}

// Terminals differ in what they show of a band an image leaves short: an image must be
// whole bands, as its raster attributes say.
void PictureScreen::sixelImage() {
  // Each DCS string is taken as a sixel image: parameters, 'q', then the data, which must open
  // with its raster attributes.
  const size_t body = sequence_.find('q');
  int declaredWidth = 0, declaredHeight = 0;
  if (body == std::string::npos ||
      std::sscanf(sequence_.c_str() + body + 1, "\"1;1;%d;%d", &declaredWidth, &declaredHeight) != 2) {
    error_ = "a sixel image without its size";
    return;
  }
  // A '-' moves on to the next band of 6 rows, so 480 rows need 80 bands with 79 of them between.
  // One more after the last band would count as band 81, or 486 rows, and be refused.
  const int bands = 1 + static_cast<int>(std::count(sequence_.begin() + static_cast<long>(body), sequence_.end(), '-'));
  if (declaredHeight % 6 != 0 || bands * 6 != declaredHeight) {
    error_ = "a sixel image of " + std::to_string(declaredHeight) + " rows in " + std::to_string(bands) + " bands";
    return;
  }
  if (const std::string unselected = definedNotSelected(sequence_.substr(body + 1)); !unselected.empty()) {
    error_ = "sixels drawn after colour " + unselected + " was defined but not selected";
    return;
  }
  std::string data = "\x1bP" + sequence_ + "\x1b\\";
  unsigned char* indexed = nullptr;
  unsigned char* palette = nullptr;
  int width = 0, height = 0, colours = 0;
  if (sixel_decode_raw(reinterpret_cast<unsigned char*>(data.data()), static_cast<int>(data.size()), &indexed, &width,
                       &height, &palette, &colours, nullptr) != SIXEL_OK) {
    error_ = "a sixel image did not decode";
    return;
  }
  std::vector<uint32_t> rgb(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < rgb.size(); ++i) {
    // The decoder returns one palette index per pixel and three bytes per palette entry.
    const unsigned char* entry = palette + 3 * indexed[i];
    rgb[i] = nearestPaletteColour(static_cast<uint32_t>(entry[0]) << 16 | entry[1] << 8 | entry[2]);
  }
  std::free(indexed);
  std::free(palette);
  ++images_;
  const int left = column_ * cellWidth_, top = row_ * cellHeight_;
  // The 4 counts the two introducer and two terminator bytes that are not in sequence_.
  if (keeping_) kept_.push_back({{left, top, width, height}, sequence_.size() + 4, rgb});
  blit(rgb, width, height, left, top);
  // As mlterm does, blank what the image leaves of the text cells it reaches into.
  const int right = std::min((left + width + cellWidth_ - 1) / cellWidth_ * cellWidth_, width_);
  // Rounded up to whole cells: an image 480 rows high from the top, in cells of 13, reaches to row
  // 481, so one row below it is blanked.
  const int rowEnd = std::min((top + height + cellHeight_ - 1) / cellHeight_ * cellHeight_, height_);
  for (int y = top + height; y < rowEnd; ++y)
    for (int x = left; x < right; ++x) pixels_[y * width_ + x] = 0;
}

void PictureScreen::kittyCommand() {
  if (sequence_.empty() || sequence_[0] != 'G') return;
  const size_t semicolon = sequence_.find(';');
  const std::string control = sequence_.substr(1, semicolon == std::string::npos ? std::string::npos : semicolon - 1);
  const std::string data = semicolon == std::string::npos ? "" : sequence_.substr(semicolon + 1);
  const bool more = keysOf(control)['m'] == 1;
  // All chunks but the last must hold exactly 4096 characters: 10000 are sent as 4096, 4096 and
  // 1808. A breach is noted in error_, but the data is still put together.
  if (more && data.size() != 4096) error_ = "a kitty chunk of " + std::to_string(data.size()) + " characters";
  if (!more && data.empty() && !kittyData_.empty()) error_ = "an empty last kitty chunk";
  // The keys of the first chunk describe the whole command, so those of later chunks are not kept;
  // only their m is read.
  if (kittyData_.empty() && kittyControl_.empty()) kittyControl_ = control;
  kittyData_ += data;
  if (more) return;
  const std::string first = kittyControl_;
  // Cleared before the command is carried out, so that the next one is seen as a first chunk
  // again.
  kittyControl_.clear();
  std::map<char, int> keys = keysOf(first);
  if (keys['a'] == 'd') {
    kittyData_.clear();
    const int which = keys['d'];
    // Deletes all placements or those with the given id. Upper and lower case act alike here, as
    // no image data is kept apart from its placement.
    std::erase_if(placements_, [&](const Placement& p) {
      return which == 'A' || which == 'a' ||
             ((which == 'I' || which == 'i') && p.id == static_cast<uint32_t>(keys['i']));
    });
    return;
  }
  if (keys['a'] == 'f') error_ = "a kitty frame edited in place, which some terminals ignore";
  if (keys['a'] == 'T') kittyImage(first);
  kittyData_.clear();
}

void PictureScreen::kittyImage(const std::string& control) {
  std::map<char, int> keys = keysOf(control);
  const std::string packed = unbase64(kittyData_);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<uint8_t> raw;
  // Format 100 is PNG, the only one accepted.
  if (keys['f'] != 100 || !png_image_begin_read_from_memory(&image, packed.data(), packed.size())) {
    error_ = "a kitty image that is no PNG";
    return;
  }
  image.format = PNG_FORMAT_RGB;
  raw.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, raw.data(), 0, nullptr)) {
    error_ = "a kitty PNG that did not decode";
    return;
  }
  Placement placement{static_cast<uint32_t>(keys['i']), keys['z'], {}, {}};
  // The image starts at the cursor's cell plus an offset in pixels: column 2 with X = 3 and cells
  // 6 wide gives left = 15. An offset of a full cell or more is noted as an error, yet the image
  // is placed.
  placement.area = {column_ * cellWidth_ + keys['X'], row_ * cellHeight_ + keys['Y'], static_cast<int>(image.width),
                    static_cast<int>(image.height)};
  if (keys['X'] >= cellWidth_ || keys['Y'] >= cellHeight_) error_ = "a kitty offset beyond its cell";
  for (size_t i = 0; i + 2 < raw.size(); i += 3)
    placement.rgb.push_back(static_cast<uint32_t>(raw[i]) << 16 | raw[i + 1] << 8 | raw[i + 2]);
  // A new image replaces the one with its id; images sent without an id share 0 and so replace
  // each other. This comes before the push_back, which would otherwise add an image that is erased
  // at once.
  std::erase_if(placements_, [&](const Placement& p) { return p.id == placement.id; });
  ++images_;
  lastArea_ = placement.area;
  if (keeping_) kept_.push_back({placement.area, packed.size(), placement.rgb});
  placements_.push_back(std::move(placement));
}

// Clips at the right and bottom edges only, as the cursor position is never negative. lastArea_
// keeps the unclipped size.
void PictureScreen::blit(const std::vector<uint32_t>& rgb, int width, int height, int left, int top) {
  lastArea_ = {left, top, width, height};
  for (int y = 0; y < height && top + y < height_; ++y)
    for (int x = 0; x < width && left + x < width_; ++x) pixels_[(top + y) * width_ + left + x] = rgb[y * width + x];
}

std::vector<uint32_t> PictureScreen::picture(int width, int height) const {
  std::vector<uint32_t> out;
  out.reserve(static_cast<size_t>(width) * height);
  // Pixels asked for beyond the screen are black.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.push_back(x < width_ && y < height_ ? pixels_[y * width_ + x] : 0);
  std::vector<const Placement*> stack;
  for (const Placement& p : placements_) stack.push_back(&p);
  // Higher z is painted later and so lies on top. The sort is stable, so of images with equal z
  // the one that arrived last covers the others.
  std::stable_sort(stack.begin(), stack.end(), [](const Placement* a, const Placement* b) { return a->z < b->z; });
  for (const Placement* p : stack)
    for (int y = 0; y < p->area.height; ++y)
      for (int x = 0; x < p->area.width; ++x) {
        const int sx = p->area.left + x, sy = p->area.top + y;
        if (sx < width && sy < height) out[sy * width + sx] = p->rgb[y * p->area.width + x];
      }
  return out;
}

}  // namespace test
