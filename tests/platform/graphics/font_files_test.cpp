#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graphics/font_file.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/stroke_font.h"
#include "platform/headless/headless_control.h"
#include "tests/support/process/fixture_file.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  test::writeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

const fs::path kBuiltFonts = PCSUITE_BGI_DIR;

TEST(StrokeFontFile, TheBuiltFontsReadBackAndSurviveARoundTrip) {
  for (const char* name : {"triplex.pcsf", "small.pcsf", "sans.pcsf", "gothic.pcsf"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = readFile(kBuiltFonts / name);
    const auto font = pc::StrokeFont::parse(bytes);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->serialize(), bytes);
    ASSERT_NE(font->glyph('H'), nullptr);
    EXPECT_FALSE(font->glyph('H')->strokes.empty());
    EXPECT_EQ(font->glyph(0x10), nullptr);
    EXPECT_GT(font->capHeight(), 10);
  }
}

TEST(StrokeFontFile, EveryTruncationAndAnyTrailingByteIsRejected) {
  const std::vector<uint8_t> bytes = readFile(kBuiltFonts / "sans.pcsf");
  ASSERT_GT(bytes.size(), 100u);
  for (size_t n = 0; n < bytes.size(); ++n)
    ASSERT_FALSE(pc::StrokeFont::parse(std::span(bytes.data(), n))) << "length " << n;
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(pc::StrokeFont::parse(longer));
  std::vector<uint8_t> wrongVersion = bytes;
  wrongVersion[4] = 2;
  EXPECT_FALSE(pc::StrokeFont::parse(wrongVersion));
}

// The driver directory comes from VPC_BGI_DIR here, as a user would point it elsewhere.
class FontDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bgi-fonts-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    setenv("VPC_BGI_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("VPC_BGI_DIR");
    fs::remove_all(dir_);
  }
  // Starts graphics, asks for the sans-serif font; returns graphresult.
  int16_t selectSans() {
    pc::headless::reset();
    int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "/nonexistent");
    EXPECT_EQ(graphresult(), grOk);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 4);
    return graphresult();
  }
  fs::path dir_;
};

// A file that is no font, or no file at all, is a font error; the default font stays.
// A FIFO must not block the program at its start, a link to a device or a huge file
// must not fill its memory.
TEST_F(FontDirectory, AMissingOrDamagedFontFileGivesAFontErrorAndKeepsTheStyle) {
  const std::vector<uint8_t> good = readFile(kBuiltFonts / "sans.pcsf");
  std::vector<uint8_t> huge = good;
  huge.resize(pc::kMaxFontFileBytes + 1);
  using Make = std::function<void(const fs::path&)>;
  const auto withBytes = [](std::vector<uint8_t> bytes) -> Make {
    return [bytes](const fs::path& path) { writeFile(path, bytes); };
  };
  struct Case {
    const char* name;
    Make make;
    int16_t expected;
  };
  const Case cases[] = {
      {"missing", [](const fs::path&) {}, grFontNotFound},
      {"not a font", withBytes({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}), grInvalidFont},
      {"cut short", withBytes(std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)), grInvalidFont},
      {"larger than any font", withBytes(huge), grInvalidFont},
      {"a FIFO", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, grInvalidFont},
      {"a link to /dev/zero", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }, grInvalidFont},
      {"a folder", [](const fs::path& path) { fs::create_directory(path); }, grInvalidFont},
      {"good", withBytes(good), grOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_ / "sans.pcsf");
    c.make(dir_ / "sans.pcsf");
    EXPECT_EQ(selectSans(), c.expected);
    if (c.expected != grOk) {
      EXPECT_EQ(textwidth("abc"), 24);
      outtextxy(0, 0, "still drawn");
    }
    closegraph();
  }
}

TEST_F(FontDirectory, AStrokeWithoutPointsIsSkippedAndTheRestOfTheGlyphDrawn) {
  // Cap height 8, one glyph 'A': a stroke of no points, then a stroke of one point (1, -1).
  const std::vector<uint8_t> font = {'P', 'C', 'S', 'F', 1, 8, 2, 'A', 1, 6, 2, 0, 1, 1, 0xFF};
  ASSERT_TRUE(pc::StrokeFont::parse(font));
  writeFile(dir_ / "sans.pcsf", font);
  ASSERT_EQ(selectSans(), grOk);
  setcolor(LIGHTRED);
  outtextxy(100, 100, "AA");
  // Size 4 draws 3 pixels per 4 font units: the point lands at (101, 105), and the second
  // glyph's, 6 units further, at (105, 105).
  int lit = 0;
  for (int16_t y = 90; y < 120; ++y)
    for (int16_t x = 90; x < 130; ++x) lit += getpixel(x, y) == LIGHTRED;
  EXPECT_EQ(lit, 2);
  EXPECT_EQ(getpixel(101, 105), LIGHTRED);
  EXPECT_EQ(getpixel(105, 105), LIGHTRED);
  closegraph();
}

}  // namespace
